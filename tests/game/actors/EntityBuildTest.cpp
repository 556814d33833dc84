// A build taken and given back by an entity: gauges by name, the body, the
// animator's controller; then upgrades and the character's replacements.

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/content/ObjectReader.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Body.h"
#include "game/actors/EntityBuild.h"
#include "game/actors/GaugeManager.h"
#include "game/player/Dudoz.h"
#include "game/presentation/SpriteReplacement.h"
#include "game/presentation/SpriteSwitcher.h"
#include "game/progression/UpgradesList.h"
#include "tests/game/actors/SkillWorld.h"
#include "tests/game/actors/UpgradesWorld.h"
#include "tests/support/Sprites.h"

namespace morvex::test {
namespace {

using engine::test::Square;

// Checks what an EntityBuild changes on a live entity when it is applied and what it takes away
// when it is removed. The tests start from a BuildWorld, which supplies one blank build and makes
// entities through Hero; a test fills the build, calls ApplyToEntity or RemoveFromEntity, and
// compares the entity's own components with the build's. The last test reads its build from JSON
// instead. Upgrade effects are followed through the world's call log and its updates counter, so
// what a test expects depends on when it resets them.
GaugeManager* AddGauge(engine::Object* o, const std::string& name, float max) {
    auto* g = o->AddComponent<GaugeManager>();
    g->gaugeName = name;
    g->baseMax = max;
    g->amount = max;
    return g;
}

// The build is created by a member initialiser, which works because the base class, with its world
// and holder, is constructed first.
struct BuildWorld : UpgradesWorld {
    // A build kept the way content keeps templates: inactive.
    EntityBuild* build = world.CreateChild(*holder, "Build")->AddComponent<EntityBuild>();

    // An entity with a "Mana" gauge and a body on its "Sprite" child.
    Entity* Hero(bool withUpgrades) {
        // Live comes last, once the gauge, the body and any upgrades are already on the object.
        Entity* e = Make("Hero", false, "Player");
        // The 5 is the baseline of the gauge checks: it becomes 12 under a build whose Mana gauge
        // says so, and stays 5 under an empty build.
        AddGauge(e->GetObject(), "Mana", 5);
        engine::Object* sprite = world.CreateChild(*e->GetObject(), "Sprite");
        sprite->AddComponent<engine::SpriteRenderer>()->sprite = Square();
        sprite->AddComponent<Body>()->entity = e;
        if (withUpgrades) AddUpgrades(e);
        return Live(e);
    }
};

TEST(EntityBuild, ApplyingCopiesGaugesByNameTheBodyAndTheController) {
    BuildWorld w;
    Entity* e = w.Hero(false);
    engine::Object* from = w.build->GetObject();
    GaugeManager* mana = AddGauge(from, "Mana", 12);
    mana->baseRecoveryRate = 2;
    AddGauge(from, "Stamina", 3);  // the entity has none: skipped
    Body* body = w.world.CreateChild(*from, "Sprite")->AddComponent<Body>();
    body->staticSprite = Square();
    // Index 1 is the Stamina gauge, because components are listed here in the order they were
    // added; adding another gauge to the build before it would shift the index.
    w.build->gauges = {mana, from->GetComponents<GaugeManager>()[1]};
    w.build->body = body;
    w.build->animationController.value = EntityController();
    // The entity is moved to a different controller first; otherwise an entity already on
    // EntityController would pass the last check even if applying copied nothing.
    auto other = engine::AnimatorController::FromJson(
        nlohmann::json::parse(R"({"name": "Other", "layers": [{"name": "Base Layer", "default": "Idle", "states": [{"name": "Idle", "length": 1}]}]})"),
        "Other");
    e->animator()->SetController(other);

    w.build->ApplyToEntity(e);
    EXPECT_EQ(e->GetGauge("Mana")->baseMax, 12);
    EXPECT_EQ(e->GetGauge("Mana")->baseRecoveryRate, 2);
    EXPECT_EQ(e->GetGauge("Stamina"), nullptr);
    EXPECT_EQ(e->health->baseMax, 1) << "a gauge the build does not name";
    EXPECT_EQ(e->body()->staticSprite, body->staticSprite);
    EXPECT_EQ(e->animator()->Controller(), EntityController().get());
}

TEST(EntityBuild, ApplyingAnEmptyBuildChangesNothing) {
    BuildWorld w;
    Entity* e = w.Hero(false);
    auto controller = e->animator()->Controller();
    w.build->ApplyToEntity(e);
    EXPECT_EQ(e->GetGauge("Mana")->baseMax, 5);
    // Hero gives the body no static sprite, so null here means the build without a body wrote
    // nothing over it.
    EXPECT_EQ(e->body()->staticSprite, nullptr);
    EXPECT_EQ(e->animator()->Controller(), controller);
}

// Settings are matched by skill type: the build holds a ProbeSkill, so the entity's ProbeSkill
// takes them, while the plain Skill is touched only through resetBuild.
TEST(EntityBuild, SkillsOfTheBuildsTypesTakeItsSettingsAndStopWithIt) {
    BuildWorld w;
    engine::RegisterType<ProbeSkill>("SkillTest.ProbeSkill");
    Entity* e = w.Hero(false);
    auto* probe = e->GetObject()->AddComponent<ProbeSkill>();
    probe->coolDown = 0;
    auto* plain = e->GetObject()->AddComponent<Skill>();
    auto* from = w.build->GetObject()->AddComponent<ProbeSkill>();
    from->coolDown = 7;
    from->delay = 0.5f;
    w.build->skills = {from};

    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset build" : "plain build");
        // Both passes start from the same state, plain on and probe off, so the probe's change to
        // enabled, and the plain skill's to disabled under reset, must come from the apply in that
        // pass.
        plain->SetEnabled(true);
        probe->SetEnabled(false);
        w.build->resetBuild = reset;
        w.build->ApplyToEntity(e);
        EXPECT_TRUE(probe->IsEnabled()) << "takes the build skill's enabled state";
        EXPECT_FLOAT_EQ(probe->coolDown, 7);
        EXPECT_FLOAT_EQ(probe->delay, 0.5f);
        EXPECT_EQ(plain->IsEnabled(), !reset) << "a reset build turns the other skills off";
    }

