// The character's body on the manual clock: the swinging lower body and the
// lean in flight, the upright stance on the ground, the animator sets and
// flight particles, the colour maps (each character's on its own material),
// the stamina fact and the grab answer; then the shipped character.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Body.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityVariant.h"
#include "game/ai/NavMover.h"
#include "game/player/DudozBlinkSkill.h"
#include "game/player/Dudoz.h"
#include "game/player/EventSkill.h"
#include "game/player/FlyingBlinkSkill.h"
#include "game/player/FlyingSkill.h"
#include "game/player/StaminaManager.h"
#include "tests/game/actors/EntityWorld.h"

namespace morvex::test {
namespace {

// Builds the smallest controller the tests need: one float parameter and one layer with a looping
// one-second state. Two calls give two separate objects, so a test can tell which set the animator
// holds by comparing pointers.
std::shared_ptr<const engine::AnimatorController> Controller(const std::string& name) {
    // In nlohmann's brace syntax a list of pairs that each start with a string becomes an object.
    // The additional braces around the parameter, the layer and the state turn each of them into
    // an array of one object; without them the value would be a bare object.
    const nlohmann::json j = {
        {"name", name},
        {"parameters", {{{"name", "Combat"}, {"type", "float"}}}},
        {"layers", {{{"name", "Base Layer"}, {"default", "Idle"}, {"states", {{{"name", "Idle"}, {"length", 1}, {"loop", true}}}}}}},
    };
    return engine::AnimatorController::FromJson(j, name);
}

// The name matters more than the white pixels: the null device records draws by texture name, and
// ItemShowing and ColorMapOf compare those names.
std::shared_ptr<engine::Texture> NamedTexture(const std::string& name) {
    auto t = std::make_shared<engine::Texture>(engine::Image(4, 4, engine::Color::White()));
    t->name = name;
    return t;
}

// Several sprites may share one texture, which the colour map tests rely on. The sprite's name is
// what a colour map entry is matched against when it looks for its texture.
std::shared_ptr<engine::Sprite> SpriteOf(const std::shared_ptr<engine::Texture>& texture, const std::string& name) {
    auto s = engine::Sprite::Create(texture, {}, {0.5f, 0.5f}, 4);
    s->name = name;
    return s;
}

// The local z angle in -180 .. 180.
float Z(const engine::Object* o) {
    // Euler angles may come back as 356 where a test expects -4. Taking off or adding whole turns
    // gives the signed value, so 356 becomes -4 and 200 becomes -160.
    float z = o->GetTransform().LocalEulerAngles().z;
    while (z > 180) z -= 360;
    while (z < -180) z += 360;
    return z;
}

// An entity world that also renders: a camera and a recording device let a test step a frame and
// then ask what was drawn, with which texture and which colour map.
struct CharacterWorld : EntityWorld {
    engine::NullRenderDevice device;
    // Members are initialised in the order they are declared, so the device has to stay above the
    // pipeline that is built from it. `world` comes from the base and exists before both.
    engine::RenderPipeline pipeline{world, device};
    std::shared_ptr<const engine::AnimatorController> ground = Controller("Ground"), flying = Controller("Flying");

    CharacterWorld() {
        engine::SortingLayers::LoadFromContent();
        engine::Object* cam = world.CreateObject("Camera");
        cam->GetTransform().SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();
    }

