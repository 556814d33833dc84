#pragma once
// ParticleSystem: a simple emitter of camera-facing square particles.
// While playing, it emits `emission.rateOverTime` particles per second (when
// `emission.enabled`) for `duration` seconds, then starts over when
// `loop`, or stops emitting. Each particle lives `startLifetime` seconds,
// leaves the emitter's position in a random direction of the x-y plane at
// `startSpeed`, is `startSize` units wide and keeps `startColor`. Particles
// advance in game time once per frame (RenderPipeline's late system) and
// live in world space, so moving the emitter leaves them behind.
// Plays on wake when `playOnAwake`. Randomness comes from Random::Global().

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem : public Renderer {
public:
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;
    };

    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::White();
    int maxParticles = 1000;
    EmissionModule emission;
    std::shared_ptr<Texture> texture;  // null: plain squares

    void Play();
    // Stops emitting; live particles finish their lives (or are cleared).
    void Stop(bool clear = false);
    void Clear();
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return playing_ && emission.enabled; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    float PlaybackTime() const { return time_; }
    // Advances by `deltaTime` seconds (the late system calls it every frame).
    void Simulate(float deltaTime);

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color color;
        float size = 1;
        float age = 0, lifetime = 1;
    };
    const std::vector<Particle>& Particles() const { return particles_; }

    Bounds WorldBounds() const override;
    void Emit(DrawList& list, const Camera& camera) override;
    void PrepareFrame(float deltaTime) override { Simulate(deltaTime); }

    static void Describe(TypeBuilder<ParticleSystem>& t);

protected:
    void OnWake() override;

private:
    void Spawn();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
};

}  // namespace engine
