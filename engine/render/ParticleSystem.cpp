/*
 * Spawns, ages and draws square particles held in one vector. Simulate moves and removes the live
 * ones first, then emits new ones while playing. Emission by rate and by Emit(count) both go
 * through Spawn, which enforces the particle limit. The drawing Emit later turns the vector into
 * quads and changes no particle.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace engine {

void ParticleSystem::OnWake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Calling Play() while already playing does not restart the cycle; after a stop it begins
    // again at time 0 with no particle fraction carried over.
    if (!playing_) {
        time_ = 0;
        emitDebt_ = 0;
    }
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Spawn() {
    // At the limit the request is dropped, not queued. A negative maxParticles counts as 0.
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
    Particle p;
    p.position = GetTransform().Position();
    const float angle = Random::Global().Range(0.0f, 2 * kPi);
    // Cosine and sine give a direction of length 1, so the speed is startSpeed at any angle.
    p.velocity = Vector3(std::cos(angle), std::sin(angle), 0) * startSpeed;
    p.color = startColor;
    p.size = startSize;
    // Keeps the lifetime above zero even when startLifetime is 0 or negative, so a new particle at
    // age 0 is not yet expired.
    p.lifetime = std::max(1e-4f, startLifetime);
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before new ones are spawned, which frees room under the limit in the
    // same step. New particles also start at age 0, not moved by this step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Returns only after the ageing above, so particles still finish their lives once emission has
    // stopped.
    if (!playing_) return;

    float step = dt;
    // The last step of a cycle that does not loop emits only for the time left: at 4.75 of 5
    // seconds, a step of 0.5 counts as 0.25.
    if (!loop && time_ + step > duration) step = std::max(0.0f, duration - time_);
    if (emission.enabled && emission.rateOverTime > 0) {
        // Carries the fraction of a particle between frames. At 10 per second and steps of 0.016
        // the debt grows by 0.16; the seventh step reaches 1.12, emits one and keeps 0.12. Without
        // it, low rates would never emit.
        emitDebt_ += step * emission.rateOverTime;
        const int n = static_cast<int>(std::floor(emitDebt_));
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
    }
    time_ += dt;
    if (time_ >= duration) {
        // Wrapping keeps the overshoot: 5.25 with a duration of 5 becomes 0.25. A duration of 0
        // ends playing instead, since fmod by zero gives no number.
        if (loop && duration > 0)
            time_ = std::fmod(time_, duration);
        else
            playing_ = false;
    }
}

Bounds ParticleSystem::WorldBounds() const {
    // Starts at the emitter, so the box includes its position even when the particles have moved
    // away.
    Bounds b(GetTransform().Position(), Vector3(0));
    for (const Particle& p : particles_) {
        b.Encapsulate(p.position - Vector3(p.size * 0.5f));
        b.Encapsulate(p.position + Vector3(p.size * 0.5f));
    }
    return b;
}

void ParticleSystem::Emit(DrawList& list, const Camera& camera) {
    if (particles_.empty()) return;
    const uint32_t first = static_cast<uint32_t>(list.indices.size());
    // Every quad at once: the lists grow once, and the vertices are written in place.
    const uint32_t base = list.BaseVertex();
    list.vertices.resize(list.vertices.size() + particles_.size() * 4);
    list.indices.resize(list.indices.size() + particles_.size() * 6);
    // Pointers are taken after both resizes, because a resize may move the storage. Three
    // particles add 12 vertices and 18 indices.
    Vertex* v = list.vertices.data() + base;
    uint32_t* index = list.indices.data() + first;
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    uint32_t quad = base;
    for (const Particle& p : particles_) {
        const float h = p.size * 0.5f;
        const Vector2 corners[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        for (int i = 0; i < 4; ++i, ++v) {
            v->position = p.position + Vector3(corners[i], 0);
            v->color = p.color;
            v->uv[0] = Vector4(uvs[i], 0, 0);
        }
        // Two triangles share the diagonal from corner 0 to corner 2; `quad` moves on by the 4
        // vertices each particle owns.
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) *index++ = quad + i;
        quad += 4;
    }
    PushItem(list, camera, first, texture ? texture.get() : Texture::White().get());
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    t.Base<Renderer>();
    t.Field("duration", &ParticleSystem::duration);
    t.Field("loop", &ParticleSystem::loop);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Method("Play", &ParticleSystem::Play);
    t.Method("Clear", &ParticleSystem::Clear);
}

}  // namespace engine