    // Plain pointers to what Character has built. They keep nothing alive, so a Made must not be
    // used after its CharacterWorld is gone.
    struct Made {
        Entity* entity;
        Dudoz* body;
        engine::SpriteRenderer* sprite;
        engine::Object* lower;    // the lower body
        engine::Object* physic;   // its first child, the swinging part
        engine::Object* belt;
        engine::ParticleSystem* sparks;
        FlyingSkill* flight;
        FlyingBlinkSkill* blink;
    };
    // A character as the template builds one; without `lowerBody` set when
    // `withLowerBody` is false.
    Made Character(const std::string& name, bool withLowerBody = true, std::shared_ptr<engine::Material> material = nullptr) {
        Entity* e = Make(name, false, "Player");
        e->GetObject()->GetComponent<engine::Animator>()->SetController(ground);
        engine::Object* spriteObject = world.CreateChild(*e->GetObject(), "Sprite");
        auto* sprite = spriteObject->AddComponent<engine::SpriteRenderer>();
        sprite->sharedMaterial = material;
        spriteObject->AddComponent<Body>()->entity = e;
        auto* sparks = world.CreateChild(*spriteObject, "Sparks")->AddComponent<engine::ParticleSystem>();
        engine::Object* lower = world.CreateChild(*e->GetObject(), "LowerBody");
        lower->GetTransform().SetLocalPosition({0, 0.3f, 0});
        // This part is not assigned to the body below; the body receives just `lower`, so the
        // swinging part has to hang under it to be found.
        engine::Object* physic = world.CreateChild(*lower, "LowerBodyPhysic");
        engine::Object* belt = world.CreateChild(*e->GetObject(), "Belt");
        auto* flight = e->GetObject()->AddComponent<FlyingSkill>();
        auto* blink = e->GetObject()->AddComponent<FlyingBlinkSkill>();
        auto* body = e->GetObject()->AddComponent<Dudoz>();
        body->entity = e;
        body->groundedController.value = ground;
        body->flyingController.value = flying;
        // The limits of the swinging part, in degrees. A swing set to 200 counts as -160 and ends
        // at -35.
        body->lowerBodyMinMaxAngle = {-35, 35};
        body->floatingSpeed = 2;
        body->floatingAmplitude = 0.01f;
        body->flyingParticles = {sparks};
        body->belt = belt;
        // Without it the lower body, its swinging part and the belt still exist in the scene; the
        // body simply has no reference to the lower body. Tests can therefore still read those
        // angles and see that nothing moved them.
        if (withLowerBody) body->lowerBody = lower;
        // Activation waits until the controllers, particles, belt and lower body are in place,
        // because enabling the body already works with them: it takes the swinging part out of the
        // hierarchy, for one. Moving this line up would enable a half-filled body.
        e->GetObject()->SetActive(true);
        e->Reset();
        e->Spawn();
        return {e, body, sprite, lower, physic, belt, sparks, flight, blink};
    }

