// Candle smoke switch: lit candles go out a second after it is enabled and
// come back when it is disabled; unlit ones are left alone.

#include <gtest/gtest.h>

#include "game/presentation/DisableCandleSmooke.h"
#include "tests/game/presentation/FXTestWorld.h"

namespace morvex::test {
namespace {

TEST(DisableCandleSmookeTest, PutsOutTheLitCandlesAndRelightsThem) {
    FXTestWorld fx;
    engine::Object* lit = fx.w.world.CreateObject("Candle A");
    lit->tag = "Candle";
    engine::Object* unlit = fx.w.world.CreateObject("Candle B");
    unlit->tag = "Candle";
    unlit->SetActive(false);
    engine::Object* other = fx.w.world.CreateObject("Torch");
    auto* smoke = fx.w.world.CreateObject("Smoke")->AddComponent<DisableCandleSmooke>();
    fx.w.StepSeconds(0.9);
    EXPECT_TRUE(lit->ActiveSelf());
    fx.w.StepSeconds(0.2);
    EXPECT_FALSE(lit->ActiveSelf());
    EXPECT_TRUE(other->ActiveSelf());
    fx.w.StepSeconds(1);
    smoke->SetEnabled(false);
    EXPECT_TRUE(lit->ActiveSelf());
    EXPECT_FALSE(unlit->ActiveSelf());
}

}  // namespace
}  // namespace morvex::test