    ASSERT_TRUE(probe->Perform(true));
    // The reset pass ran last and left this skill disabled, so it is enabled again before it
    // performs.
    plain->SetEnabled(true);
    ASSERT_TRUE(plain->Perform(true));
    w.build->RemoveFromEntity(e);
    EXPECT_FALSE(probe->isPerforming()) << "the build's skill type stops";
    EXPECT_TRUE(plain->isPerforming()) << "other skills go on";
}

TEST(EntityBuild, RemovingClearsTheUpgradesThenRemovesTheBuildsAndTheReplacements) {
    struct Case {
        const char* name;
        bool withUpgrades;
        CallLog log;
        int updates;
    };
    // The log covers the whole case, so it holds the applies from the two Adds and then the
    // unapplies from the removal. The updates count starts after the Adds: the build lists b and
    // c, giving 2, although c was never added, and a is unapplied although the build does not list
    // it.
    const Case kCases[] = {
        {"with upgrades", true, {"apply a", "apply b", "unapply a", "unapply b"}, 2},
        {"without upgrades", false, {}, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        BuildWorld w;
        Entity* e = w.Hero(c.withUpgrades);
        // Null in the case without upgrades, where the removal must still put the sprite back.
        if (EntityUpgrades* u = e->upgrades.Get()) {
            u->Add(&w.a, 0);
            u->Add(&w.b, 0);
        }
        // Drops the updates caused by the Adds, so that only those of the removal are counted.
        w.updates = 0;
        w.build->upgrades = {&w.b, &w.c};
        // The character's body shows an outfit.
        auto* renderer = e->GetObject()->Find("Sprite")->GetComponent<engine::SpriteRenderer>();
        // Kept before the outfit goes on, since the renderer's sprite is overwritten by
        // SetReplacements.
        auto own = renderer->sprite;
        auto* outfit = w.world.CreateObject("Outfit")->AddComponent<SpriteReplacement>();
        // Sprites and replacements pair up by index: the body's own sprite at 0 is shown as the
        // new square at 0.
        outfit->sprites = {own};
        outfit->replacements = {Square()};
        auto* switcher = renderer->GetObject()->AddComponent<SpriteSwitcher>();
        auto* character = e->GetObject()->AddComponent<Dudoz>();
        character->bodySwitcher = {switcher};
        character->SetReplacements(outfit, nullptr);
        // Proves the outfit is really showing; without it the final sprite check could pass with
        // nothing ever replaced.
        ASSERT_EQ(renderer->sprite, outfit->replacements[0]);

        w.build->RemoveFromEntity(e);
        EXPECT_EQ(w.log, c.log);
        EXPECT_EQ(w.updates, c.updates) << "one per upgrade of the build";
        if (EntityUpgrades* u = e->upgrades.Get()) EXPECT_TRUE(u->GetActiveUpgrades().empty() && !u->Contains(&w.a));
        EXPECT_EQ(character->spriteReplacement.Get(), nullptr);
        EXPECT_EQ(renderer->sprite, own) << "back to its own sprite";
    }
}

TEST(EntityBuild, TheItemsAnAuthoredBuildNamesByIdAreRemovedWithIt) {
    BuildWorld w;
    Entity* e = w.Hero(true);
    auto item = std::make_shared<LoggedUpgrade<>>("outfit", w.log);
    item->id = 430002;
    // The build names its upgrades by number only, so the item has to be in the list for 430002 to
    // lead to it.
    UpgradesList::Add(item);
    e->upgrades->Add(item.get(), 0);
    e->upgrades->Add(&w.a, 0);
    engine::ObjectReader reader(w.world, "templates/test/Build.json");
    engine::Object* o = reader.Read(nlohmann::json::parse(R"({"id": 1, "name": "AuthoredBuild",
        "components": [{"id": 2, "type": "EntityBuild", "fields": {"upgrades": [430002, 999999]}}]})"),
                                    w.world.ActiveScene());
    // Loading succeeds even though 999999 belongs to no item; the unknown id is kept in
    // upgradesIds and passed over only at removal.
    ASSERT_TRUE(reader.Finish());
    auto* build = o->GetComponent<EntityBuild>();
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(build->upgradesIds, (std::vector<int>{430002, 999999}));
    w.log.clear();
    // Two ids are named but one resolves, so the count from here should reach 1, not 2.
    w.updates = 0;
    build->RemoveFromEntity(e);
    EXPECT_FALSE(e->upgrades->Contains(item.get()));
    EXPECT_EQ(w.updates, 1) << "the unknown id is skipped";
}

}  // namespace
}  // namespace morvex::test
