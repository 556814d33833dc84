// The shipped light spells: the character carries each spell's skill off and
// Unactive until a spell item turns it on, each skill's template loads with
// the parts its code drives, and the shipped explosion, turned on, spends the
// full mana gauge and bursts around the character.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/CircleCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "game/actors/Impact.h"
#include "game/player/LightExplosionSkill.h"
#include "game/player/LightSphereSkill.h"
#include "game/player/LightZoneSkill.h"
#include "game/player/LightningStrike.h"
#include "game/player/LightningStrikeSkill.h"
#include "game/player/MagicalExplosion.h"
#include "game/presentation/LightFX.h"
#include "game/progression/SkillActivationImprovement.h"
#include "tests/game/actors/ArenaWorld.h"

namespace morvex::test {
namespace {

// Finds a skill on the entity's object by its class. The result is null when the character lacks
// it, which the tests assert before using it.
template <class S>
S* SkillOf(Entity* e) {
    return e->GetObject()->GetComponent<S>();
}

TEST(LightSpellsContent, TheCharacterCarriesEachSpellOffWithItsTemplate) {
    Arena a;
    ASSERT_TRUE(a.Load());
    Entity* hero = a.SpawnAt(a.dudoz, 1);
    ASSERT_NE(hero, nullptr);
    struct Case {
        const char* name;
        Skill* skill;
        // Given the skill's first prefab, it tells whether the parts the spell's code reaches for
        // are there.
        std::function<bool(engine::Object*)> templateFits;
    };
    const Case cases[] = {
        {"explosion", SkillOf<LightExplosionSkill>(hero),
         [](engine::Object* t) {
             // The circle must sit on a child and not on the root, so that it can be switched off
             // while the mesh and the light go on.
             auto* x = t->GetComponent<MagicalExplosion>();
             return x && x->meshRenderer && x->collider && x->light && x->impact && x->soundEffect && x->colors.size() == 3 &&
                    x->meshRenderer->GetMaterial()->GetShader()->Name() == "Morvex/MagicalExplosion" &&
                    x->collider->GetObject() != t;
         }},
        {"sphere", SkillOf<LightSphereSkill>(hero),
         [](engine::Object* t) {
             // Without an enemy tag the impact would have nobody named to hurt.
             auto* s = t->GetComponent<LightSphere>();
             return s && s->impact && !s->impact->enemiesTags.empty();
         }},
        {"zone", SkillOf<LightZoneSkill>(hero), [](engine::Object* t) { return t->GetComponent<LightZone>() != nullptr; }},
        {"lightning", SkillOf<LightningStrikeSkill>(hero),
         [](engine::Object* t) {
             auto* s = t->GetComponent<LightningStrike>();
             return s && s->impact;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.skill, nullptr);
        EXPECT_FALSE(c.skill->IsEnabled());
        EXPECT_EQ(c.skill->type, Skill::Type::Unactive);
        ASSERT_FALSE(c.skill->resources.empty());
        EXPECT_NE(c.skill->resources[0].gauge.Get(), nullptr) << "bound to a gauge of the character";
        // This assertion comes before the check of the template, whose predicates dereference the
        // prefab at once.
        ASSERT_NE(c.skill->GetPrefab(0), nullptr);
        EXPECT_TRUE(c.templateFits(c.skill->GetPrefab(0)));
    }
    // The explosion's cost is named by a special constant, not by a number, and this makes it take
    // the whole gauge.
    EXPECT_EQ(SkillOf<LightExplosionSkill>(hero)->resources[0].name, LightExplosionSkill::kAllMana);
}

TEST(LightSpellsContent, TheShippedExplosionSpendsTheFullGaugeAndBurstsAroundTheCharacter) {
    Arena a;
    ASSERT_TRUE(a.Load());
    Entity* hero = a.SpawnAt(a.dudoz, 1);
    ASSERT_NE(hero, nullptr);
    // The skill is turned on in the way a spell item does it: by class name through the
    // improvement, not by setting its flags.
    SkillActivationImprovement activation;
    activation.skillReference = "LightExplosionSkill";
    activation.ApplyToEntity(nullptr, hero, {});
    auto* skill = SkillOf<LightExplosionSkill>(hero);
    ASSERT_TRUE(skill->IsEnabled());
    a.StepSeconds(1.1);  // past the cooldown from the start
    GaugeManager* mana = hero->GetGauge("Mana");
    // One point below the maximum must be refused, whatever size the shipped gauge has.
    mana->SetAmount(mana->Max() - 1);
    EXPECT_FALSE(skill->Perform(false)) << "one point short";
    mana->SetAmount(mana->Max());
    ASSERT_TRUE(skill->Perform(false));
    EXPECT_FLOAT_EQ(mana->Amount(), 0);
    MagicalExplosion* live = nullptr;
    // The search can also return pooled explosions at rest, so only one that is active in the
    // scene counts as the cast.
    for (MagicalExplosion* x : a.world.FindObjectsOfType<MagicalExplosion>())
        if (x->GetObject()->ActiveInHierarchy()) live = x;
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->impact->sender.Get(), hero);
    a.StepSeconds(0.3);
    // By now the circle has visibly grown and the light is on. The shipped sizes are not fixed
    // here.
    EXPECT_GT(live->collider->Radius(), 0.1f);
    EXPECT_GT(live->light->intensity, 0);
    // 1.5 seconds after the cast the animation is over and the object has been recycled.
    a.StepSeconds(1.2);
    EXPECT_FALSE(live->GetObject()->ActiveInHierarchy()) << "back in the pool";
}

}  // namespace
}  // namespace morvex::test
