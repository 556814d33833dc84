// The beam object and its trigger: heading and its easing, aim assistance
// over the wave's monsters, the edge decorations, the clash between two
// beams and its timing, the outline of the trigger, and the template rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/content/Resources.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/base/Recyclable.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/input/ControllerManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/LightBeam.h"
#include "game/presentation/SpecialFX.h"
#include "game/player/LightBeamCollider.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "game/actors/DarknessManager.h"
#include "game/actors/HitBox.h"
#include "tests/game/actors/ArenaWorld.h"
#include "tests/game/actors/TemplateCheck.h"
#include "tests/game/player/LightBeamWorld.h"

namespace morvex::test {
namespace {

using engine::Vector2;
using engine::Vector3;

// The beam object around a mesh of the world: LightBeam and its collider
// added while the object is inactive, as the template has them.
struct Beam {
    // These are plain pointers, since the world owns the object and its components. A Beam can be
    // copied freely but must not be used after its world is gone.
    LightBeamMesh* mesh = nullptr;
    LightBeam* beam = nullptr;
    LightBeamCollider* collider = nullptr;
    engine::PolygonCollider2D* polygon = nullptr;
};

// `configure` runs on each of the mesh's four models inside world.Beam, while `setUp` runs last,
// on the wired LightBeam just before activation. Whatever has to be in place when the beam is
// enabled, such as its decorations or clash effect, belongs in one of these two and not after the
// call.
Beam MakeBeam(LightBeamWorld& world, const std::string& name, Vector2 at, float heading,
              const std::function<void(LightBeamModel&)>& configure, const std::function<void(LightBeam&)>& setUp = {}) {
    Beam b;
    b.mesh = world.Beam(name, at, heading, configure);
    engine::Object* o = b.mesh->GetObject();
    // world.Beam hands the object back already active. It is switched off again so that the
    // collider and the LightBeam have their references before they are first active.
    o->SetActive(false);
    b.polygon = o->AddComponent<engine::PolygonCollider2D>();
    b.polygon->SetTrigger(true);
    b.collider = o->AddComponent<LightBeamCollider>();
    b.collider->polygonCollider = b.polygon;
    b.collider->lightBeamMesh = b.mesh;
    b.beam = o->AddComponent<LightBeam>();
    b.beam->mesh = b.mesh;
    // The same heading was given to the object's local rotation by world.Beam, so the beam's own
    // angle and the transform agree from the first frame.
    b.beam->angle = heading;
    // The default `setUp` is an empty std::function, and calling one of those throws, hence the
    // test.
    if (setUp) setUp(*b.beam);
    o->SetActive(true);
    return b;
}

// Creates the manager of this world and puts it in `state`. Tests that change the state later
// reach the same manager through GameManager::Instance().
GameManager* Game(engine::World& world, GameState state) {
    auto* game = world.CreateObject("GameManager")->AddComponent<GameManager>();
    game->SetState(state);
    return game;
}

TEST(LightBeam, HeadingAndItsEasing) {
    struct Case {
        float from, to, factor, expected;
    };
    // Worked through for the first row: from 350 to 10 is +20 the short way, half of it is 10, and
    // 350 + 10 = 360 is reduced to 0. In the second row the full factor ends on -10, which is
    // reduced to 350.
    const Case lerps[] = {
        {350, 10, 0.5f, 0},     // across 0 the short way
        {10, -10, 1, 350},      // reduced into [0, 360)
        {0, 90, 2, 90},         // factor clamped to 1
        {90, 450, 0.5f, 90},    // a full turn away is no turn
        {180, 90, -1, 180},     // and clamped to 0
    };
    for (const Case& c : lerps) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " by " << c.factor);
        // The comparison is plain and does not wrap, so 360 in place of 0 fails. The result really
        // has to lie in [0, 360).
        EXPECT_NEAR(LightBeam::GetLerpAngle(c.from, c.to, c.factor), c.expected, 1e-4);
    }

