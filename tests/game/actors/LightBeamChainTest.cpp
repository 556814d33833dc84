// A chain of drained monsters ends once its sender's light beam stops (or at
// once in direct mode): the sender kills them, nearest first.

#include <gtest/gtest.h>

#include "game/player/ChainManager.h"
#include "game/player/LightBeamSkill.h"
#include "tests/game/actors/SkillWorld.h"

namespace morvex::test {
namespace {

// Chains two monsters to a sender and checks whether the second link ends the chain, depending on
// the chain mode and the sender's beam. The first link is forced to stay, so the decision always
// falls on the second ChainEntity call. Where the chain ends, the kills are then followed over
// time.
TEST(LightBeamChain, EndsWhenTheBeamIsNotPerformingOrInDirectMode) {
    // None means the sender has no beam skill at all, which keeps the chain, whereas Idle is a
    // beam that is not performing, which ends it.
    enum class Beam { None, Idle, Performing };
    struct Case {
        const char* name;
        ChainManager::Mode mode;
        Beam beam;
        bool ends;
    };
    const Case cases[] = {
        {"no beam, lock-on", ChainManager::Mode::lockOn, Beam::None, false},
        {"beam performing", ChainManager::Mode::lockOn, Beam::Performing, false},
        {"beam idle", ChainManager::Mode::lockOn, Beam::Idle, true},
        {"direct mode", ChainManager::Mode::direct, Beam::Performing, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillWorld w;
        auto* chains = w.world.CreateObject("Chains")->AddComponent<ChainManager>();
        chains->mode = c.mode;
        Entity* sender = nullptr;
        if (c.beam == Beam::None) {
            sender = w.Spawned("Dudoz", "Player");
        } else {
            auto* beam = w.Make<LightBeamSkill>(10, [](LightBeamSkill& s) {
                s.coolDown = 0;
                s.maxDuration = 0;
            });
            EXPECT_EQ(beam->skillName, LightBeamSkill::kSkillName);
            sender = w.entity;
            if (c.beam == Beam::Performing) ASSERT_TRUE(beam->Perform(false));
        }
        // The far monster is linked first, so a kill order that followed the linking instead of
        // the distance would show.
        Entity* far = w.Spawned("Far");
        far->GetTransform().SetPosition({5, 0, 0});
        Entity* near = w.Spawned("Near");
        near->GetTransform().SetPosition({1, 0, 0});
        int ends = 0, length = 0;
        chains->onEndChain.Add(nullptr, "count", [&](Entity* s, int n) {
            EXPECT_EQ(s, sender);
            ++ends;
            length = n;
        });
        chains->ChainEntity(sender, far, true, true);
        EXPECT_EQ(ends, 0) << "kept by force";
        chains->ChainEntity(sender, near);
        EXPECT_EQ(ends, c.ends ? 1 : 0);
        if (!c.ends) continue;
        EXPECT_EQ(length, 2);
        EXPECT_EQ(near->killer.Get(), sender) << "the nearest at once";
        EXPECT_EQ(far->killer.Get(), nullptr);
        // For two links the delay is min(1, 0.2) / 2 = 0.1 s; one extra frame of 1/64 s carries
        // the clock past it.
        w.StepSeconds(0.1 + 1.0 / 64);  // min(1, 0.1 x 2) / 2 seconds later
        EXPECT_EQ(far->killer.Get(), sender);
    }
}

}  // namespace
}  // namespace morvex::test
