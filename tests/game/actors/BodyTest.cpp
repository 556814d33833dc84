// The entity's body: damage states, stun blink, sorting and UI layers,
// environment colour, position keeping, lean and glow, on the manual clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Body.h"
#include "game/actors/Damage.h"
#include "game/actors/GaugeManager.h"
#include "game/player/PlayerManager.h"
#include "game/runs/GameWorld.h"
#include "tests/game/actors/EntityWorld.h"
#include "tests/support/Sprites.h"

namespace morvex::test {
namespace {

using engine::test::Square;

// Checks how a body turns damage events, stuns, sorting changes, camera renders and death into
// colours, layers and visibility. BodyWorld adds a null render device, a pipeline, a camera and a
// roster of hand-written damage states to the entity world. WithBody then assembles an entity
// whose body has a main sprite, one child sprite and a glow. Tests send damage types in with Hit
// or call the body directly, step the clock and read the result from the sprites. The last test
// leaves the hand-written roster out and looks up the shipped states.
struct BodyWorld : EntityWorld {
    // Declared before the pipeline, which takes it by reference: members are built in this order
    // and destroyed in reverse, so the device outlives its user.
    engine::NullRenderDevice device;
    engine::RenderPipeline pipeline{world, device};
    PlayerManager* roster = MakeRoster();

    BodyWorld() {
        engine::SortingLayers::LoadFromContent();
        engine::Object* cam = world.CreateObject("Camera");
        cam->GetTransform().SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();
    }

    // The object stays inactive until the component has been filled in and switched off.
    // Activating it earlier would leave the component active and enabled for a moment.
    PlayerManager* MakeRoster() {
        engine::Object* o = world.CreateObject("Roster");
        o->SetActive(false);
        auto* r = o->AddComponent<PlayerManager>();
        // After the colour come the priority and the duration in seconds: StrongRepel has 5 and 3.
        // Light, with 2, loses to it, while Other has the same 5 to show what happens on a tie.
        // Time Scale has no duration but names a gauge, and its true flag makes it last until that
        // gauge is full.
        r->bodyStates = {
            {"Light", {0.4f, 0.4f, 0, 0}, 2, 1.5f, "Light", "", false, ""},
            {"StrongRepel", {0, 0, 0.5f, 0}, 5, 3, "StrongRepel", "", false, ""},
            {"Other", {0.3f, 0, 0, 0}, 5, 3, "Other", "", false, ""},
            {"Time Scale", {0, 0.3f, 0.3f, 0}, 4, 0, "Time Scale", "TimeScale", true, ""},
        };
        r->SetEnabled(false);  // no profile loading here
        o->SetActive(true);
        return r;
    }

    // Tests unpack this by position into entity, body, child and glow. The last two have the same
    // type, so swapping them would still compile and mix up the sprites.
    struct Made {
        Entity* entity;
        Body* body;
        engine::SpriteRenderer* child;
        engine::SpriteRenderer* glow;
    };
    // An entity with a body on its "Sprite" child: one child sprite and a glow.
    Made WithBody(const std::string& name, std::shared_ptr<engine::Material> material = nullptr) {
        Entity* e = Make(name, false);
        auto* gauge = e->GetObject()->AddComponent<GaugeManager>();
        gauge->gaugeName = "TimeScale";
        gauge->baseMax = 1;
        engine::Object* spriteObject = world.CreateChild(*e->GetObject(), "Sprite");
        auto* main = spriteObject->AddComponent<engine::SpriteRenderer>();
        main->sprite = Square();
        // The orders 3 here and 4 on the child are the values the layer test expects back after a
        // reset.
        main->sortingOrder = 3;
        main->sharedMaterial = material;
        auto* child = world.CreateChild(*spriteObject, "Eyes")->AddComponent<engine::SpriteRenderer>();
        child->sprite = Square();
        child->sortingOrder = 4;
        child->sharedMaterial = material;
        engine::Object* glowObject = world.CreateChild(*spriteObject, "Glow");
        auto* glow = glowObject->AddComponent<engine::SpriteRenderer>();
        glow->sprite = Square();
        glowObject->SetActive(false);
        auto* body = spriteObject->AddComponent<Body>();
        body->entity = e;
        body->children = {child};
        body->selfGlowFX = glow;
        body->selfGlowColor = {1, 0.8f, 0.2f, 1};
        // Activated once the gauge, the sprites and the body's links are all in place, then reset
        // and spawned, so a test starts with a living entity.
        e->GetObject()->SetActive(true);
        e->Reset();
        e->Spawn();
        return {e, body, child, glow};
    }