    LightBeamWorld world;
    Beam b = MakeBeam(world, "Beam", {0, 0}, 0, Plain);
    // From 0, a call with 30 turns the whole way to -30, kept as 330. The heading changes within
    // the call, and no frame is needed to read it back.
    b.beam->SetAngle(30, 1);
    EXPECT_NEAR(b.beam->angle, 330, 1e-4) << "the aiming angle is negated";
    // The factor is set on the current model, the one SetAngle takes its factor from. With 0.5
    // here and 0.5 in the call the beam covers 0.25 of the way: 330 towards 270 is -60, and a
    // quarter of that is -15, giving 315.
    b.mesh->currentModel->angleLerpFactor = 0.5f;
    b.beam->SetAngle(90, 0.5f);
    EXPECT_NEAR(b.beam->angle, 330 - 0.25f * 60, 1e-4) << "model factor x call factor, the short way to 270";
    // SetAngle changed only the beam's own angle so far; the transform is brought to it during the
    // frame.
    world.Frames();
    // Adding 360 before the fmod gives the same number whether the transform reports the turn as
    // -45 or as 315.
    EXPECT_NEAR(std::fmod(b.mesh->GetTransform().LocalEulerAngles().z + 360, 360.0f), 315, 1e-3) << "the object turns after the rebuild";
}

TEST(LightBeam, EdgeDecorationsShowByLength) {
    struct Case {
        // With Plain's borderTop of 0.2 the three cases give strips of 1.9, 4.1 and 6.1.
        float maxDistance;  // free rays: strips are maxDistance + borderTop / 2 long
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {1.8f, {false, false, false}},  // shorter than partsMaxLength
        {4.0f, {true, true, false}},    // 4.1 long
        {6.0f, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxDistance);
        LightBeamWorld world;
        // Declared inside the loop, so each case starts with empty lists and holds no renderer of
        // the previous case's world.
        std::vector<engine::SpriteRenderer*> left, right;
        Beam b = MakeBeam(
            world, "Beam", {0, 0}, 0,
            [&](LightBeamModel& m) {
                Plain(m);
                m.maxDistance = c.maxDistance;
            },
            [&](LightBeam& beam) {
                // The decorations are added in `setUp`, while the object is still inactive, so
                // that the beam finds both lists filled when it is enabled. Index j names the same
                // place along the beam on both sides.
                for (int j = 0; j < 3; ++j) {
                    left.push_back(world.w.world.CreateChild(*beam.GetObject(), "Left")->AddComponent<engine::SpriteRenderer>());
                    right.push_back(world.w.world.CreateChild(*beam.GetObject(), "Right")->AddComponent<engine::SpriteRenderer>());
                    beam.fxLeftParts.emplace_back(left.back());
                    beam.fxRightParts.emplace_back(right.back());
                }
            });
        world.Frames(2);
        // The test fills only fxLeftParts and fxRightParts. The beam itself builds fxParts from
        // them, one entry per side.
        ASSERT_EQ(b.beam->fxParts.size(), 2u) << "left, then right";
        for (size_t j = 0; j < 3; ++j) {
            // Showing is checked on the renderer's enabled flag, for the left and the right part
            // of each index, because both sides must agree.
            EXPECT_EQ(left[j]->IsEnabled(), c.shown[j]) << "left " << j;
            EXPECT_EQ(right[j]->IsEnabled(), c.shown[j]) << "right " << j;
        }
    }
}

