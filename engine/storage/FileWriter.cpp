/*
 * Runs file writes one after another on a single background thread, in the order they were queued.
 * Write queues a Job and returns a PendingWrite sharing its outcome; Run takes jobs off the queue,
 * and the waiting functions block until a path, or everything, is done. One mutex guards the
 * queue, the current path, the hold count and the stop flag.
 */
#include "engine/storage/FileWriter.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

struct FileWriter::Job {
    std::filesystem::path path;
    std::function<bool()> run;  // makes the bytes and writes them
    std::shared_ptr<PendingWrite::Outcome> outcome;
};

struct FileWriter::Writer {
    std::mutex mutex;
    std::condition_variable wake;      // a job queued, a hold ended, stop asked
    std::condition_variable finished;  // a job finished
    std::deque<Job> queue;
    std::optional<std::filesystem::path> current;  // the path being written
    int holds = 0;
    bool stop = false;
    std::thread thread;

    Writer() { Log::Enabled(); }  // the log's state is made first, so it outlives this thread at exit
    ~Writer() { Shutdown(); }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            // A hold keeps jobs in the queue even after stop is asked; the thread ends only once
            // the queue is empty, so shutting down drops no write.
            wake.wait(lock, [&] { return (!queue.empty() && holds == 0) || (stop && queue.empty()); });
            if (queue.empty()) return;
            Job job = std::move(queue.front());
            queue.pop_front();
            current = job.path;
            // The job runs without the lock, so others can queue during slow disk work; `current`
            // keeps its path counted as busy meanwhile.
            lock.unlock();
            bool ok = job.run();
            job.run = nullptr;  // the bytes go now, not when the next job replaces this one
            lock.lock();
            current.reset();
            // The outcome is stored before `finished` is signalled, so whoever returns from Wait
            // can already read it.
            job.outcome->state.store(ok ? PendingWrite::kWritten : PendingWrite::kFailed);
            job.outcome->state.notify_all();
            finished.notify_all();
        }
    }

    bool Busy(const std::filesystem::path* path) const {
        if (!path) return current || !queue.empty();
        if (current == *path) return true;
        for (auto& job : queue)
            if (job.path == *path) return true;
        return false;
    }

    void Wait(const std::filesystem::path* path) {
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return !Busy(path); });
    }

    void Shutdown() {
        {
            std::lock_guard lock(mutex);
            if (!thread.joinable()) return;
            stop = true;
        }
        wake.notify_all();
        // Joined without the lock, because Run needs it to finish. The state is then reset so that
        // a later Write can start a new thread.
        thread.join();
        std::lock_guard lock(mutex);
        thread = {};
        stop = false;
    }
};

FileWriter::Writer& FileWriter::TheWriter() {
    static Writer writer;
    return writer;
}

namespace {
StaticReset resetWriter{"FileWriter", [] { FileWriter::WaitAll(); }};
}  // namespace

PendingWrite FileWriter::Write(const std::filesystem::path& path, std::string bytes) {
    auto shared = std::make_shared<std::string>(std::move(bytes));
    // The bytes are moved out rather than copied, so this maker can deliver them only once.
    return Write(path, Maker([shared] { return std::optional<std::string>(std::move(*shared)); }));
}

PendingWrite FileWriter::Write(const std::filesystem::path& path, Maker make) {
    Writer& w = TheWriter();
    PendingWrite pending;
    auto outcome = std::make_shared<PendingWrite::Outcome>();
    pending.writes_.push_back(outcome);
    {
        std::lock_guard lock(w.mutex);
        // The fault is taken here, on the asking thread, and carried along. A maker that returns
        // nothing makes the write fail without touching the file.
        auto run = [path, make = std::move(make), fault = AtomicFile::TakeFault()] {
            std::optional<std::string> bytes = make();
            return bytes && AtomicFile::Write(path, *bytes, fault);
        };
        w.queue.push_back(Job{path, std::move(run), std::move(outcome)});
        // Started by the first write, and again by the first one after a Shutdown.
        if (!w.thread.joinable()) w.thread = std::thread([&w] { w.Run(); });
    }
    w.wake.notify_one();
    return pending;
}

void FileWriter::WaitFor(const std::filesystem::path& path) { TheWriter().Wait(&path); }
void FileWriter::WaitAll() { TheWriter().Wait(nullptr); }
void FileWriter::Shutdown() { TheWriter().Shutdown(); }

FileWriter::Hold::Hold() {
    std::lock_guard lock(TheWriter().mutex);
    ++TheWriter().holds;
}

FileWriter::Hold::~Hold() {
    {
        std::lock_guard lock(TheWriter().mutex);
        --TheWriter().holds;
    }
    // Wakes the thread to test its condition again; with nested holds, it goes on only when the
    // last one ends.
    TheWriter().wake.notify_all();
}

}  // namespace engine