    // Raises the event directly with a damage of 0, so the body reacts without the entity losing
    // health. All the types in one call belong to one impact.
    static void Hit(Entity* e, std::vector<std::string> types) {
        std::vector<Damage> damages;
        for (auto& t : types) damages.emplace_back(t, "Health", 0);
        e->onBeforeDamageEvent.Invoke(e, nullptr, damages);
    }
};

std::string StateName(const Body* b) { return b->currentState ? b->currentState->name : "none"; }

TEST(Body, DamageStatesFollowTheirPriority) {
    BodyWorld w;
    auto [e, body, child, glow] = w.WithBody("Hit");
    BodyWorld::Hit(e, {"Physical"});
    EXPECT_EQ(StateName(body), "none") << "a type without a state";
    BodyWorld::Hit(e, {"Light", "StrongRepel"});
    EXPECT_EQ(StateName(body), "StrongRepel") << "the higher priority of one impact";
    EXPECT_EQ(body->stateColor, (engine::Color{0, 0, 0.5f, 0}));
    w.StepSeconds(1);
    BodyWorld::Hit(e, {"Light"});
    EXPECT_EQ(StateName(body), "StrongRepel") << "priority 2 never replaces 5";
    // Being above 0, this shows that the rejected Light hit did not restart the clock, and it
    // gives the next check something to reset.
    const float before = body->stateElapsedTime;
    EXPECT_GT(before, 0);
    BodyWorld::Hit(e, {"StrongRepel"});
    EXPECT_EQ(body->stateElapsedTime, 0) << "the same state restarts its time";
    // Now 3.6 s after the first hit but 2.6 s after the repeat. Without the restart the 3 s state
    // would be gone.
    w.StepSeconds(2.6);
    EXPECT_EQ(StateName(body), "StrongRepel") << "3 s from the repeat, not from the first hit";
    BodyWorld::Hit(e, {"Other"});
    EXPECT_EQ(StateName(body), "Other") << "another state of equal priority replaces it";
    // 0.6 s more than the state's 3 s, which leaves room for the routine's next tick to notice the
    // end.
    w.StepSeconds(3.6);
    EXPECT_EQ(StateName(body), "none") << "its duration ran out";
    EXPECT_EQ(body->stateColor, engine::Color::Clear());
    EXPECT_FLOAT_EQ(e->animator()->GetFloat("StateScale"), 1);
}

TEST(Body, ATimeScaleStateLastsUntilItsGaugeIsFull) {
    BodyWorld w;
    auto [e, body, child, glow] = w.WithBody("Slowed");
    GaugeManager* gauge = e->GetGauge("TimeScale");
    ASSERT_NE(gauge, nullptr);
    // The gauge's maximum is 1, so the amount is also the fill, and 0.25 shows up as a StateScale
    // of 0.25.
    gauge->SetAmount(0.25f);
    BodyWorld::Hit(e, {"Time Scale"});
    w.StepSeconds(2);
    EXPECT_EQ(StateName(body), "Time Scale") << "no duration: it waits for the gauge";
    EXPECT_FLOAT_EQ(e->animator()->GetFloat("StateScale"), 0.25f);
    gauge->SetAmount(0.75f);
    w.StepSeconds(0.55);
    EXPECT_FLOAT_EQ(e->animator()->GetFloat("StateScale"), 0.75f) << "the fill, at the next tick";
    // The fill reaches 1 of 1, which ends the state at the next tick.
    gauge->SetAmount(1);
    w.StepSeconds(0.55);
    EXPECT_EQ(StateName(body), "none");
}

TEST(Body, ARemovedStateLeavesOneRoutine) {
    BodyWorld w;
    auto [e, body, child, glow] = w.WithBody("Twice");
    BodyWorld::Hit(e, {"StrongRepel"});
    w.StepSeconds(0.1);
    body->RemoveCurrentState();
    EXPECT_FALSE(body->stateCoroutine.IsRunning());
    BodyWorld::Hit(e, {"StrongRepel"});
    // The state lasts 3 s, so one routine is still running after 2 s. Two adding together would
    // have counted about 4 s and ended it.
    w.StepSeconds(2);
    // Two routines would both add their ticks.
    EXPECT_LE(body->stateElapsedTime, 2.0f);
    EXPECT_TRUE(body->stateCoroutine.IsRunning());
    e->Die(true);
    EXPECT_EQ(StateName(body), "none") << "death removes the state";
}

TEST(Body, AStunnedBodyBlinksThenShowsAgain) {
    BodyWorld w;
    auto [e, body, child, glow] = w.WithBody("Dazed");
    body->blinkWhenStun = true;
    engine::SpriteRenderer* main = body->sprite.Get();
    e->stunningDuration = {1, 1};
    e->Stun(false, 1);
    EXPECT_TRUE(main->IsEnabled() && child->IsEnabled()) << "starts shown";
    // Samples at 0.25, 0.45 and 0.65 s find the sprites hidden, shown and hidden, so they flip
    // about every 0.2 s. The next sample, at 1.25 s, is past the stun of 1 s.
    w.StepSeconds(0.25);
    EXPECT_FALSE(main->IsEnabled());
    EXPECT_FALSE(child->IsEnabled());
    w.StepSeconds(0.2);
    EXPECT_TRUE(main->IsEnabled());
    w.StepSeconds(0.2);
    EXPECT_FALSE(main->IsEnabled());
    w.StepSeconds(0.6);  // past the stun, at the next check
    EXPECT_FALSE(e->IsStun());
    EXPECT_TRUE(main->IsEnabled() && child->IsEnabled());
    w.StepSeconds(0.5);
    EXPECT_TRUE(main->IsEnabled()) << "the routine ended shown";
}

TEST(Body, TheUILayerAndBack) {
    BodyWorld w;
    auto [e, body, child, glow] = w.WithBody("Shown");
    engine::SpriteRenderer* main = body->sprite.Get();
    // The main sprite gets a layer other than the child's default one, so a reset that gave all
    // renderers the same layer would be noticed.
    main->SetSortingLayerName("Foreground");
    const int foreground = main->sortingLayerID;
    engine::Object* o = body->GetObject();
    o->layer = 2;
    body->SetToUILayer();
    // Had the second call saved again, it would have stored the UI layer and order 11, and the
    // reset would have nothing else to go back to.
    body->SetToUILayer();  // a second time keeps what the first saved
    const int ui = engine::SortingLayers::All().at(4).id;
    for (auto& r : body->renderers) {
        EXPECT_EQ(r->sortingLayerID, ui);
        EXPECT_EQ(r->sortingOrder, 11);
    }
    EXPECT_EQ(o->layer, 5);
    body->ResetToInitLayer();
    EXPECT_EQ(main->sortingLayerID, foreground);
    EXPECT_EQ(main->sortingOrder, 3);
    EXPECT_EQ(child->sortingOrder, 4);
    EXPECT_EQ(child->sortingLayerID, engine::SortingLayers::DefaultID());
    EXPECT_EQ(o->layer, 2);

    // The offset is added to each order, 3 to 13 and 4 to 14, so the child stays in front of the
    // main sprite.
    body->OffsetSortingOrder(10);
    EXPECT_EQ(main->sortingOrder, 13);
    EXPECT_EQ(child->sortingOrder, 14);
    body->ResetSortingOrderAndLayer();
    EXPECT_EQ(main->sortingOrder, 3);
}

TEST(Body, ColourLayersAndTheEnvironmentColourAfterEachCamera) {
    BodyWorld w;
    auto tinted = std::make_shared<engine::Material>();
    // Starts white, so the world's colour found here after a frame must have been written by the
    // body.
    tinted->SetColor("_EnvironmentColor", engine::Color::White());
    auto a = w.WithBody("A", tinted);
    auto b = w.WithBody("B", tinted);
    auto plain = w.WithBody("Plain");
    auto* worldObject = w.world.CreateObject("World")->AddComponent<GameWorld>();
    worldObject->environmentColor = {0.2f, 0.3f, 0.6f, 1};
    w.game->currentWorld = worldObject;

    a.body->SetRimColor({0.1f, 0.1f, 0.1f, 0});
    BodyWorld::Hit(a.entity, {"StrongRepel"});
    a.body->sprite->color.a = 0.5f;
    w.Step();
    // State (0, 0, 0.5) plus rim (0.1, 0.1, 0.1) gives (0.1, 0.1, 0.6). The alpha stays at the 0.5
    // set on the sprite before the frame.
    EXPECT_EQ(a.body->sprite->color, (engine::Color{0.1f, 0.1f, 0.6f, 0.5f})) << "state + rim, the sprite's own alpha";
    EXPECT_EQ(a.child->color, a.body->sprite->color);
    EXPECT_EQ(tinted->GetColor("_EnvironmentColor"), worldObject->environmentColor);
    EXPECT_EQ(b.body->sprite->sharedMaterial, tinted) << "one shared material for both";
    // The default material is shared by sprites that have none of their own, so a property written
    // to it would reach far beyond this body.
    EXPECT_FALSE(engine::Material::Default()->HasProperty("_EnvironmentColor")) << "the plain body's material is untouched";
    plain.body->SetEnvironmentColor(engine::Color::Red());
    EXPECT_FALSE(engine::Material::Default()->HasProperty("_EnvironmentColor"));
}

TEST(Body, DisablingPutsTheEntityBackAndTheLeanUsesTheRecordedTarget) {
    BodyWorld w;
    auto [e, body, child, glow] = w.WithBody("Leaner");
    e->GetTransform().SetPosition({1, 0, 0});
    Entity* target = w.Spawned("Target");
    target->GetTransform().SetPosition({3, 0, 0});
    e->SetTarget(target);
    w.Step(3);  // the first lean after enabling settles the factors
    const engine::Vector3 centre = target->CenterPoint()->GetTransform().Position();
    EXPECT_EQ(body->lastTargetPosition, centre) << "recorded while not leaning";

    // Moved to the other side of the entity, so a lean toward the live target would give a
    // negative x.
    target->GetTransform().SetPosition({-5, 4, 0});
    body->lerpOffset = {0, 1, 0};
    body->lerpXTowardTarget = 0.5f;
    body->lerpYTowardTarget = 0.25f;
    w.Step();
    engine::Vector3 local = body->GetTransform().LocalPosition();
    EXPECT_GT(local.x, 0) << "toward the point recorded before the lean, not the target's new place";
    EXPECT_LT(local.x, centre.x - 1);
    EXPECT_GT(local.y, 0);
    EXPECT_EQ(local.z, 0);
    w.Step(60);  // each lean goes part of the way from where the last frame left it
    local = body->GetTransform().LocalPosition();
    // The entity stands at x = 1, so the centre is at centre.x - 1 in its space. The factor 0.5
    // sets how fast the body gets there, not how far; in y the offset of 1 is added.
    EXPECT_NEAR(local.x, centre.x - 1, 1e-3f);
    EXPECT_NEAR(local.y, centre.y + 1, 1e-3f);

    w.Step();
    e->GetTransform().SetPosition({9, 9, 0});  // moved after the last frame
    body->SetEnabled(false);
    // The move to (9, 9) came after the last frame, so disabling goes back to the position kept
    // from that frame.
    EXPECT_EQ(e->GetTransform().Position(), engine::Vector3(1, 0, 0));
}

TEST(Body, TheGlowFadesOnDeath) {
    struct Case {
        const char* name;
        float duration;
        double halfway;  // seconds to the sample in the middle
    };
    constexpr Case kCases[] = {{"a tenth of a second", 0.1f, 0.05}, {"no length: at once", 0, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        BodyWorld w;
        auto [e, body, child, glow] = w.WithBody("Bright");
        body->selfGlow = true;
        body->glowFadeDuration = c.duration;
        w.Step();
        EXPECT_TRUE(glow->GetObject()->ActiveSelf());
        EXPECT_EQ(glow->color, body->selfGlowColor);
        e->Die(true);
        // With a duration of 0 no time is stepped, so the glow has to be cleared and switched off
        // inside Die.
        if (c.duration > 0) {
            w.StepSeconds(c.halfway);
            EXPECT_GT(glow->color.a, 0.2f);
            EXPECT_LT(glow->color.a, 0.8f);
            EXPECT_TRUE(glow->GetObject()->ActiveSelf());
            // 0.15 s in total, past the fade of 0.1 s.
            w.StepSeconds(0.1);
        }
        EXPECT_EQ(glow->color, engine::Color::Clear());
        EXPECT_FALSE(glow->GetObject()->ActiveSelf());
    }
}

TEST(Body, TheRosterReadsTheShippedStates) {
    // A plain EntityWorld, since BodyWorld would bring its own roster with hand-written states.
    EntityWorld w;
    engine::Object* o = w.world.CreateObject("Roster");
    o->SetActive(false);
    auto* roster = o->AddComponent<PlayerManager>();
    roster->SetEnabled(false);
    o->SetActive(true);
    for (const char* type : {"Light", "StrongRepel", "Time Scale"}) {
        SCOPED_TRACE(type);
        const Body::State* s = roster->GetState(type);
        ASSERT_NE(s, nullptr);
        // Each state needs a way to end: a positive duration, or a gauge to wait for.
        EXPECT_TRUE(s->duration > 0 || s->staysUntilFull);
    }
    EXPECT_TRUE(roster->GetState("Time Scale")->staysUntilFull);
    EXPECT_EQ(roster->GetState("Nothing"), nullptr);
}

}  // namespace
}  // namespace morvex::test