// The outline takes the tip corners of each strip (the tip's soft border
// left out) and the two base corners from the straight vertices, then bends
// like the mesh; the polygon gets the same points.
TEST(LightBeamCollider, OutlineFollowsTheStraightVerticesAndTheBend) {
    struct Case {
        const char* name;
        int rays;
        float angle;
        bool wall;  // a wall in front of the last strip only, at y 1
        std::vector<Vector2> points;
    };
    // The fan of 30 degrees leans each outer edge by 15, and up is 90 degrees, so the left edge
    // points at 105. Its tip, 2 long from x -0.5, lies at about (-1.018, 1.932), and the right one
    // mirrors it.
    const float c105 = std::cos(105 * engine::kDeg2Rad), s105 = std::sin(105 * engine::kDeg2Rad);
    // The order is the left and right tip corner of each strip from left to right, then the right
    // and the left base corner, which makes 2 x rays + 2 points. Strips do not share corners: with
    // three rays the x values -1/6 and 1/6 appear twice, and this is what lets the last strip step
    // down from 2 to 1 with a vertical edge.
    const Case cases[] = {
        {"one straight ray", 1, 0, false, {{-0.5f, 2}, {0.5f, 2}, {0.5f, 0}, {-0.5f, 0}}},
        {"three rays, the last cut", 3, 0, true,
         {{-0.5f, 2}, {-0.5f + 1.0f / 3, 2}, {-0.5f + 1.0f / 3, 2}, {-0.5f + 2.0f / 3, 2}, {-0.5f + 2.0f / 3, 1}, {0.5f, 1},
          {0.5f, 0}, {-0.5f, 0}}},
        // x 0 opens to +15 degrees, x = BaseWidth to -15; base points do not move.
        {"one ray at angle 30", 1, 30, false, {{-0.5f + 2 * c105, 2 * s105}, {0.5f - 2 * c105, 2 * s105}, {0.5f, 0}, {-0.5f, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LightBeamWorld world;
        // The box covers x 0.3 to 0.5 and y 1 to 1.5. The last of three strips runs from x 1/6 to
        // 0.5, so the wall stands in front of that one only and cuts it at its lower side, y 1.
        if (c.wall) world.Obstacle({0.4f, 1.25f}, {0.2f, 0.5f});
        Beam b = MakeBeam(world, "Beam", {0, 0}, 0, [&](LightBeamModel& m) {
            Plain(m);
            m.rays = c.rays;
            m.angle = c.angle;
        });
        world.Frames(2);
        // An assertion and not an expectation, because the loop below indexes both lists by the
        // expected size.
        ASSERT_EQ(b.collider->points.size(), c.points.size());
        for (size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_NEAR(b.collider->points[i].x, c.points[i].x, 1e-4) << i;
            EXPECT_NEAR(b.collider->points[i].y, c.points[i].y, 1e-4) << i;
        }
        // Compared exactly, without tolerance: the polygon must hold the collider's very points,
        // not a second calculation of them.
        EXPECT_EQ(b.polygon->Points(), b.collider->points);
    }
}

TEST(LightBeamCollider, TheOutlineIsRewrittenWithoutGrowing) {
    LightBeamWorld world;
    Beam b = MakeBeam(world, "Beam", {0, 0}, 0, [](LightBeamModel& m) {
        Plain(m);
        m.rays = 3;
    });
    world.Frames(2);
    // The address of the first point is kept in order to notice a reallocation. Should the polygon
    // swap in a new list on an update, the address would change even with equal points.
    const Vector2* held = b.polygon->Points().data();
    // The call turns the beam to heading 20, and the frames after it give the collider the chance
    // to write its outline again.
    b.beam->SetAngle(-20, 1);
    world.Frames(3);
    EXPECT_EQ(b.polygon->Points().data(), held) << "copied into the points already held";
    // Three rays give 2 x 3 + 2 = 8 points. An update that appended to the old points would show
    // here as 16 or more.
    EXPECT_EQ(b.polygon->Points().size(), 8u);
}

// Two beams with the shipped clash effect: A at the origin pointing up, B
// pointing left across A's path, the two origins `apart` from each other.
std::pair<Beam, Beam> CrossingBeams(LightBeamWorld& world, float apart) {
    engine::Object* clash = engine::Resources::LoadTemplate("fx/LightBeamClash");
    // ASSERT_NE returns without a value and cannot be used in a function that returns a pair. The
    // failure is only recorded here, and for that reason the template is tested for null again
    // below.
    EXPECT_NE(clash, nullptr);
    auto setUp = [&](LightBeam& beam) {
        beam.intersectionFX = clash ? clash->GetComponent<Recyclable>() : nullptr;
        beam.intersectionPoint = world.w.world.CreateChild(*beam.GetObject(), "Clash");
        // The first number is the scale a clash effect starts with, and the tests below look for
        // this 0.4.
        beam.minMaxIntersectionScale = {0.4f, 1.2f};
    };
    // Narrow beams keep the crossing close to a point, and 6 units of reach are enough for the
    // widest case.
    auto model = [](LightBeamModel& m) {
        Plain(m);
        m.baseWidth = 0.3f;
        m.maxDistance = 6;
    };
    Beam a = MakeBeam(world, "A", {0, 0}, 0, model, setUp);
    // Vector2(1, 1) has length √2, so dividing by it puts B exactly `apart` from A. The beams then
    // cross at (0, apart / √2), equally far from both origins: at 4.5 apart that is 3.18 along
    // each, well within their reach.
    Beam b = MakeBeam(world, "B", Vector2(1, 1) * (apart / std::sqrt(2.0f)), 90, model, setUp);
    return {a, b};
}

// Two crossing beams; the clash effect grows over Play time, faster
// when the origins are close, and explodes once.
TEST(LightBeam, ClashExplodesAfterItsWeightedDelayInPlay) {
    struct Case {
        float apart;
        double seconds;  // from the first crossing frame to the explosion
    };
    // At 1.5 apart the explosion comes in half the time it takes at 3, and at 4.5 it takes no
    // longer than at 3. Closeness shortens the delay, while distance does not stretch it beyond
    // two seconds.
    const Case cases[] = {{1.5f, 1.0}, {3, 2.0}, {4.5f, 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.apart);
        LightBeamWorld world;
        Game(world.w.world, GameState::Play);
        // Only A is watched. B is needed for the crossing and lives on in the world although its
        // Beam value is dropped here.
        Beam a = CrossingBeams(world, c.apart).first;
        int explosions = 0;
        a.beam->onIntersectionExplosion.Add(nullptr, "count", [&] { ++explosions; });
        int frames = 0;
        // The wait for the first crossing is limited to 10 frames, so a clash that does not come
        // fails at the assertion instead of looping forever. These frames are not counted in the
        // delay.
        while (!a.beam->currentIntersectionFX && frames < 10) {
            world.Frames();
            ++frames;
        }
        ASSERT_TRUE(a.beam->currentIntersectionFX) << "the beams cross";
        // Read in the frame the effect appeared, before it had time to grow from its smallest
        // scale.
        EXPECT_NEAR(a.beam->currentIntersectionFX->GetTransform().LocalScale().x, 0.4f, 1e-5);
        int clashFrames = 0;
        // 400 frames of 1/64 second are 6.25 seconds, over three times the longest delay expected.
        while (explosions == 0 && clashFrames < 400) {
            world.Frames();
            ++clashFrames;
        }
        // The loop ends with the first explosion or at its limit. The count is therefore 0 when
        // none came, and above 1 when one frame announced several.
        EXPECT_EQ(explosions, 1);
        // One second is 64 frames and two are 128. Two frames of slack cover the step in which the
        // crossing is found and the one in which the delay runs out.
        EXPECT_NEAR(clashFrames * LightBeamWorld::kFrame, c.seconds, 2 * LightBeamWorld::kFrame);
    }
}

TEST(LightBeam, ClashOutsidePlayStaysWithoutGrowing) {
    LightBeamWorld world;
    Game(world.w.world, GameState::Pause);
    // Both beams are kept this time, since B is switched off later to end the crossing.
    auto [a, b] = CrossingBeams(world, 1.5f);
    int explosions = 0;
    a.beam->onIntersectionExplosion.Add(nullptr, "count", [&] { ++explosions; });
    // In Play, beams this close explode after one second. Three seconds without an explosion show
    // that the delay stands still.
    world.w.StepSeconds(3, LightBeamWorld::kFrame);
    EXPECT_EQ(explosions, 0);
    ASSERT_TRUE(a.beam->currentIntersectionFX);
    SpecialFX* fx = a.beam->currentIntersectionFX.Get();
    EXPECT_NEAR(fx->GetTransform().LocalScale().x, 0.4f, 1e-5);
    // The beam's clash clock has not moved at all, so nothing would be carried over into Play.
    EXPECT_FLOAT_EQ(a.beam->intersectionDuration, 0);

    // Turned away, the crossing stops and so does the effect.
    b.mesh->GetObject()->SetActive(false);
    // B's whole object has been switched off, which leaves A nothing to cross, and A has these two
    // frames to notice it.
    world.Frames(2);
    EXPECT_FALSE(a.beam->currentIntersectionFX);
}

TEST(LightBeam, AModelWithoutEffectEndsTheEffectOnce) {
    LightBeamWorld world;
    // The clash template serves here as an ordinary effect; it only has to be a poolable one that
    // ends through SpecialFX.
    engine::Object* flare = engine::Resources::LoadTemplate("fx/LightBeamClash");
    ASSERT_NE(flare, nullptr);
    // All four models get the effect, so it does not matter which of them the beam reads on
    // enabling.
    Beam b = MakeBeam(world, "Beam", {0, 0}, 0, [&](LightBeamModel& m) {
        Plain(m);
        m.specialFX = flare->GetComponent<Recyclable>();
    });
    SpecialFX* fx = b.beam->currentFX.Get();
    ASSERT_NE(fx, nullptr) << "the model's effect, spawned on enabling";
    EXPECT_EQ(fx->GetObject()->name, flare->name);
    int ends = 0;
    fx->onEnd.Add(nullptr, "count", [&](SpecialFX*) { ++ends; });
    LightBeamModel& model = *b.mesh->currentModel;
    // The event tells the beam to compare the model's effect with the running one. Nothing has
    // changed, so a respawn here would be a fault the player sees as a flicker.
    model.SendEvent();
    EXPECT_EQ(b.beam->currentFX.Get(), fx) << "the same effect stays";
    model.specialFX = nullptr;
    // Sent twice on purpose. The first event ends the running effect, and the second finds none
    // and must not end it again, which the count of 1 checks.
    model.SendEvent();
    model.SendEvent();
    world.Frames();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(b.beam->currentFX);
}

// A monster of the wave with its centre point at `at`.
Entity* Monster(engine::World& world, SpawnGenerator& wave, Vector2 at) {
    engine::Object* o = world.CreateObject("Monster");
    // The centre child below gets no offset of its own, so it lies at `at` together with the
    // monster.
    o->GetTransform().SetLocalPosition({at.x, at.y, 0});
    auto* e = o->AddComponent<Entity>();
    e->centerPoint = world.CreateChild(*o, "Center");
    // The order of this list decides between monsters at equal distance, so the order in which a
    // test calls Monster matters.
    wave.spawnedEntities.emplace_back(e);
    return e;
}

TEST(LightBeam, AimAssistanceTurnsTowardTheLaterOfTwoEquallyNearMonsters) {
    LightBeamWorld world;
    Game(world.w.world, GameState::Play);
    auto* spawns = world.w.world.CreateObject("Spawns")->AddComponent<SpawnManager>();
    auto* wave = world.w.world.CreateObject("Wave")->AddComponent<SpawnGenerator>();
    // The beam looks for its targets in the current generator's spawnedEntities, which the test
    // fills by hand.
    spawns->currentGenerator = wave;
    // The beam points up (angle 0), assistance looks along it (offset 90).
    Beam b = MakeBeam(world, "Beam", {0, 0}, 0, Plain, [](LightBeam& beam) {
        beam.angleOffset = 90;
        // Only monsters within 30 degrees to either side count. Here those at +10 and -20 do, and
        // the one at +40 does not.
        beam.autoAimMaxDelta = 30;
        // The curve is 1 from end to end, so it leaves the strength of the pull unchanged wherever
        // it is read.
        beam.autoAimCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);
    });
    // All three monsters stand on one circle of radius 2. Angles grow counterclockwise from up, so
    // a positive angle means a negative x.
    const float r = 2;
    const Vector2 left{-r * std::sin(10 * engine::kDeg2Rad), r * std::cos(10 * engine::kDeg2Rad)};   // at +10 degrees
    const Vector2 right{r * std::sin(20 * engine::kDeg2Rad), r * std::cos(20 * engine::kDeg2Rad)};   // at -20 degrees
    const Vector2 wide{-r * std::sin(40 * engine::kDeg2Rad), r * std::cos(40 * engine::kDeg2Rad)};  // outside the cone
    Monster(world.w.world, *wave, wide);
    Monster(world.w.world, *wave, left);
    Monster(world.w.world, *wave, right);
    // The user setting reads off in this build: the frame's step is run here.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            world.Frames();
            b.beam->UpdateAutoAim();
        }
    };
    frames(1);
    ASSERT_TRUE(b.beam->autoAim);
    // The monster at -20 wins over the one at +10 although it needs the larger turn: within the
    // cone the distance decides, and on a tie the one listed later.
    EXPECT_NEAR(b.beam->bestAngle, -20, 1e-3) << "the later of the two at the same distance";
    EXPECT_NEAR(b.beam->smallestDistance, r, 1e-4);
    frames(30);
    // The heading is kept in [0, 360), so a turn to the right reads as 345 or the like. Bringing
    // it to -15 lets it be compared with -20.
    const float turned = b.beam->angle > 180 ? b.beam->angle - 360 : b.beam->angle;
    EXPECT_LT(turned, -5) << "pulled toward -20";
    // The small margin is for rounding only. The pull may come up to the monster's direction but
    // not swing past it.
    EXPECT_GT(turned, -20.001f);

    // Outside Play the assistance rests.
    GameManager::Instance()->SetState(GameState::Pause);
    const float held = b.beam->angle;
    // The step is still called by hand for 10 frames, so the unchanged angle comes from the game
    // state and not from a missing call.
    frames(10);
    EXPECT_FLOAT_EQ(b.beam->angle, held);
}

