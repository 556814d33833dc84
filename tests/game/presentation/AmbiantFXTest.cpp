// Ambiance zones: which effect centres a zone holds, and which of
// overlapping zones an effect takes.

#include <gtest/gtest.h>

#include "game/presentation/AmbiantFX.h"
#include "tests/game/presentation/FXTestWorld.h"

namespace morvex::test {
namespace {

// A sprite effect without a renderer: its world rectangle is the point it stands on.
SpriteFX* EffectAt(FXTestWorld& fx, engine::Vector2 p) {
    engine::Object* o = fx.w.world.CreateObject("Probe");
    o->GetTransform().SetLocalPosition({p.x, p.y, 0});
    return o->AddComponent<SpriteFX>();
}

TEST(AmbiantFXTest, ZoneEdges) {
    FXTestWorld fx;
    AmbiantFX* zone = fx.MakeZone("Zone", {10, 0, 0}, engine::Rect(5, 5, 2, 4), {1, 0, 0, 1}, 0.5f);
    const engine::Rect area = zone->GetWorldArea();
    EXPECT_FLOAT_EQ(area.x, 9);
    EXPECT_FLOAT_EQ(area.y, -2);
    struct Case {
        const char* name;
        engine::Vector2 point;
        bool inside;
    };
    constexpr Case kCases[] = {
        {"low corner", {9, -2}, true},       {"centre", {10, 0}, true},         {"just below the high x", {10.99f, 1.99f}, true},
        {"high x edge", {11, 0}, false},     {"high y edge", {10, 2}, false},   {"left of the low x", {8.99f, 0}, false},
        {"below the low y", {10, -2.01f}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SpriteFX* probe = EffectAt(fx, c.point);
        EXPECT_EQ(zone->Contains(*probe), c.inside);
        EXPECT_EQ(AmbiantFX::GetAmbiant(*probe), c.inside ? zone : nullptr);
    }
}

TEST(AmbiantFXTest, TheZoneEnabledFirstWinsWhereZonesOverlap) {
    FXTestWorld fx;
    AmbiantFX* first = fx.MakeZone("First", {0, 0, 0}, engine::Rect(0, 0, 4, 4), {1, 0, 0, 1}, 0);
    AmbiantFX* second = fx.MakeZone("Second", {1, 0, 0}, engine::Rect(0, 0, 4, 4), {0, 1, 0, 1}, 0);
    SpriteFX* both = EffectAt(fx, {0.5f, 0});
    SpriteFX* onlySecond = EffectAt(fx, {2.5f, 0});
    EXPECT_EQ(AmbiantFX::GetAmbiant(*both), first);
    EXPECT_EQ(AmbiantFX::GetAmbiant(*onlySecond), second);
    first->SetEnabled(false);
    EXPECT_EQ(AmbiantFX::GetAmbiant(*both), second);
    first->SetEnabled(true);  // now enabled after the second one
    EXPECT_EQ(AmbiantFX::GetAmbiant(*both), second);
}

TEST(AmbiantFXTest, AZoneAnnouncesItsChangesOnce) {
    FXTestWorld fx;
    AmbiantFX* zone = fx.MakeZone("Zone", {3, 0, 0}, engine::Rect(0, 0, 2, 2), {0, 0, 1, 1}, 1);
    fx.MakeManager();  // after the zone, so the zone's frame step runs first
    int announcements = 0;
    AmbiantFX::onUpdate.Add(nullptr, "count", [&] { ++announcements; });
    fx.Frames(2);  // enabled and placed away from the origin: one announcement
    EXPECT_EQ(announcements, 1);
    fx.Frames(2);
    EXPECT_EQ(announcements, 1);
    zone->fill = 0.25f;
    zone->area.width = 3;
    fx.Frames(2);
    EXPECT_EQ(announcements, 2);
}

}  // namespace
}  // namespace morvex::test
