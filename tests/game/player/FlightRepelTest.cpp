// The repel in the flight test level, headless on the shipped game: while the
// mouse holds the beam, Q (or, in the second script, the pad's top button)
// performs the character's repel: a repel object at the character, the beam
// stopped, and the object back in its pool afterwards.

#include <gtest/gtest.h>

#include "game/actors/Entity.h"
#include "game/player/LightBeam.h"
#include "game/player/LightBeamSkill.h"
#include "game/player/LightRepel.h"
#include "game/player/PlayerControls.h"
#include "game/player/RepelSkill.h"
#include "tests/game/player/flight/FlightLevel.h"

namespace morvex::test {
namespace {

TEST(FlightLevel, TheSpecialButtonRepelsWhileTheBeamIsHeld) {
    for (const char* script : {"FlightRepelScript.json", "FlightRepelPadScript.json"}) {
        SCOPED_TRACE(script);
        FlightLevel level;
        Entity* e = level.Character();
        ASSERT_NE(e, nullptr);
        auto* repelSkill = e->GetObject()->GetComponent<RepelSkill>();
        auto* beamSkill = e->GetObject()->GetComponent<LightBeamSkill>();
        ASSERT_NE(repelSkill, nullptr);
        ASSERT_NE(beamSkill, nullptr);
        PlayerControls* controls = level.manager->mechanics.Get();
        ASSERT_NE(controls, nullptr);
        EXPECT_EQ(controls->specialSkill.Get(), repelSkill) << "the repel is the Special skill";
        int repels = 0;
        repelSkill->onStartEvent.Add(nullptr, "t", [&](Skill*) { ++repels; });
        EXPECT_GT(level.Play(script), 0);
        level.game.Step(30);
        ASSERT_NE(beamSkill->CurrentBeam(), nullptr) << "the beam is held";
        level.game.Step(15);  // the press at frame 40
        EXPECT_EQ(repels, 1);
        LightRepel* repel = repelSkill->repel.Get();
        ASSERT_NE(repel, nullptr);
        EXPECT_TRUE(repel->GetObject()->ActiveInHierarchy());
        const engine::Vector3 at = repel->GetTransform().Position();
        const engine::Vector3 centre = e->CenterPoint()->GetTransform().Position();
        EXPECT_NEAR(at.x, centre.x, 1e-3);
        EXPECT_NEAR(at.y, centre.y, 1e-3);
        EXPECT_FALSE(beamSkill->isPerforming()) << "the repel stopped the beam";
        EXPECT_EQ(beamSkill->CurrentBeam(), nullptr);
        level.game.Step(90);
        EXPECT_FALSE(repel->GetObject()->ActiveInHierarchy()) << "back in the pool";
        EXPECT_EQ(repelSkill->repel.Get(), nullptr);
        EXPECT_FALSE(repelSkill->isPerforming());
    }
}

}  // namespace
}  // namespace morvex::test
