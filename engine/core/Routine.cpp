/*
 * Drives coroutines from start to end on behalf of their host components. Start takes over the
 * coroutine frame and runs its first step; each co_await then records in the RoutineState what it
 * waits for, and a later Pass resumes the routine once that condition is due. Ending goes through
 * Finish, which destroys the frame, unlinks the host and resumes routines joined to this one. The
 * order_ list owns the states, while handles and joins hold weak pointers, so a finished state can
 * vanish under them.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// handle ------------------------------------------------------------------

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished;
}

void RoutineHandle::Stop() {
    if (auto s = state_.lock(); s && !s->finished) s->scheduler->Stop(*s);
}

uint64_t RoutineHandle::Id() const {
    auto s = state_.lock();
    return s ? s->id : 0;
}

// awaiters ----------------------------------------------------------------

void Routine::WaitAwaiter::await_suspend(Handle) noexcept {
    RoutineState& s = *promise->state;
    s.scheduler->Suspend(s, kind, seconds, std::move(condition));
}

void Routine::JoinAwaiter::await_suspend(Handle) noexcept {
    RoutineState& s = *promise->state;
    s.scheduler->Join(s, target);
}

Routine::JoinAwaiter Routine::promise_type::await_transform(Routine&& child) {
    // The child's first step runs here, before the parent suspends. If the child ends in that
    // step, await_ready sees it is not running and the parent carries on without suspending.
    RoutineHandle h = state->scheduler->StartChild(*state, std::move(child));
    return {this, std::move(h)};
}

// scheduler -----------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    if (!routine.Valid()) return {};
    if (!host.IsActiveAndEnabled()) {
        Log::Warning("Routine couldn't be started because '" + host.Name() + "' (" + host.TypeName() + ") is not active and enabled");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->id = nextId_++;
    state->host = &host;
    state->hostLife = host.Token();
    state->handle = routine.Release();
    // The awaiters reach the scheduler through this pointer, so it must be set before the first
    // Resume.
    state->handle.promise().state = state.get();
    state->scheduler = this;
    state->self = state;
    state->hostIndex = host.routines_.size();
    host.routines_.push_back(state.get());
    order_.push_back(state);
    // Made before the first step, which may finish the routine and drop it from order_; the local
    // shared_ptr keeps the state alive until this function returns.
    RoutineHandle handle(state);
    Resume(*state);  // first step, synchronously
    return handle;
}

RoutineHandle RoutineScheduler::StartChild(RoutineState& parent, Routine child) {
    // An empty handle counts as not running, so the parent's co_await continues at once.
    if (!parent.host || !parent.hostLife->alive) return {};
    return Start(*parent.host, std::move(child));
}

void RoutineScheduler::Suspend(RoutineState& s, WaitKind kind, double seconds, std::function<bool()> condition) {
    s.wait = kind;
    s.frame = Time::FrameCount();
    s.fixedCount = Time::FixedStepCount();
    s.condition = std::move(condition);
    s.until = 0;
    // WaitSeconds{0.5} awaited at game time 2.0 stores 2.5.
    if (kind == WaitKind::GameSeconds) s.until = Time::GameTime() + seconds;
    if (kind == WaitKind::RealSeconds) s.until = Time::RealtimeSinceStartup() + seconds;
    if (kind == WaitKind::EndOfFrame) {
        // Awaited during frame 10, this resumes at the end of frame 10; awaited when the End phase
        // has already begun, it waits for frame 11.
        bool atEnd = world_ && world_->Phase() == FramePhase::End;
        s.endFrame = Time::FrameCount() + (atEnd ? 1 : 0);
    }
}

void RoutineScheduler::Join(RoutineState& s, const RoutineHandle& target) {
    s.wait = WaitKind::Routine;
    s.frame = Time::FrameCount();
    auto t = target.state_.lock();
    s.joined = t;
    if (t && !t->finished)
        t->waiters.push_back(s.self);
    else
        s.wait = WaitKind::NextFrame;  // ended between the check and the suspension
}

void RoutineScheduler::Resume(RoutineState& s) {
    if (s.finished || !s.handle) return;
    if (!s.hostLife->alive) {
        Finish(s);
        return;
    }
    // Cleared before resuming, because the body records its next wait during resume() and clearing
    // afterwards would erase it.
    s.wait = WaitKind::None;
    s.condition = nullptr;
    s.running = true;
    s.handle.resume();
    s.running = false;
    auto& promise = s.handle.promise();
    // An exception from the body is caught by the promise and stored, so it surfaces here rather
    // than out of resume(). One not derived from std::exception is logged as "unknown error".
    if (promise.error) {
        std::string what = "unknown error";
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        Log::Error("Routine on '" + (s.host && s.hostLife->alive ? s.host->Name() : std::string("(destroyed)")) + "' stopped: " + what);
        promise.error = nullptr;
        Finish(s);
        return;
    }
    // The final suspend keeps a completed frame allocated, so Finish must destroy it. A stop
    // requested while the body was running also takes effect here.
    if (s.handle.done() || s.stopRequested) Finish(s);
}

void RoutineScheduler::Stop(RoutineState& s) {
    if (s.finished) return;
    if (s.running) {
        // Ends at its next suspension; destroying a running frame is undefined.
        s.stopRequested = true;
        return;
    }
    Finish(s);
}

void RoutineScheduler::Finish(RoutineState& s) {
    if (s.finished) return;
    if (s.running) {
        s.stopRequested = true;
        return;
    }
    // Set before the frame is destroyed: destructors of its locals may call Stop on this same
    // routine, which then returns early.
    s.finished = true;
    ++finishedCount_;
    if (s.handle) {
        auto h = s.handle;
        s.handle = {};
        h.destroy();
    }
    // The host's memory outlives its routines: World stops them before freeing it.
    if (s.host) {
        // Swap-remove keeps many routines on one host cheap to finish.
        auto& list = s.host->routines_;
        // Finishing A in [A, B, C] moves C into slot 0, sets C's hostIndex to 0 and shrinks the
        // list to [C, B].
        if (s.hostIndex < list.size() && list[s.hostIndex] == &s) {
            list[s.hostIndex] = list.back();
            list[s.hostIndex]->hostIndex = s.hostIndex;
            list.pop_back();
        }
    }
    s.host = nullptr;
    // Moved out first, since resumed waiters run arbitrary code. The checks below skip a waiter
    // that has ended or now waits for something else.
    auto waiters = std::move(s.waiters);
    for (auto& w : waiters)
        if (auto waiter = w.lock(); waiter && !waiter->finished && waiter->wait == WaitKind::Routine && waiter->joined.lock().get() == &s)
            Resume(*waiter);
    // Pass walks order_ by index, so erasing entries during a pass would shift others past it; the
    // outermost pass compacts instead.
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::StopAll(Component& host) {
    auto list = host.routines_;  // Finish edits the host's list
    for (RoutineState* s : list) Stop(*s);
}

void RoutineScheduler::StopEverything() {
    ++passDepth_;
    // The copy holds each state alive and stays stable if order_ changes while routines end. A
    // running routine only gets the flag and is finished by Resume once it suspends.
    auto all = order_;
    for (auto& s : all) {
        s->stopRequested = true;
        if (!s->running) Finish(*s);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::Pass(WaitKind kind, bool (*due)(const RoutineState&)) {
    ++passDepth_;
    size_t n = order_.size();  // routines started during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        // A copied shared_ptr, not a reference: resuming may start routines and reallocate order_.
        auto s = order_[i];
        if (s->finished || s->running) continue;
        if (kind == WaitKind::NextFrame) {
            // The frame pass serves every per-frame wait kind.
            if (s->wait != WaitKind::NextFrame && s->wait != WaitKind::GameSeconds && s->wait != WaitKind::RealSeconds &&
                s->wait != WaitKind::Until && s->wait != WaitKind::While)
                continue;
        } else if (s->wait != kind) {
            continue;
        }
        bool ready = false;
        // A throwing condition ends only its own routine, and the pass goes on with the next.
        try {
            ready = due(*s);
        } catch (const std::exception& e) {
            Log::Error("Routine condition on '" + (s->host && s->hostLife->alive ? s->host->Name() : std::string("(destroyed)")) + "' failed: " + e.what());
            Finish(*s);
            continue;
        }
        if (ready) Resume(*s);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::ResumeFixedStep() {
    // The count must have moved past the one stored at suspension, so a routine that awaits again
    // during this pass needs another fixed step.
    Pass(WaitKind::FixedStep, [](const RoutineState& s) { return Time::FixedStepCount() > s.fixedCount; });
}

void RoutineScheduler::ResumeFrame() {
    Pass(WaitKind::NextFrame, [](const RoutineState& s) {
        // A wait begun in frame 7 is first checked in frame 8, so even WaitSeconds{0} skips to a
        // later frame.
        if (Time::FrameCount() <= s.frame) return false;
        switch (s.wait) {
            case WaitKind::NextFrame: return true;
            case WaitKind::GameSeconds: return Time::Reached(Time::GameTime(), s.until);
            case WaitKind::RealSeconds: return Time::Reached(Time::RealtimeSinceStartup(), s.until);
            case WaitKind::Until: return s.condition ? s.condition() : true;
            case WaitKind::While: return s.condition ? !s.condition() : true;
            default: return false;
        }
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    Pass(WaitKind::EndOfFrame, [](const RoutineState& s) { return Time::FrameCount() >= s.endFrame; });
}

size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    // Finished states can linger in order_ until a pass ends, so its size alone would count too
    // many.
    for (auto& s : order_)
        if (!s->finished) ++n;
    return n;
}

void RoutineScheduler::Compact() {
    if (finishedCount_ == 0) return;
    std::erase_if(order_, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
    finishedCount_ = 0;
}

}  // namespace engine