    // Gives the first matching draw in pass order, or null when no draw used the texture. The
    // pointer leads into the device's own records, so the tests read it before they step again.
    const engine::NullRenderDevice::ItemRecord* ItemShowing(const std::string& texture) const {
        for (const auto& pass : device.Passes())
            for (const auto& item : pass.items)
                if (item.texture == texture) return &item;
        return nullptr;
    }
};

// A missing draw, a draw without the map and a map with an empty name all read as "none". A test
// that must know the item was drawn checks the pointer first, as the one with two shipped
// characters does.
std::string ColorMapOf(const engine::NullRenderDevice::ItemRecord* item) {
    // The key is looked up with `contains` first because `at` throws on a missing key.
    if (!item || !item->textures.contains(Dudoz::kColorMap)) return "none";
    return item->textures.at(Dudoz::kColorMap).empty() ? "none" : item->textures.at(Dudoz::kColorMap);
}

// ---- the frame's animation ----------------------------------------------------------------

TEST(CharacterBody, LeansWithItsLowerBodyInFlightAndStandsUprightOnTheGround) {
    // One row is one frame: the pose and state before it, then the angles expected after it.
    // `lean` is the lower body's angle; the expected belt and body angles are worked out from it
    // in the loop.
    struct Case {
        const char* name;
        bool withLowerBody, flying;
        float swing;        // the lower body's own angle before the frame
        float facing;       // the entity's x scale
        bool blinking, usePhysics;
        float lean;         // the lower body's angle after the frame
        float physicAfter;  // the swinging part's angle after the frame
        bool bobs;
    };
    // These come to 4 and -32 degrees. The second is a fifth of -160, not of the limit -35 (which
    // would give -7), so the lean is taken from the swing before the swinging part is held to its
    // limits.
    constexpr float kLean20 = 20 * 0.2f, kLean200 = -160 * 0.2f;
    const Case cases[] = {
        {"no lower body: no lean, no bob", false, true, 20, 1, false, false, 0, 20, false},
        {"on the ground: upright", true, false, 20, 1, false, false, 0, 20, false},
        {"flying: a fifth of the swing", true, true, 20, 1, false, false, kLean20, 20, true},
        {"flying: 200 degrees count as -160", true, true, 200, 1, false, false, kLean200, -35, true},
        {"flying to the left: the lean turns", true, true, 20, -1, false, false, -kLean20, 20, true},
        {"flying in a blink: no lean", true, true, 20, 1, true, false, 0, 20, true},
        {"flying on physics: no bob", true, true, 20, 1, false, true, kLean20, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row, so that no flight, blink or remembered angle reaches the next
        // one.
        CharacterWorld w;
        CharacterWorld::Made m = w.Character("Dudoz", c.withLowerBody);
        w.Step(2);
        m.entity->GetTransform().SetLocalScale({c.facing, 1, 1});
        // The starting tilt of 10 separates two outcomes that would look alike from 0: a body that
        // was left alone stays at 10, one that was set upright reads 0.
        m.entity->GetTransform().SetLocalEulerAngles({0, 0, 10});
        m.entity->mover->SetFreeMovement(c.flying);
        m.flight->usePhysics = c.usePhysics;
        // Kept on past the frame: the flight lets physics go once its window ends.
        if (c.usePhysics) m.flight->removePhysicsRemainingTime = 1;
        // The blink starts right before the measured frame, so it is still running when the body
        // is animated.
        if (c.blinking) ASSERT_TRUE(m.blink->Perform(true));
        m.physic->GetTransform().SetLocalEulerAngles({0, 0, c.swing});
        // Compared exactly after the frame: the bob is tiny, with an amplitude of 0.01, so any
        // change counts as one, and the rows without a bob need the height untouched.
        const float y = m.entity->GetTransform().Position().y;
        w.Step();

        EXPECT_NEAR(Z(m.lower), c.lean, 1e-3f);
        EXPECT_NEAR(Z(m.belt), c.lean * 0.5f, 1e-3f);
        // Four outcomes: without a lower body the tilt of 10 is kept; in flight the body takes 0.4
        // of the lean, so 4 gives 1.6 and -32 gives -12.8; in a blink the 10 is kept; on the
        // ground it is 0.
        const float bodyAngle = !c.withLowerBody ? 10 : c.flying && !c.blinking ? c.lean * 0.4f : c.flying ? 10 : 0;
        EXPECT_NEAR(Z(m.entity->GetObject()), bodyAngle, 1e-3f) << "the body object";
        EXPECT_NEAR(Z(m.physic), c.physicAfter, 1e-3f);
        EXPECT_EQ(m.entity->GetTransform().Position().y != y, c.bobs);
        // In the blink row the lower body stays at 0, yet the remembered angle is 4: the lean is
        // still worked out from the swing and just not applied. On the ground, or without a lower
        // body, it is 0.
        EXPECT_NEAR(m.body->previousAngle, c.withLowerBody && c.flying ? c.lean + (c.blinking ? kLean20 : 0) : 0, 1e-3f);
    }
}

// The missing lower body turns off more than the lean: even with free movement on, four frames
// pass without the flying set being chosen.
TEST(CharacterBody, WithoutALowerBodyTheAnimatorSetNeverSwitches) {
    CharacterWorld w;
    CharacterWorld::Made m = w.Character("Dudoz", false);
    m.entity->mover->SetFreeMovement(true);
    w.Step(4);
    EXPECT_EQ(m.entity->animator()->Controller(), w.ground.get());
    EXPECT_EQ(m.body->previousAngle, 0);
}

TEST(CharacterBody, FreeMovementSwitchesTheAnimatorSetAndTheSparksInTheSameCall) {
    CharacterWorld w;
    CharacterWorld::Made m = w.Character("Dudoz");
    w.Step(2);
    engine::Animator* animator = m.entity->animator();
    EXPECT_EQ(animator->Controller(), w.ground.get());
    EXPECT_FALSE(m.sparks->emission.enabled) << "no sparks on the ground";

    // No frame is stepped between this call and the checks, so the switch has to happen inside the
    // call and not in the next update.
    m.entity->mover->SetFreeMovement(true);
    EXPECT_EQ(animator->Controller(), w.flying.get());
    EXPECT_TRUE(m.sparks->emission.enabled);
    EXPECT_TRUE(animator->IsEnabled());

    m.entity->mover->SetFreeMovement(false);
    EXPECT_EQ(animator->Controller(), w.ground.get());
    EXPECT_FALSE(m.sparks->emission.enabled);

    // Whoever swaps the set behind its back, the next frame puts the right one back.
    animator->SetController(w.flying);
    w.Step();
    EXPECT_EQ(animator->Controller(), w.ground.get());
    // Free movement is still off here, so the sparks come on because of the argument alone.
    m.body->UpdateFlyingEffects(true);
    EXPECT_TRUE(m.sparks->emission.enabled) << "forced";
}

TEST(CharacterBody, CombatIsOneExactlyInPlay) {
    CharacterWorld w;
    CharacterWorld::Made m = w.Character("Dudoz");
    w.Step(2);
    engine::Animator* animator = m.entity->animator();
    // Play is entered twice, from the menu and from a cutscene, and left twice, so the value has
    // to fall back to 0 as well as rise to 1. No frame runs in between: the state change itself
    // sets it.
    for (GameState state : {GameState::Menu, GameState::Play, GameState::Cutscene, GameState::Play, GameState::Pause}) {
        w.game->SetState(state);
        EXPECT_EQ(animator->GetFloat(Dudoz::kCombat), state == GameState::Play ? 1.0f : 0.0f) << static_cast<int>(state);
    }
}

TEST(CharacterBody, TheSwingingPartLeavesTheHierarchyAndItsJointIsArmedASecondLater) {
    CharacterWorld w;
    CharacterWorld::Made m = w.Character("Dudoz", true);
    // A real pendulum: a kinematic waist and a dynamic lower body on a hinge.
    m.entity->GetObject()->SetActive(false);
    // The character was switched off first, so the bodies and the joint are complete when it is
    // enabled again and the body takes charge of them.
    auto* waist = m.lower->AddComponent<engine::Rigidbody2D>();
    // Forces do not move a kinematic body, so the hanging part cannot drag the waist along.
    waist->SetBodyType(engine::BodyType::Kinematic);
    m.physic->AddComponent<engine::Rigidbody2D>();
    auto* joint = m.physic->AddComponent<engine::HingeJoint2D>();
    joint->connectedBody = waist;
    m.body->lowerBodyJoint = joint;
    m.entity->GetObject()->SetActive(true);

    EXPECT_EQ(m.physic->Parent(), nullptr) << "a root of the scene while enabled";
    EXPECT_FALSE(joint->IsEnabled());
    // The checks stand on both sides of one second: at 0.9 the joint is still off, at 1.1 it is
    // on.
    w.StepSeconds(0.9);
    EXPECT_FALSE(joint->IsEnabled());
    w.StepSeconds(0.2);
    EXPECT_TRUE(joint->IsEnabled());
    EXPECT_TRUE(joint->IsConnected());

    m.entity->GetObject()->SetActive(false);
    EXPECT_EQ(m.physic->Parent(), m.lower) << "back under the lower body";
}

// ---- colour maps ---------------------------------------------------------------------------

TEST(CharacterBody, ColorMapsAreFoundByTheSpriteTexture) {
    CharacterWorld w;
    auto sheet = NamedTexture("Sheet"), other = NamedTexture("Other"), map = NamedTexture("Map");
    auto idle = SpriteOf(sheet, "Idle1"), move = SpriteOf(sheet, "Move1"), stray = SpriteOf(other, "Stray");
    Entity* e = w.Make("Dudoz", false, "Player");
    auto* body = e->GetObject()->AddComponent<Dudoz>();
    // The texture fields start out null and are filled on activation from the sprite whose name
    // the entry gives. The second entry finds `idle` and takes `sheet`; the first finds no match
    // and stays null.
    body->colormaps = {
        {{stray}, "Missing", nullptr, NamedTexture("Never")},  // no sprite of that name: matches nothing
        {{move, idle}, "Idle1", nullptr, map},
    };
    e->GetObject()->SetActive(true);

    EXPECT_EQ(body->colormaps[0].texture, nullptr);
    EXPECT_EQ(body->colormaps[1].texture, sheet);
    struct Case {
        const char* name;
        const engine::Sprite* sprite;
        std::shared_ptr<engine::Texture> expected;
    };
    // Lookup goes by texture, so `move` gets the map although the entry names `idle`. The last row
    // matters because the first entry's texture is null too: a null sprite must not match it and
    // bring the "Never" map.
    const Case cases[] = {
        {"the named sprite", idle.get(), map},
        {"another sprite of its texture", move.get(), map},
        {"a texture without a map", stray.get(), nullptr},
        {"no sprite", nullptr, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(body->GetColorMapFor(c.sprite), c.expected) << c.name;
}

TEST(CharacterBody, EachCharacterDrawsWithItsOwnColorMapThoughTheyShareAMaterial) {
    CharacterWorld w;
    auto shared = std::make_shared<engine::Material>();
    auto first = NamedTexture("First"), second = NamedTexture("Second"), plain = NamedTexture("Plain");
    auto firstMap = NamedTexture("FirstMap"), secondMap = NamedTexture("SecondMap");
    auto firstSprite = SpriteOf(first, "A"), secondSprite = SpriteOf(second, "B");
    std::vector<CharacterWorld::Made> players;
    for (const char* name : {"One", "Two", "Three"}) {
        CharacterWorld::Made m = w.Character(name, true, shared);
        // Character has already activated the body, so the lookup by name is over; the textures
        // are therefore given directly here.
        m.body->colormaps = {{{firstSprite}, "A", first, firstMap}, {{secondSprite}, "B", second, secondMap}};
        players.push_back(m);
    }
    players[0].sprite->sprite = firstSprite;
    players[1].sprite->sprite = secondSprite;
    players[2].sprite->sprite = SpriteOf(plain, "C");
    players[1].sprite->GetTransform().SetPosition({2, 0, 0});
    players[2].sprite->GetTransform().SetPosition({-2, 0, 0});
    w.Step();

    EXPECT_EQ(ColorMapOf(w.ItemShowing("First")), "FirstMap");
    EXPECT_EQ(ColorMapOf(w.ItemShowing("Second")), "SecondMap");
    EXPECT_EQ(ColorMapOf(w.ItemShowing("Plain")), "none") << "a texture without a map sets none";
    EXPECT_EQ(players[0].body->currentColormap, firstMap);
    EXPECT_EQ(players[2].body->currentColormap, nullptr);
    // Writing the map into the shared material would show one character's map on all three. A
    // character with a map gets a material of its own instead, and the third, which has none,
    // keeps the shared one.
    EXPECT_EQ(shared->GetTexture(Dudoz::kColorMap), nullptr) << "the shared material is left alone";
    EXPECT_EQ(players[2].sprite->sharedMaterial, shared) << "nothing to set: no copy made";
    EXPECT_NE(players[0].sprite->sharedMaterial, players[1].sprite->sharedMaterial);

    // The maps follow the sprites from frame to frame.
    players[0].sprite->sprite = secondSprite;
    // This character had a map a frame ago, so its own material still holds one that must be
    // cleared. That differs from the third character above, which had nothing to clear.
    players[1].sprite->sprite = SpriteOf(plain, "D");
    w.Step();
    EXPECT_EQ(players[0].sprite->DrawMaterial().GetTexture(Dudoz::kColorMap), secondMap);
    EXPECT_EQ(players[1].sprite->DrawMaterial().GetTexture(Dudoz::kColorMap), nullptr);
}

// ---- stamina and the grab answer -------------------------------------------------------

TEST(CharacterBody, StaminaPublishesItsFactWhileEnabled) {
    CharacterWorld w;
    Entity* e = w.Make("Dudoz", false, "Player");
    auto* stamina = e->GetObject()->AddComponent<StaminaManager>();
    e->GetObject()->SetActive(true);
    // The test sets no gauge name, so this is the component's default, and the fact is published
    // under the same name. The checks below step no frame: enabling and disabling add and remove
    // the fact directly.
    EXPECT_EQ(stamina->gaugeName, "Stamina");
    EXPECT_TRUE(e->CurrentState().HasKey("Stamina"));
    stamina->SetEnabled(false);
    EXPECT_FALSE(e->CurrentState().HasKey("Stamina"));
    stamina->SetEnabled(true);
    EXPECT_TRUE(e->CurrentState().HasKey("Stamina"));
}

// A monster skill that holds the player and counts the taps it receives.
class HoldingSkill : public Skill {
public:
    int received = 0;
    void ReceiveEvent(Skill*) override { ++received; }
};

// The initialisers run from top to bottom: the hero must exist before AddAnswer uses it, while the
// counters and `defined` are set up after AddAnswer returns. AddAnswer may therefore subscribe but
// must not raise the events. The handlers hold `this`, so a GrabWorld must not be copied or moved.
struct GrabWorld : CharacterWorld {
    Entity* hero = Spawned("Dudoz", "Player");
    EventSkill* answer = AddAnswer();
    HoldingSkill* holder = Spawned("Warper")->GetObject()->AddComponent<HoldingSkill>();
    int started = 0, done = 0;
    std::vector<Skill*> defined;

    EventSkill* AddAnswer() {
        auto* a = hero->GetObject()->AddComponent<EventSkill>();
        // With no cooldown the tests can perform the skill several times in a row without stepping
        // the clock.
        a->coolDown = 0;
        a->onStartEvent.Add(nullptr, "count", [this](Skill*) { ++started; });
        a->onDoneEvent.Add(nullptr, "count", [this](Skill*) { ++done; });
        a->onSkillTargetDefined.Add(nullptr, "count", [this](EventSkill*, Skill* s) { defined.push_back(s); });
        return a;
    }
};

TEST(CharacterBody, TheGrabAnswerTapsTheHoldingSkillAndEndsAtOnce) {
    GrabWorld w;
    ASSERT_TRUE(w.answer->Perform(false));
    EXPECT_EQ(w.started, 1);
    EXPECT_EQ(w.done, 1) << "without a target it only starts and ends";
    EXPECT_FALSE(w.answer->isPerforming());

    w.answer->SetTargetSkill(w.holder);
    EXPECT_EQ(w.answer->TargetSkill(), w.holder);
    // Two taps in the same frame, each a complete performance: the holder counts 2, and `done`
    // goes from 1 to 3.
    ASSERT_TRUE(w.answer->Perform(false));
    ASSERT_TRUE(w.answer->Perform(false));
    EXPECT_EQ(w.holder->received, 2);
    EXPECT_EQ(w.done, 3);
    EXPECT_FALSE(w.answer->isPerforming());

    w.answer->SetTargetSkill(nullptr);
    ASSERT_TRUE(w.answer->Perform(false));
    EXPECT_EQ(w.holder->received, 2) << "cleared by the end of the grab";
    // Clearing the target raises the event as well, with null, so listeners learn of the end of
    // the grab.
    EXPECT_EQ(w.defined, (std::vector<Skill*>{w.holder, nullptr}));
}

TEST(CharacterBody, TheGrabAnswerListensOnceToItsDeathWhichClearsTheTargetQuietly) {
    GrabWorld w;
    // The count is taken first because the entity may have death listeners of its own; what
    // matters is that two calls add one.
    const int before = w.hero->onDeathEvent.Count();
    w.answer->SetTargetSkill(w.holder);
    w.answer->SetTargetSkill(w.holder);
    EXPECT_EQ(w.hero->onDeathEvent.Count(), before + 1) << "one death subscription";
    EXPECT_TRUE(w.sw.w.log.Contains(engine::LogLevel::Info, "on Dudoz")) << "the entity is logged";
    w.hero->Die(false);
    EXPECT_EQ(w.answer->TargetSkill(), nullptr);
    // Both entries come from the two SetTargetSkill calls, since setting the same target again
    // still raises the event. The death adds no third, unlike clearing the target by hand.
    EXPECT_EQ(w.defined.size(), 2u) << "no event for the death";
}

// ---- the shipped character -----------------------------------------------------------------

TEST(CharacterBody, TheShippedCharacterCarriesItsBodyGaugesSkillsAndVariants) {
    CharacterWorld w;
    Entity* e = w.SpawnShipped("entities/player/Dudoz");
    ASSERT_NE(e, nullptr);
    auto* body = e->GetObject()->GetComponent<Dudoz>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->lowerBody && body->lowerBodyPhysic && body->lowerBodyJoint && body->belt);
    EXPECT_TRUE(body->flyingSkill && body->blinkSkill);
    EXPECT_TRUE(body->groundedController && body->flyingController);
    EXPECT_NE(body->groundedController.Get(), body->flyingController.Get());
    ASSERT_FALSE(body->colormaps.empty());
    for (const auto& entry : body->colormaps) {
        EXPECT_NE(entry.texture, nullptr) << entry.firstSpriteName << ": its sprite is in its atlas";
        EXPECT_NE(entry.colorMap, nullptr) << entry.firstSpriteName;
    }
    EXPECT_TRUE(e->CurrentState().HasKey("Stamina")) << "kept through the pool's reset";
    // Checked right after the spawn, before the second has passed: the swinging part is already a
    // root and its joint still waits. The 1.1 seconds below carry it past that wait.
    EXPECT_TRUE(body->lowerBodyJoint->IsEnabled() == false && body->lowerBodyPhysic->Parent() == nullptr);
    w.StepSeconds(1.1);
    EXPECT_TRUE(body->lowerBodyJoint->IsConnected()) << "the shipped lower body hangs on its hinge";
    auto* blink = e->GetSkill<DudozBlinkSkill>("");
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->type, Skill::Type::Action);
    EXPECT_NE(e->GetSkill<EventSkill>(""), nullptr);
    ASSERT_NE(e->variant.Get(), nullptr);
    std::vector<int> ids;
    for (const auto& model : e->variant->models) ids.push_back(model.id);
    EXPECT_EQ(ids, (std::vector<int>{1000100, 1000101, 1000102}));
    e->variant->ApplyVariant(EntityVariant::Variant::Variant2, true);
    // The character stands in for another player: it is a player itself, so being its own enemy
    // means that its enemies now include players. Going back to Normal has to undo this.
    EXPECT_TRUE(e->IsEnemyWith(e)) << "the rival's enemies include players";
    e->variant->ApplyVariant(EntityVariant::Variant::Normal, true);
    EXPECT_FALSE(e->IsEnemyWith(e));
}

TEST(CharacterBody, TwoShippedCharactersInOneFrameEachShowTheirOwnColorMap) {
    CharacterWorld w;
    Entity* walker = w.SpawnShipped("entities/player/Dudoz", {-1, 0, 0});
    Entity* flyer = w.SpawnShipped("entities/player/Dudoz", {1, 0, 0});
    ASSERT_TRUE(walker && flyer);
    flyer->mover->SetFreeMovement(true);
    w.StepSeconds(1.5);  // past the spawn, standing and flying

    const auto* standing = w.ItemShowing("Idle1.png");
    const auto* flying = w.ItemShowing("Fly1.png");
    // The clock may stop on either of the first two frames of the animation, so both names are
    // accepted.
    if (!standing) standing = w.ItemShowing("Idle2.png");
    if (!flying) flying = w.ItemShowing("Fly2.png");
    ASSERT_TRUE(standing && flying) << "one standing and one flying in the frame";
    // In the shipped content a colour map carries the same name as the texture it belongs to, so
    // the draw's own texture name is the expected value.
    EXPECT_EQ(ColorMapOf(standing), standing->texture) << "the standing frame's own map";
    EXPECT_EQ(ColorMapOf(flying), flying->texture) << "the flying frame's own map";
    EXPECT_EQ(standing->shader, "Morvex/CharacterBody");
    auto* a = walker->body()->sprite.Get();
    auto* b = flyer->body()->sprite.Get();
    EXPECT_NE(a->sharedMaterial, b->sharedMaterial) << "each character's own material";
}

}  // namespace
}  // namespace morvex::test
