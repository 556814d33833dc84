#pragma once
// Routines: multi-frame behaviour written top to bottom as C++20 coroutines,
// hosted by a component.
//
//   engine::Routine Door::Open() {
//       co_await engine::WaitSeconds{0.5};           // game time: frozen at time scale 0
//       if (!target) co_return;                      // check Refs after every co_await
//       co_await engine::WaitUntil{[this] { return IsClear(); }};
//   }
//   handle = StartRoutine(Open());
//
// Rules (the frame phases are listed in Frame.h):
// - The first step runs synchronously inside StartRoutine(); the handle comes
//   back after it suspends (or finishes).
// - Awaitables and where they resume:
//     NextFrame           phase 5 of the next frame
//     WaitSeconds{s}      phase 5 of the first later frame whose game time
//                         (scaled) has passed start + s
//     WaitRealSeconds{s}  the same on real time (runs at time scale 0)
//     WaitUntil{f}/WaitWhile{f}  phase 5 of the first later frame where f()
//                         is true / false
//     NextFixedStep       phase 2, right after the next fixed step's hooks
//     EndOfFrame          phase 9 of this frame (after every frame and
//                         late-frame hook and rendering), or of the next one
//                         when already at the end of the frame
//     a RoutineHandle     at once when that routine ends or is stopped
//     a Routine           starts it on the same host, then waits for it
// - A routine stops when: its handle's Stop() is called, its host's
//   StopAllRoutines() runs, or its host object is deactivated or destroyed.
//   Stopping destroys the coroutine frame (its locals); a routine that stops
//   itself ends at its next co_await.
// - Start a routine on another component (other->StartRoutine(...)) so that it
//   outlives its caller.
// - A routine that throws is stopped, and the error is logged with its host.
// - A WaitUntil/WaitWhile condition may capture by value, owned state too
//   (a shared_ptr, a string): the build's compiler is clang 19, which destroys
//   the awaited temporary once (g++ 12 destroyed it twice).
// - A lambda coroutine reads its captures through the lambda object: keep the
//   lambda alive as long as the routine runs, or pass what it needs as
//   parameters (they are copied into the coroutine). Member functions are the
//   usual form.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class RoutineScheduler;
struct RoutineState;

struct NextFrame {};
struct EndOfFrame {};
struct NextFixedStep {};
struct WaitSeconds {
    double seconds;
};
struct WaitRealSeconds {
    double seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

enum class WaitKind { None, NextFrame, EndOfFrame, FixedStep, GameSeconds, RealSeconds, Until, While, Routine };

class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    void Stop();
    uint64_t Id() const;
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.state_.lock() == b.state_.lock(); }

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    std::weak_ptr<RoutineState> state_;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        promise_type* promise;
        WaitKind kind;
        double seconds = 0;
        std::function<bool()> condition;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) noexcept;
        void await_resume() const noexcept {}
    };
    struct JoinAwaiter {
        promise_type* promise;
        RoutineHandle target;
        bool await_ready() const noexcept { return !target.IsRunning(); }
        void await_suspend(Handle) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        WaitAwaiter await_transform(NextFrame) { return {this, WaitKind::NextFrame, 0, {}}; }
        WaitAwaiter await_transform(EndOfFrame) { return {this, WaitKind::EndOfFrame, 0, {}}; }
        WaitAwaiter await_transform(NextFixedStep) { return {this, WaitKind::FixedStep, 0, {}}; }
        WaitAwaiter await_transform(WaitSeconds w) { return {this, WaitKind::GameSeconds, w.seconds, {}}; }
        WaitAwaiter await_transform(WaitRealSeconds w) { return {this, WaitKind::RealSeconds, w.seconds, {}}; }
        WaitAwaiter await_transform(WaitUntil w) { return {this, WaitKind::Until, 0, std::move(w.condition)}; }
        WaitAwaiter await_transform(WaitWhile w) { return {this, WaitKind::While, 0, std::move(w.condition)}; }
        JoinAwaiter await_transform(RoutineHandle h) { return {this, std::move(h)}; }
        JoinAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();  // never started
    }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    Handle handle_;
};

// Internal bookkeeping of one running routine (owned by the scheduler).
struct RoutineState {
    uint64_t id = 0;
    Component* host = nullptr;
    std::shared_ptr<struct LifeToken> hostLife;
    Routine::Handle handle;
    RoutineScheduler* scheduler = nullptr;
    std::weak_ptr<RoutineState> self;
    size_t hostIndex = 0;  // position in the host's list (swap-removed)

    WaitKind wait = WaitKind::None;
    double until = 0;
    std::function<bool()> condition;
    int64_t frame = 0;        // frame in which it suspended
    int64_t fixedCount = 0;   // fixed-step count when it suspended
    int64_t endFrame = 0;     // frame whose end it waits for
    std::weak_ptr<RoutineState> joined;

    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    std::vector<std::weak_ptr<RoutineState>> waiters;
};

// Runs every routine of one World. Components reach it through
// Component::StartRoutine; the World calls the Resume* passes in its phases.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    // Starts `routine` on `host` and runs its first step now. Returns an empty
    // handle (and logs) when the host is not active and enabled.
    RoutineHandle Start(Component& host, Routine routine);
    void Stop(RoutineState& state);
    void StopAll(Component& host);
    // Stops everything (world teardown).
    void StopEverything();

    void ResumeFixedStep();
    void ResumeFrame();
    void ResumeEndOfFrame();

    size_t RunningCount() const;

    // Called by the awaiters.
    void Suspend(RoutineState& state, WaitKind kind, double seconds, std::function<bool()> condition);
    void Join(RoutineState& state, const RoutineHandle& target);
    RoutineHandle StartChild(RoutineState& parent, Routine child);

private:
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void Pass(WaitKind kind, bool (*due)(const RoutineState&));
    void Compact();

    friend class World;
    class World* world_ = nullptr;
    uint64_t nextId_ = 1;
    std::vector<std::shared_ptr<RoutineState>> order_;
    int passDepth_ = 0;
    size_t finishedCount_ = 0;
};

}  // namespace engine