TEST(LightBeam, TemplatesThatWouldDivideByZeroAreRefused) {
    const char* fields[] = {"partsMaxLength", "aimDistance", "autoAimMaxDelta", "explosionTriggerDistance",
                            "delayBeforeIntersectionExplosion", "partsAnimationVariants"};
    engine::test::TestWorld w;
    // The parameter hides the list of names above. Inside the lambda `fields` is the JSON object
    // of values written into the template's only component.
    auto verdict = [&](const nlohmann::json& fields, const char* error) {
        nlohmann::json j = {{"id", 1}, {"name", "Beam"}, {"components", {{{"id", 2}, {"type", "LightBeam"}, {"fields", fields}}}}};
        ExpectTemplateVerdict(w.world, j, "templates/fx/Beam.json", error);
    };
    verdict(nlohmann::json::object(), "");
    for (const char* field : fields) {
        SCOPED_TRACE(field);
        // The expected error names the component type and the field, for example
        // "LightBeam.aimDistance", so a refusal for some other reason does not pass.
        const std::string error = std::string("LightBeam.") + field;
        verdict({{field, 0}}, error.c_str());
    }
    // A negative distance is refused as well as zero.
    verdict({{"aimDistance", -1}}, "LightBeam.aimDistance");
}

TEST(LightBeam, TheShippedBeamCarriesItsTriggerAndDecorations) {
    engine::test::TestWorld w;
    engine::Object* t = engine::Resources::LoadTemplate("fx/LightBeam");
    ASSERT_NE(t, nullptr);
    auto* beam = t->GetComponent<LightBeam>();
    auto* collider = t->GetComponent<LightBeamCollider>();
    ASSERT_TRUE(beam && collider);
    // The beam and its collider must point at the one mesh on their own object. Otherwise the
    // trigger would follow a shape other than the one drawn.
    EXPECT_EQ(beam->mesh.Get(), t->GetComponent<LightBeamMesh>());
    EXPECT_EQ(collider->lightBeamMesh.Get(), beam->mesh.Get());
    ASSERT_TRUE(collider->polygonCollider);
    EXPECT_TRUE(collider->polygonCollider->IsTrigger());
    // The three lists are parallel: one position goes with one left and one right part, so a part
    // added to one list needs its partner in the others.
    EXPECT_EQ(beam->fxLeftParts.size(), beam->fxRightParts.size());
    EXPECT_EQ(beam->partsPositions.size(), beam->fxLeftParts.size());
    for (const auto& part : beam->fxLeftParts) {
        ASSERT_TRUE(part);
        auto* animator = part->GetObject()->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->Controller(), nullptr);
        const auto& parameters = animator->Controller()->parameters;
        // Each left decoration's animator has to know a parameter called "Blend". The check looks
        // it up by name, so its place in the controller does not matter.
        EXPECT_TRUE(std::any_of(parameters.begin(), parameters.end(), [](const auto& p) { return p.name == "Blend"; }));
    }
    EXPECT_EQ(beam->impactsFX.size(), 5u) << "one per ray of the largest model";
    ASSERT_TRUE(beam->intersectionFX);
    EXPECT_NE(beam->intersectionFX->GetObject()->GetComponent<SpecialFX>(), nullptr);
    ASSERT_TRUE(beam->mesh->currentModel->impact);
    const auto& damages = beam->mesh->currentModel->impact->damages;
    ASSERT_FALSE(damages.empty());
    EXPECT_EQ(damages.front().gaugeName, "Darkness");
}

}  // namespace
}  // namespace morvex::test

