/*
 * Steps particle systems and trails through simulated time and checks what is alive, what colour
 * it has and what reaches the recording device. Time advances in fixed frames, so emission counts
 * and ages can be worked out by hand. A camera is added in each test, and draw checks read the
 * items of the first pass.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

using test::RenderWorld;

// A power of two, so frame times add up without rounding: 0.25 s is exactly 16 frames.
constexpr double kDt = 1.0 / 64;

ParticleSystem* AddParticles(RenderWorld& r, bool playOnAwake = true) {
    Object* o = r.w.world.CreateObject("sparks");
    // Kept inactive while it is set up, so playOnAwake and the rates are in place before the
    // system first wakes.
    o->SetActive(false);
    auto* p = o->AddComponent<ParticleSystem>();
    p->playOnAwake = playOnAwake;
    p->emission.rateOverTime = 16;  // one particle every 4 frames of 1/64 s
    p->duration = 1;
    p->startLifetime = 0.5f;
    p->startColor = Color(1, 0.5f, 0, 1);
    o->SetActive(true);
    return p;
}

TEST(ParticleSystemTest, EmissionCases) {
    // At 16 a second and 0.5 s of life, at most 8 are alive. Without looping, emission ends at 1
    // s, so the last particle is gone by 1.5 s. Switching emission off doesn't stop playback.
    struct Case {
        const char* name;
        bool loop;
        bool emissionOn;
        float seconds;
        int alive;
        bool playing;
    } cases[] = {
        {"a quarter second", true, true, 0.25f, 4, true},
        {"lifetime caps what is alive", true, true, 1.5f, 8, true},
        {"not looping: stops after its duration", false, true, 1.0f, 8, false},
        {"not looping: the last ones age out", false, true, 1.75f, 0, false},
        {"emission off: nothing", true, false, 0.5f, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderWorld r;
        r.AddCamera();
        ParticleSystem* p = AddParticles(r);
        p->loop = c.loop;
        p->emission.enabled = c.emissionOn;
        r.w.StepSeconds(c.seconds, kDt);
        EXPECT_EQ(p->ParticleCount(), c.alive);
        EXPECT_EQ(p->IsPlaying(), c.playing);
        for (auto& particle : p->Particles()) EXPECT_EQ(particle.color, Color(1, 0.5f, 0, 1));
    }
}

TEST(ParticleSystemTest, PlayOnAwakeStopAndDrawing) {
    RenderWorld r;
    r.AddCamera();
    ParticleSystem* idle = AddParticles(r, false);
    r.w.StepSeconds(0.5, kDt);
    EXPECT_EQ(idle->ParticleCount(), 0);
    idle->Play();
    r.w.StepSeconds(0.25, kDt);
    EXPECT_EQ(idle->ParticleCount(), 4);
    r.w.Step(kDt);  // the drawn frame
    ASSERT_EQ(r.device.Passes()[0].items.size(), 1u);
    // One item holds the whole system, with two triangles, so 6 indices, per particle.
    EXPECT_EQ(r.device.Passes()[0].items[0].indexCount, 6u * idle->ParticleCount());
    idle->Stop(true);
    EXPECT_EQ(idle->ParticleCount(), 0);
    EXPECT_FALSE(idle->IsEmitting());
}

TEST(TrailRendererTest, RecordsItsPathAndFadesFromStartToEndColour) {
    RenderWorld r;
    r.AddCamera();
    Object* o = r.w.world.CreateObject("comet");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    trail->startColor = Color(1, 1, 1, 1);
    trail->endColor = Color(0, 0, 1, 0);
    for (int i = 0; i < 16; ++i) {
        o->GetTransform().SetLocalPosition({i * 0.25f, 0, 0});  // 0.25 per frame: a point every other frame
        r.w.Step(kDt);
    }
    // Points fall at x = 0, 0.5, up to 3.5, which makes 8. The 16 frames last 0.25 s, under the
    // 0.5 s lifetime, so none has expired.
    EXPECT_EQ(trail->PositionCount(), 8);
    EXPECT_EQ(trail->ColorAtAge(0), Color(1, 1, 1, 1));
    // Age 0.25 of 0.5 is halfway, alpha included; ages past the lifetime hold the end colour.
    EXPECT_EQ(trail->ColorAtAge(0.25f), Color(0.5f, 0.5f, 1, 0.5f));
    EXPECT_EQ(trail->ColorAtAge(2), Color(0, 0, 1, 0));
    ASSERT_EQ(r.device.Passes()[0].items.size(), 1u);
    EXPECT_EQ(r.device.Passes()[0].items[0].rendererType, "TrailRenderer");

    trail->emitting = false;
    r.w.StepSeconds(0.6, kDt);
    EXPECT_EQ(trail->PositionCount(), 0) << "old points age out while not emitting";
}

}  // namespace
}  // namespace engine
