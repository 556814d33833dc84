// The flight test level, headless on the shipped game, played by its
// committed input script: the keyboard flies the character, the mouse holds
// the beam and aims it, a pad flies it with the left
// stick; the camera rig follows; two runs end on the same state.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "game/actors/Entity.h"
#include "game/ai/NavMover.h"
#include "game/input/JoystickHandler.h"
#include "game/player/FlyingBlinkSkill.h"
#include "game/player/FlyingSkill.h"
#include "game/player/LightBeam.h"
#include "game/player/LightBeamSkill.h"
#include "game/player/PlayerControls.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/LevelCamera.h"
#include "tests/game/player/flight/FlightLevel.h"

namespace morvex::test {
namespace {

engine::Vector3 Where(Entity* e) { return e->GetTransform().Position(); }

TEST(FlightLevel, TheCharacterFliesInTheAirWorldWithItsFlightAndBlinkBound) {
    FlightLevel level;
    ASSERT_EQ(level.manager->state(), GameState::Play);
    ASSERT_EQ(level.manager->currentWorld.Get(), level.air);
    Entity* e = level.Character();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->mover->FreeMovement()) << "an Air world flies its players";
    PlayerControls* controls = level.manager->mechanics.Get();
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->GetPlayer(), level.main);
    EXPECT_EQ(level.main->controls.Get(), controls);
    EXPECT_EQ(controls->flyingSkill.Get(), e->GetObject()->GetComponent<FlyingSkill>());
    EXPECT_EQ(controls->actionSkill.Get(), e->GetObject()->GetComponent<FlyingBlinkSkill>()) << "the blink in flight replaces the ground blink";
    EXPECT_NE(dynamic_cast<LightBeamSkill*>(controls->primarySkill.Get()), nullptr);
    EXPECT_TRUE(controls->movement->controlEnabled());
}

// What the script leaves behind, phase by phase.
struct Flight {
    engine::Vector3 start, afterKeys, afterMouse, afterPad;
    engine::Vector3 rigStart, rigAfterKeys;
    float maxVelocity = 0;
    bool beamHeld = false, beamBackInPool = false;
    int beamsMade = 0;
    uint64_t hash = 0;
};

Flight PlayTheScript() {
    FlightLevel level;
    Flight f;
    Entity* e = level.Character();
    EXPECT_NE(e, nullptr);
    if (!e) return f;
    f.maxVelocity = e->GetObject()->GetComponent<FlyingSkill>()->MaxVelocity();
    auto* beamSkill = e->GetObject()->GetComponent<LightBeamSkill>();
    beamSkill->onLightbeamGenerated.Add(nullptr, "t", [&f](LightBeam*) { ++f.beamsMade; });
    LevelCamera* rig = CameraManager::Instance()->gameCamera.Get();
    EXPECT_NE(rig, nullptr);
    if (!rig) return f;
    f.start = Where(e);
    f.rigStart = rig->localPosition;
    EXPECT_GT(level.Play("FlightScript.json"), 0);
    level.game.Step(70);  // D held from frame 5 to 65
    f.afterKeys = Where(e);
    f.rigAfterKeys = rig->localPosition;
    level.game.Step(50);  // the left button held from frame 92, the pointer to the right
    LightBeam* beam = beamSkill->CurrentBeam();
    f.beamHeld = beam != nullptr;
    level.game.Step(40);  // released at 152
    f.beamBackInPool = beamSkill->CurrentBeam() == nullptr && beam && !beam->GetObject()->ActiveInHierarchy();
    f.afterMouse = Where(e);
    level.game.Step(100);  // the pad's left stick up from frame 180 to 240
    f.afterPad = Where(e);
    for (float v : {f.afterKeys.x, f.afterMouse.x, f.afterPad.x, f.afterPad.y, f.rigAfterKeys.x, f.rigAfterKeys.y}) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        f.hash = f.hash * 1000003u ^ bits;
    }
    return f;
}

TEST(FlightLevel, TheScriptFliesFiresAndFliesAgainTheSameWayTwice) {
    const Flight f = PlayTheScript();
    // The keys: a second at full stick to the right, then the drag's glide.
    const float flown = f.afterKeys.x - f.start.x;
    EXPECT_GT(flown, 0.8f * f.maxVelocity);
    EXPECT_LT(flown, f.maxVelocity * 65 / 60.0f);
    EXPECT_LT(std::fabs(f.afterKeys.y - f.start.y), 0.5f);
    // The camera rig follows the flyer.
    EXPECT_GT(f.rigAfterKeys.x - f.rigStart.x, 0.5f);
    // The mouse: one beam, pooled again at the release.
    EXPECT_TRUE(f.beamHeld);
    EXPECT_EQ(f.beamsMade, 1);
    EXPECT_TRUE(f.beamBackInPool);
    // The pad: its left stick flies the character up (the flying layout).
    const float climbed = f.afterPad.y - f.afterMouse.y;
    EXPECT_GT(climbed, 0.8f * f.maxVelocity);
    EXPECT_LT(climbed, f.maxVelocity * 100 / 60.0f);

    EXPECT_EQ(PlayTheScript().hash, f.hash) << "the same script ends on the same state";
}

}  // namespace
}  // namespace morvex::test