namespace morvex::test {
namespace {

// The shipped beam cast by Dudoz at a creeper of the arena: the creeper's
// darkness drains through the beam's impact, and turning the beam a little
// (a new outline every frame) keeps the one contact it has.
TEST(LightBeam, AMonsterUnderTheBeamIsDrainedThroughItsImpact) {
    Arena a;
    ASSERT_TRUE(a.Load());
    Entity* creeper = a.SpawnAt(a.creeper, 0);
    Entity* hero = a.SpawnAt(a.dudoz, 1);
    ASSERT_TRUE(creeper && hero);
    auto* darkness = creeper->GetObject()->GetComponent<DarknessManager>();
    ASSERT_NE(darkness, nullptr);
    // Only the direction of the change is tested, because the amount depends on the shipped
    // numbers.
    const float before = darkness->Amount();

    engine::Object* t = engine::Resources::LoadTemplate("fx/LightBeam");
    ASSERT_NE(t, nullptr);
    const Vector3 target = creeper->centerPoint->GetTransform().Position();
    // The beam starts one unit below the creeper's centre and, at heading 0, points straight up
    // through it.
    engine::Object* o = Recycler::Spawn(t->GetComponent<Recyclable>(), target - Vector3(0, 1, 0));
    ASSERT_NE(o, nullptr);
    auto* beam = o->GetComponent<LightBeam>();
    beam->angle = 0;
    // The entity is set on the live beam after the spawn and before the first step, so the beam
    // has its caster by the time the trigger first touches anything.
    beam->SetEntity(hero);
    auto* impact = o->GetComponent<Impact>();
    int enters = 0;
    impact->onHitboxEnter.Add(nullptr, "count", [&](HitBox*) { ++enters; });
    a.StepSeconds(0.25);
    EXPECT_EQ(enters, 1);
    EXPECT_LT(darkness->Amount(), before) << "drained through the impact";
    // The heading flips between 3 degrees to one side and 3 to the other. At one unit this moves
    // the beam by only about 0.05 sideways, so the creeper stays under it the whole time and a
    // second enter could come only from the trigger being rebuilt.
    for (int i = 0; i < 20; ++i) {
        beam->SetAngle(i % 2 == 0 ? 3.0f : -3.0f, 1);
        a.StepSeconds(1.0 / 60);
    }
    EXPECT_EQ(enters, 1) << "the reshaped trigger keeps its contact";
    EXPECT_LT(darkness->Amount(), before);
}

}  // namespace
}  // namespace morvex::test

