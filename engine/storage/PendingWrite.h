#pragma once
// PendingWrite: what became of writes handed to the FileWriter. A store's
// Save() or Flush() returns one at once; the write itself runs on the writer
// thread (FileWriter.h), so the answer may not be known yet:
//   Done()   every write has finished (never blocks);
//   Failed() one has finished and failed, or was refused at once (never blocks);
//   Wait()   blocks until Done(); true only when every write reached the disk.
// A default PendingWrite stands for nothing to write: done, and a success.
// `a += b` makes `a` stand for both. Copies share the same outcome.

#include <atomic>
#include <memory>
#include <vector>

namespace engine {

class PendingWrite {
public:
    PendingWrite() = default;
    // Nothing was written nor will be: done, and a failure.
    static PendingWrite Refused();

    bool Done() const;
    bool Failed() const;
    bool Wait() const;
    PendingWrite& operator+=(const PendingWrite& other);

private:
    friend class FileWriter;
    enum : int { kPending, kWritten, kFailed };
    struct Outcome {
        std::atomic<int> state{kPending};
    };
    std::vector<std::shared_ptr<Outcome>> writes_;
    bool refused_ = false;
};

}  // namespace engine
