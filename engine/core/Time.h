#pragma once
// Clocks and the frame's time values.
//
// A Clock gives monotonic seconds. The app runs on RealClock; tests drive a
// ManualClock and step chosen deltas (binary-exact ones like 1/64 where the
// result must be exact). World::Step reads the clock once per frame and
// publishes the values below through Time; game code reads them from there.
//
// Game-specific scales (the game's own time scales, an entity's scale) belong
// to the game; the engine knows only the global time scale.

#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() = 0;  // seconds, monotonic
};

class RealClock final : public Clock {
public:
    double Now() override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
};

class ManualClock final : public Clock {
public:
    double Now() override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

private:
    double now_ = 0;
};

// The time values of the current frame. Written only by World.
struct TimeValues {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    int64_t frameCount = 0;
    double fixedDeltaTime = 0.02;
    int64_t fixedStepCount = 0;
    bool inFixedStep = false;
    float timeScale = 1;
};

class Time {
public:
    // Scaled frame delta (global time scale applied; 0 while the scale is 0),
    // capped at MaximumDeltaTime. Inside a fixed step it is the fixed delta.
    static float DeltaTime() { return v_.inFixedStep ? static_cast<float>(v_.fixedDeltaTime) : v_.deltaTime; }
    static float UnscaledDeltaTime() { return v_.unscaledDeltaTime; }
    // Scaled seconds since start (sum of scaled deltas).
    static double GameTime() { return v_.time; }
    // Unscaled seconds since start (sum of unscaled deltas).
    static double UnscaledTime() { return v_.unscaledTime; }
    // Real seconds since the world started, read from the clock.
    static double RealtimeSinceStartup() { return v_.realtime; }
    static int64_t FrameCount() { return v_.frameCount; }
    static float FixedDeltaTime() { return static_cast<float>(v_.fixedDeltaTime); }
    static int64_t FixedStepCount() { return v_.fixedStepCount; }
    static bool InFixedStep() { return v_.inFixedStep; }

    static float TimeScale() { return v_.timeScale; }
    // The global time scale; negative values are taken as 0.
    static void SetTimeScale(float scale) { v_.timeScale = scale < 0 ? 0 : scale; }
    static void SetFixedDeltaTime(double dt) { v_.fixedDeltaTime = dt > 0 ? dt : 0.02; }

    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

    // Whether a clock reading `now` has come to `until` (waits and delayed
    // calls). A wait of whole frames ends on its last frame however the
    // clock's sums round: 30 frames of 1/60 s come to 0.5 s give or take the
    // last bit, and which way depends on how long the clock has run, so a
    // strict comparison would end the same wait a frame later in a run that
    // started later.
    static constexpr double kReachTolerance = 1e-9;
    static bool Reached(double now, double until) { return now + kReachTolerance >= until; }

    static void Reset() { v_ = TimeValues{}; }

private:
    friend class World;
    static inline TimeValues v_{};
};

}  // namespace engine