namespace morvex::test {
namespace {

// Rumble on a console: only the caster's own player, only while a ray hits,
// the motors split by the heading.
TEST(LightBeam, RumbleReachesOnlyTheCastersPlayerWhileSomethingIsHit) {
    struct Case {
        const char* name;
        float heading;
        bool wall, playersEntity;
        GameParameters::Platform platform;
        bool sent;
        float left, right;
    };
    const float a = 0.6f;
    using P = GameParameters::Platform;
    // The last three rows each change one condition of the first: the wall, the owner or the
    // platform. Each of them alone is enough to stop the rumble.
    const Case cases[] = {
        {"up: both motors at half", 0, true, true, P::Console, true, a / 2, a / 2},
        {"right: the right motor", 270, true, true, P::TVOS, true, 0, a},
        {"left: the left motor", 90, true, true, P::Console, true, a, 0},
        {"nothing hit", 0, false, true, P::Console, false, 0, 0},
        {"a monster's beam", 0, true, false, P::Console, false, 0, 0},
        {"a phone", 0, true, true, P::IOS, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LightBeamWorld world;
        engine::World& w = world.w.world;
        w.CreateObject("Parameters")->AddComponent<GameParameters>()->platform = c.platform;
        Game(w, GameState::Play);
        auto* controllers = w.CreateObject("Controllers")->AddComponent<ControllerManager>();
        Entity* caster = w.CreateObject("Caster")->AddComponent<Entity>();
        Entity* other = w.CreateObject("Other")->AddComponent<Entity>();
        auto* roster = w.CreateObject("Players")->AddComponent<PlayerManager>();
        // The beam is always cast by `caster`. When the main player owns `other` instead, the beam
        // is no player's beam and must stay silent.
        roster->mainPlayer->entity = c.playersEntity ? caster : other;
        // One box stands 1.5 units away in each of the three headings used, its near side at 1.3
        // and so inside Plain's reach of 2. The same three boxes serve every case.
        if (c.wall)
            for (Vector2 at : {Vector2(0, 1.5f), Vector2(1.5f, 0), Vector2(-1.5f, 0)}) world.Obstacle(at, {0.4f, 0.4f});
        Beam b = MakeBeam(world, "Beam", {0, 0}, c.heading, [&](LightBeamModel& m) {
            Plain(m);
            m.baseWidth = 0.2f;
            m.rumbleIntensity = a;
        });
        b.beam->SetEntity(caster);
        world.Frames(3);
        const ControllerManager::Rumble* r = controllers->RumbleOf(roster->mainPlayer.Get());
        // In the silent cases the controller manager must hold no entry at all for the player, not
        // one with zero strength. The assertion also makes the dereferences below valid.
        ASSERT_EQ(r != nullptr, c.sent);
        if (!r) continue;
        EXPECT_NEAR(r->leftIntensity, c.left, 1e-4);
        EXPECT_NEAR(r->rightIntensity, c.right, 1e-4);
        EXPECT_FLOAT_EQ(r->fadeOutDuration, 1);
    }
}

}  // namespace
}  // namespace morvex::test
