// The player's light spells on the manual clock: the light explosion (all
// the mana, its growing circle, its light and colours), the lightning strike
// (taps, slowed time, a monster's strike), the light sphere's mark and the
// light zone's cast.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/actors/DarknessManager.h"
#include "game/base/Recyclable.h"
#include "game/input/SecondaryButtonHandler.h"
#include "game/input/TouchInput.h"
#include "game/player/LightBeamSkill.h"
#include "game/player/LightExplosionSkill.h"
#include "game/player/LightSphereSkill.h"
#include "game/player/LightZoneSkill.h"
#include "game/player/LightningStrike.h"
#include "game/player/LightningStrikeSkill.h"
#include "game/player/MagicalExplosion.h"
#include "game/player/Player.h"
#include "game/player/PlayerControls.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/LightFX.h"
#include "game/story/CutsceneManager.h"
#include "game/progression/BuildUpgrades.h"
#include "game/progression/SkillActivationImprovement.h"
#include "game/core/ProfileData.h"
#include "tests/game/actors/DamageWorld.h"
#include "tests/game/actors/SkillWorld.h"
#include "tests/support/TemplateRead.h"

namespace morvex::test {
namespace {

// The hero (a player's entity, with 5 mana) among monsters, a folder of
// inactive templates, and the roster that owns the hero.
struct SpellWorld : DamageWorld {
    // These initializers run in the order of declaration, after DamageWorld has made the hero and
    // the game. Controls() reads `roster`, so it must stay below it, and the derived worlds build
    // their templates under `holder`.
    engine::Object* holder = Folder();
    GaugeManager* mana = ManaOf(hero, 5);
    PlayerManager* roster = Roster();
    TouchInput* touches = Touches();
    PlayerControls* controls = Controls();
    SkillEvents events;  // of the world's skill

    // Returns a value only so that a derived world can call it from a member initializer, placed
    // after its skill.
    bool Follow(Skill* s) {
        events.Follow(s);
        return true;
    }

    engine::Object* Folder() {
        engine::Object* o = world.CreateObject("(templates)");
        // With the folder inactive no template below it is active in the hierarchy. Templates
        // therefore neither run nor get counted by Live().
        o->SetActive(false);
        return o;
    }
    static GaugeManager* ManaOf(Entity* e, float max) {
        auto* g = e->GetObject()->AddComponent<GaugeManager>();
        g->gaugeName = "Mana";
        // The gauge starts full, at its maximum.
        SetGauge(g, max, max);
        return g;
    }
    PlayerManager* Roster() {
        engine::Object* o = world.CreateObject("Players");
        // The roster is kept inactive until its list and main player are filled, so that it does
        // not wake up without a player.
        o->SetActive(false);
        auto* r = o->AddComponent<PlayerManager>();
        auto* p = world.CreateChild(*o, "Player1")->AddComponent<Player>();
        r->players.emplace_back(p);
        r->mainPlayer = p;
        o->SetActive(true);
        p->entity = hero;
        p->data = std::make_shared<ProfileData>();
        return r;
    }
    TouchInput* Touches() {
        auto* t = world.CreateObject("GUI touches")->AddComponent<TouchInput>();
        // The game reads touches through guiInput, so a touch sent to this object reaches a spell
        // like a real one.
        game->guiInput = t;
        return t;
    }
    PlayerControls* Controls() {
        engine::Object* o = world.CreateObject("Controls");
        auto* c = o->AddComponent<PlayerControls>();
        auto* button = world.CreateChild(*o, "Special")->AddComponent<SecondaryButtonHandler>();
        button->Enable();
        c->special = button;
        // Player and controls refer to each other, and both links are needed: a skill gets from
        // the hero's player to the controls, and LaunchSpell from the controls to the hero.
        roster->mainPlayer->controls = c;
        c->player = roster->mainPlayer;
        return c;
    }
    // A spell item whose level turns on the skill of that class.
    static std::shared_ptr<SpellUpgrade> SpellOf(const char* skillClass, int id) {
        auto spell = std::make_shared<SpellUpgrade>();
        spell->id = id;
        auto activation = std::make_shared<SkillActivationImprovement>();
        activation->skillReference = skillClass;
        // One improvement stands for one level, holding only the activation.
        spell->improvements.resize(1);
        spell->improvements[0].variables = {activation};
        return spell;
    }
    // A skill of the hero, set up and bound to its gauges.
    template <class S>
    S* Give(Entity* e, const std::function<void(S&)>& setup) {
        S* s = e->GetObject()->AddComponent<S>();
        // Without a cooldown a test can cast in its first frame and again right after.
        s->coolDown = 0;
        setup(*s);
        // Must follow `setup`, which fills in the resources. Bound earlier, they would not be
        // there yet to be tied to the entity's gauges.
        s->InitResources();
        return s;
    }
    // A pooled template: its root with `setup`'s parts, back to the pool
    // after `life` seconds of real time when above 0.
    Recyclable* Pooled(const std::string& name, float life = 0) {
        engine::Object* o = world.CreateChild(*holder, name);
        auto* pooled = o->AddComponent<Recyclable>();
        // A small pool is enough here. A test that needs more at once simply lets it grow.
        pooled->recyclerBinInstancesToPreallocate = 1;
        pooled->dispawnAfterDelay = life > 0;
        pooled->dispawnDelay = life;
        return pooled;
    }
    // A trigger circle child with an impact of `amount` on the darkness.
    Impact* Area(engine::Object* parent, float radius) {
        engine::Object* o = world.CreateChild(*parent, "Area");
        // The kinematic body lets the trigger be moved and resized without being pushed or pulled
        // by the physics.
        o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
        auto* c = o->AddComponent<engine::CircleCollider2D>();
        c->SetTrigger(true);
        c->SetRadius(radius);
        auto* i = o->AddComponent<Impact>();
        // The code takes one point from the Health gauge, so a single hit brings a monster from 10
        // to 9.
        i->damages = {Damage("Light", "Health", -1)};
        return i;
    }
    template <class T>
    std::vector<T*> Live() {
        // The search also returns the templates and the pooled objects at rest. The filter leaves
        // those that are in play.
        std::vector<T*> out;
        for (T* x : world.FindObjectsOfType<T>())
            if (x->GetObject()->ActiveInHierarchy()) out.push_back(x);
        return out;
    }
};

// ---------------------------------------------------------------------------
// light explosion

struct ExplosionWorld : SpellWorld {
    // Declared before the skill, because the skill's setup lambda reads it for the prefab.
    MagicalExplosion* authored = Explosion();
    LightExplosionSkill* skill = Give<LightExplosionSkill>(hero, [this](LightExplosionSkill& s) {
        SkillResource all("Mana", 0);
        // The name replaces "Mana" and marks the cost as the whole gauge. The 0 above is therefore
        // not the price: the tests see 5 of 5 spent.
        all.name = LightExplosionSkill::kAllMana;
        all.overTime = false;
        s.resources = {all};
        s.prefabs = {authored->GetObject()};
        s.maxDuration = 0;
    });
    bool followed = Follow(skill);

    MagicalExplosion* Explosion() {
        // No life is given to the pool, since the explosion returns itself when its animation is
        // over.
        engine::Object* o = Pooled("LightExplosion")->GetObject();
        auto* x = o->AddComponent<MagicalExplosion>();
        x->meshRenderer = world.CreateChild(*o, "Mesh")->AddComponent<engine::MeshRenderer>();
        x->light = world.CreateChild(*o, "Light")->AddComponent<LightFX>();
        // The circle starts nearly as a point and is grown by the explosion towards
        // colliderMaxRadius.
        x->impact = Area(o, 0.01f);
        x->collider = x->impact->GetComponent<engine::CircleCollider2D>();
        x->colliderMaxRadius = 2;
        x->lightMaxIntensity = 3;
        x->animationDuration = 1;
        // A constant curve of 1 holds the light at its full intensity of 3 for the whole second,
        // so it can be checked at any moment.
        x->lightIntensityCurve = engine::AnimationCurve::Constant(0, 1, 1);
        return x;
    }
    void Refill() { mana->SetAmount(mana->Max()); }
};

TEST(LightExplosionSkill, CostsTheWholeGaugeAndIsCastOnlyWhenItIsFull) {
    struct Case {
        const char* name;
        float mana;
        bool cast;
        float left;
    };
    const Case cases[] = {{"one point short", 4, false, 4}, {"full", 5, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExplosionWorld w;
        w.mana->SetAmount(c.mana);
        EXPECT_EQ(w.skill->Perform(false), c.cast);
        EXPECT_FLOAT_EQ(w.mana->Amount(), c.left);
        // Asserted, because front() on an empty list would be undefined. It also shows that a
        // refused cast leaves no explosion behind.
        ASSERT_EQ(w.Live<MagicalExplosion>().size(), c.cast ? 1u : 0u);
        if (!c.cast) continue;
        MagicalExplosion* x = w.Live<MagicalExplosion>().front();
        EXPECT_EQ(x->GetTransform().Position(), w.hero->GetTransform().Position()) << "at the caster";
        EXPECT_EQ(x->impact->sender.Get(), w.hero);
        // The skill holds its running spell through a weak pointer. Locking it works here because
        // the spell is still in progress.
        EXPECT_EQ(w.skill->lightExplosionSpell.lock()->lightExplosion.Get(), x);
    }
}

TEST(LightExplosionSkill, LaunchedAsTheSpellItEmptiesTheGaugeAndARefusalIsAnnounced) {
    ExplosionWorld w;
    // The skill begins switched off, as on the shipped character, so the launch itself has to
    // enable it and make it Secondary.
    w.skill->SetEnabled(false);
    w.skill->maxDuration = 1;
    int launched = 0, failed = 0;
    w.controls->onSpellLaunched.Add(nullptr, "count", [&launched](SpellUpgrade*) { ++launched; });
    w.controls->onFailedSecondarySkill.Add(nullptr, "count", [&failed](Entity*) { ++failed; });
    std::shared_ptr<SpellUpgrade> spell = SpellWorld::SpellOf("LightExplosionSkill", 410001);

    w.controls->LaunchSpell(spell);
    EXPECT_EQ(launched, 1);
    EXPECT_EQ(w.skill->type, Skill::Type::Secondary);
    EXPECT_FLOAT_EQ(w.mana->Amount(), 0) << "the whole gauge";
    EXPECT_EQ(w.Live<MagicalExplosion>().size(), 1u);
    w.StepSeconds(1.1);
    EXPECT_EQ(w.controls->activeSpell, nullptr) << "off again once the skill is done";

    // 4 of 5 points: the second launch is refused, the gauge stays as it is and the refusal goes
    // out through its own event.
    w.mana->SetAmount(4);
    w.controls->LaunchSpell(spell);
    EXPECT_EQ(launched, 1);
    EXPECT_EQ(failed, 1) << "one point short";
    EXPECT_TRUE(w.Live<MagicalExplosion>().empty());
    EXPECT_FLOAT_EQ(w.mana->Amount(), 4);
    // The lambdas refer to counters that are destroyed before the world, since locals go in
    // reverse order. They are taken off while the counters still exist.
    w.controls->onSpellLaunched.Remove(nullptr, "count");
    w.controls->onFailedSecondarySkill.Remove(nullptr, "count");
}

TEST(LightExplosionSkill, ACastThatSpawnsNothingKeepsTheMana) {
    ExplosionWorld w;
    w.skill->prefabs.clear();
    // The cast itself counts as performed. Only the later step finds that there is nothing to
    // spawn.
    EXPECT_TRUE(w.skill->Perform(false));
    EXPECT_TRUE(w.skill->skillActions.empty()) << "the spell ended without an explosion";
    w.skill->Stop();
    // Mana is reserved at the cast and spent when the explosion appears. With none spawned,
    // stopping the skill must leave all 5 points.
    EXPECT_FLOAT_EQ(w.mana->Amount(), 5) << "nothing spent, the reservation given back";
    EXPECT_EQ(w.events.dones, 1);
}

TEST(LightExplosionSkill, DropsItsCircleAfterHalfItsTimeAndGoesBackToThePoolAtTheEnd) {
    ExplosionWorld w;
    ASSERT_TRUE(w.skill->Perform(false));
    MagicalExplosion* x = w.Live<MagicalExplosion>().front();
    // Kept now, while the explosion is live, to follow the circle's own object after it is
    // switched off.
    engine::Object* area = x->collider->GetObject();
    // A quarter of the one-second animation: progress 0.25, and a radius of 0.25 x 2 = 0.5. The
    // tolerances cover the length of a step.
    w.StepSeconds(0.25);
    EXPECT_NEAR(x->progress, 0.25f, 0.02f);
    EXPECT_NEAR(x->collider->Radius(), 0.5f, 0.05f) << "growing with the progress";
    EXPECT_FLOAT_EQ(x->light->intensity, 3);
    EXPECT_TRUE(area->ActiveInHierarchy());
    const engine::Vector2 maskScale = x->meshRenderer->GetMaterial()->GetTextureScale("_Mask");
    // 1.5 / 2 = 0.75. The offset (1 - 0.75) / 2 = 0.125 then keeps the scaled mask in the middle.
    EXPECT_FLOAT_EQ(maskScale.x, 0.75f) << "1.5 / the largest radius";
    EXPECT_FLOAT_EQ(x->meshRenderer->GetMaterial()->GetTextureOffset("_Mask").x, 0.125f);
    EXPECT_NEAR(x->meshRenderer->GetMaterial()->GetTextureOffset("_WaveMask").y, 0.75f, 0.02f) << "from 1 towards 0";

    // This ends at 0.49 seconds, and the next step at 0.53, so the two checks stand on either side
    // of the half-time.
    w.StepSeconds(0.24);
    EXPECT_TRUE(area->ActiveInHierarchy()) << "still hurting just before half its time";
    w.StepSeconds(0.04);
    EXPECT_FALSE(area->ActiveInHierarchy()) << "no damage in the second half";
    EXPECT_TRUE(x->meshRenderer->GetObject()->ActiveInHierarchy());
    EXPECT_TRUE(x->light->GetObject()->ActiveInHierarchy());

    // 1.03 seconds in all, just past the end. The counter of running explosions has to be back at
    // 0, as it is static and would carry over into later worlds.
    w.StepSeconds(0.5);
    EXPECT_TRUE(w.Live<MagicalExplosion>().empty()) << "back in the pool";
    EXPECT_TRUE(w.skill->skillActions.empty()) << "its despawn ended the spell";
    EXPECT_EQ(MagicalExplosion::currentExplosions, 0);
}

TEST(LightExplosionSkill, HitsAMonsterInsideTheGrowingCircleOnceAndSparesOneBeyondIt) {
    ExplosionWorld w;
    // The hero stands at x -20, so these two are 1 and 3 units away. The circle reaches half of
    // its largest radius of 2 before it is dropped, which the far one is well beyond.
    Entity* near = w.Fighter("Near", -19);
    Entity* far = w.Fighter("Far", -17);
    w.FixedSteps(2);
    ASSERT_TRUE(w.skill->Perform(false));
    w.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(near->health->Amount(), 9) << "reached at 1 unit, hit once while the circle kept growing";
    EXPECT_FLOAT_EQ(far->health->Amount(), 10) << "3 units away, beyond the circle it reached";
    EXPECT_FLOAT_EQ(w.hero->health->Amount(), 20) << "never its own caster";
}

TEST(MagicalExplosion, LightsAtMostTwoAtOnce) {
    ExplosionWorld w;
    std::vector<MagicalExplosion*> cast;
    for (int i = 0; i < 3; ++i) {
        // Each cast empties the gauge, so the next one needs it full again.
        w.Refill();
        ASSERT_TRUE(w.skill->Perform(false)) << i;
        // The order in which the search returns objects is not relied on. Adding only the
        // explosion not seen before keeps `cast` in the order of casting, which the checks by
        // index need.
        for (MagicalExplosion* x : w.Live<MagicalExplosion>())
            if (std::find(cast.begin(), cast.end(), x) == cast.end()) cast.push_back(x);
        w.Step();
    }
    ASSERT_EQ(cast.size(), 3u);
    // All three are running and counted, the unlit one as well. The limit concerns the light and
    // not the explosion.
    EXPECT_EQ(MagicalExplosion::currentExplosions, 3);
    EXPECT_TRUE(cast[0]->light->IsEnabled());
    EXPECT_TRUE(cast[1]->light->IsEnabled());
    EXPECT_FALSE(cast[2]->light->IsEnabled()) << "the third is unlit";

    // By now the last of the three has also ended, and the counter must be 0 before the next cast
    // is judged.
    w.StepSeconds(1.1);
    ASSERT_EQ(MagicalExplosion::currentExplosions, 0);
    w.Refill();
    ASSERT_TRUE(w.skill->Perform(false));
    // The pool may hand back the very object that was unlit before, so the light has to be
    // switched on again for each cast.
    MagicalExplosion* again = w.Live<MagicalExplosion>().front();
    EXPECT_TRUE(again->light->IsEnabled()) << "alone again, lit";
}

TEST(MagicalExplosion, TakesItsLayerColoursOnlyFromAListOfThree) {
    const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
    struct Case {
        const char* name;
        std::vector<engine::Color> colors;
        std::vector<engine::Color> expected;
    };
    const Case cases[] = {
        {"three colours", {red, green, blue}, {red, green, blue}},
        {"two colours leave the material", {red, green}, {grey, grey, grey}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExplosionWorld w;
        engine::Material* m = w.authored->meshRenderer->GetMaterial();
        // Grey is none of the colours in the lists, so a layer that was left alone can be told
        // from one that was written.
        for (const char* layer : {"_Layer1Color", "_Layer2Color", "_Layer3Color"}) m->SetColor(layer, grey);
        // Set on the template before the cast, so the spawned explosion starts with this list.
        w.authored->colors = c.colors;
        ASSERT_TRUE(w.skill->Perform(false));
        engine::Material* live = w.Live<MagicalExplosion>().front()->meshRenderer->GetMaterial();
        EXPECT_EQ(live->GetColor("_Layer1Color"), c.expected[0]);
        EXPECT_EQ(live->GetColor("_Layer2Color"), c.expected[1]);
        EXPECT_EQ(live->GetColor("_Layer3Color"), c.expected[2]);
    }
}

TEST(MagicalExplosion, ARadiusOfZeroIsRefusedAtLoad) {
    struct Case {
        const char* name;
        float radius;
        bool accepted;
    };
    const Case cases[] = {{"a radius", 1.5f, true}, {"zero", 0, false}, {"negative", -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::TestWorld w;
        // The components are an explicit JSON array, since the loader is to read a list even with
        // a single entry.
        nlohmann::json j = {{"id", 1},
                            {"name", "Explosion"},
                            {"components", nlohmann::json::array({{{"id", 2},
                                                                   {"type", "MagicalExplosion"},
                                                                   {"fields", {{"colliderMaxRadius", c.radius}}}}})}};
        const auto [ok, errors] = engine::test::ReadTemplate(w.world, j, "templates/fx/Explosion.json");
        EXPECT_EQ(ok, c.accepted) << errors;
        // The message has to name the field, so that a refusal for another reason does not count.
        if (!c.accepted) EXPECT_NE(errors.find("colliderMaxRadius"), std::string::npos) << errors;
    }
}

// ---------------------------------------------------------------------------
// lightning strike

struct LightningWorld : SpellWorld {
    CutsceneManager* cutscenes = world.CreateObject("Cutscenes")->AddComponent<CutsceneManager>();
    // Made before the skill, whose Setup takes it as the prefab.
    Recyclable* bolt = Bolt();
    LightningStrikeSkill* skill = Give<LightningStrikeSkill>(hero, [this](LightningStrikeSkill& s) { Setup(s); });
    bool followed = Follow(skill);

    void Setup(LightningStrikeSkill& s) {
        s.prefabs = {bolt->GetObject()};
        // The player has 2 seconds to place the strikes. Used up or not, half a second follows
        // before the spell ends.
        s.duration = 2;
        s.maxDuration = 0;
        // The damage is set on the skill, not on the bolt's impact, and has to arrive on every
        // strike that it spawns.
        s.damages = {Damage("Light", "Darkness", -4)};
    }
    Recyclable* Bolt() {
        Recyclable* pooled = Pooled("LightningStrike", 0.5f);
        auto* strike = pooled->GetObject()->AddComponent<LightningStrike>();
        strike->impact = pooled->GetObject()->AddComponent<Impact>();
        return pooled;
    }
    void Tap(engine::Vector2 at) {
        // Only the position on the screen is filled in. The event goes straight to whoever listens
        // for touches, without a real pointer.
        InputHit hit;
        hit.screenPosition = at;
        touches->SendTouchDownEvent(hit);
    }
    bool ControlsOn() const { return controls->special->controlEnabled(); }
    float WorldFade() { return cutscenes->Layer(CutsceneManager::Screen::World).color.a; }
};

TEST(LightningStrikeSkill, SlowsTheGameForThreeTapsAndGivesEverythingBackHalfASecondAfterTheLast) {
    LightningWorld w;
    ASSERT_TRUE(w.skill->Perform(false));
    EXPECT_FALSE(w.ControlsOn()) << "the controls go off";
    // The skill listens for touches only while it runs, and the end of the test checks that the
    // listener is gone.
    EXPECT_TRUE(w.touches->onTouchDown.HasListeners());
    w.Step();
    EXPECT_FLOAT_EQ(w.game->gameTimeScale(), 0.1f);
    w.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(w.WorldFade(), 0.5f) << "the world half black";

    // Each tap uses one charge at once. A step between them puts each strike in a frame of its
    // own, as fingers would.
    for (float x : {1.f, 2.f, 3.f}) {
        w.Tap({x, 4});
        w.Step();
    }
    std::vector<LightningStrike*> strikes = w.Live<LightningStrike>();
    ASSERT_EQ(strikes.size(), 3u);
    for (LightningStrike* s : strikes) {
        EXPECT_EQ(s->impact->sender.Get(), w.hero);
        ASSERT_EQ(s->impact->damages.size(), 1u);
        EXPECT_FLOAT_EQ(s->impact->damages[0].amount, -4);
        // One unit less in z than the caster, whatever the place of the touch.
        EXPECT_FLOAT_EQ(s->GetTransform().Position().z, w.hero->GetTransform().Position().z - 1) << "in front of the caster";
    }
    EXPECT_FLOAT_EQ(strikes[0]->GetTransform().Position().x, 1) << "under the touch (no camera: the point itself)";
    EXPECT_EQ(w.skill->chargesLeft, 0);
    EXPECT_TRUE(w.ControlsOn()) << "the controls are back once the charges are used";

    w.Tap({5, 5});
    EXPECT_EQ(w.Live<LightningStrike>().size(), 3u) << "no charge left";
    // 0.4 seconds after the last charge the skill still runs, and at 0.55 it has ended. This
    // brackets the half second of waiting.
    w.StepSeconds(0.4);
    EXPECT_TRUE(w.skill->isPerforming());
    w.StepSeconds(0.15);
    EXPECT_FALSE(w.skill->isPerforming()) << "ended half a second after the last tap";
    EXPECT_EQ(w.events.dones, 1);
    EXPECT_FLOAT_EQ(w.game->gameTimeScale(), 1);
    EXPECT_FALSE(w.touches->onTouchDown.HasListeners());
    EXPECT_FLOAT_EQ(w.WorldFade(), 0) << "cleared";
}

TEST(LightningStrikeSkill, LaunchedAsTheSpellItKeepsItsSpellOnUntilItEnds) {
    LightningWorld w;
    w.skill->SetEnabled(false);
    std::shared_ptr<SpellUpgrade> spell = SpellWorld::SpellOf("LightningStrikeSkill", 410004);

    w.controls->LaunchSpell(spell);
    ASSERT_TRUE(w.skill->isPerforming());
    EXPECT_EQ(w.skill->type, Skill::Type::Secondary);
    EXPECT_FALSE(w.ControlsOn());
    w.Step();
    EXPECT_TRUE(w.skill->isPerforming()) << "turning the controls off leaves the spell on";
    EXPECT_EQ(w.controls->activeSpell, spell);
    EXPECT_FLOAT_EQ(w.game->gameTimeScale(), 0.1f);
    // Three taps within a single frame count as three, so charges are not limited to one per
    // frame.
    for (float x : {1.f, 2.f, 3.f}) w.Tap({x, 0});
    EXPECT_EQ(w.Live<LightningStrike>().size(), 3u);
    w.StepSeconds(0.6);
    EXPECT_FALSE(w.skill->isPerforming());
    // The launch keeps activeSpell set while the skill runs. At the end both are released: the
    // spell is cleared and the skill switched off again.
    EXPECT_EQ(w.controls->activeSpell, nullptr) << "the spell comes off at the end";
    EXPECT_FALSE(w.skill->IsEnabled());
    EXPECT_TRUE(w.ControlsOn());
}

TEST(LightningStrikeSkill, CountsOnlyTimeSpentInPlay) {
    LightningWorld w;
    ASSERT_TRUE(w.skill->Perform(false));
    w.StepSeconds(1);
    w.game->SetState(GameState::Cutscene);
    // The three seconds in the cutscene alone exceed the whole duration, so counting them would
    // end the skill here.
    w.StepSeconds(3);
    EXPECT_TRUE(w.skill->isPerforming()) << "a cutscene's time does not count";
    EXPECT_GT(w.skill->chargesLeft, 0);
    w.game->SetState(GameState::Play);
    // Play time is now 1 + 0.9 = 1.9 seconds, just under the duration of 2. The 0.7 that follow
    // make 2.6, past 2 plus the half second.
    w.StepSeconds(0.9);
    EXPECT_TRUE(w.skill->isPerforming());
    w.StepSeconds(0.7);
    EXPECT_FALSE(w.skill->isPerforming()) << "two seconds of play, then half a second";
    EXPECT_FLOAT_EQ(w.game->gameTimeScale(), 1);
}

TEST(LightningStrikeSkill, ACasterDespawnedMidwayGivesTheSpeedControlsAndTouchesBack) {
    LightningWorld w;
    ASSERT_TRUE(w.skill->Perform(false));
    w.Step();
    ASSERT_FLOAT_EQ(w.game->gameTimeScale(), 0.1f);
    w.StepSeconds(0.3);
    ASSERT_FLOAT_EQ(w.WorldFade(), 0.5f);
    // Switching the object off stands for the despawn. The next four checks run without a step, so
    // everything must be given back within this very call.
    w.hero->GetObject()->SetActive(false);
    EXPECT_FALSE(w.skill->isPerforming());
    EXPECT_FLOAT_EQ(w.game->gameTimeScale(), 1);
    EXPECT_TRUE(w.ControlsOn());
    EXPECT_FALSE(w.touches->onTouchDown.HasListeners());
    // Longer than the spell could have lasted, so a timer left behind would have fired by now and
    // slowed the game again.
    w.StepSeconds(3);
    EXPECT_FLOAT_EQ(w.game->gameTimeScale(), 1) << "nothing slows the game afterwards";
    EXPECT_FLOAT_EQ(w.WorldFade(), 0) << "the world fade cleared";
}

TEST(LightningStrikeSkill, AMonstersStrikeHitsItsTargetAndLeavesThePlayersGameAlone) {
    LightningWorld w;
    Entity* monster = w.Fighter("Caller", -15);
    // The same setup as the hero's skill. What differs is only the caster, which belongs to no
    // player, and so there is no slowed time, no touch listener and no fade.
    auto* strike = w.Give<LightningStrikeSkill>(monster, [&w](LightningStrikeSkill& s) { w.Setup(s); });
    monster->SetTarget(w.hero);
    ASSERT_TRUE(strike->Perform(false));
    w.Step();
    EXPECT_FLOAT_EQ(w.game->gameTimeScale(), 1);
    EXPECT_TRUE(w.ControlsOn());
    EXPECT_FALSE(w.touches->onTouchDown.HasListeners());
    EXPECT_TRUE(w.Live<LightningStrike>().empty()) << "nothing before the cast's event";
    w.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(w.WorldFade(), 0) << "the world keeps its colour";

    // The animation's event is sent by hand, since the monster strikes when its cast animation
    // says so and not on a tap.
    monster->AnimationEvent("UseResourcesEvent");
    std::vector<LightningStrike*> strikes = w.Live<LightningStrike>();
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_EQ(strikes[0]->GetTransform().Position(), w.hero->CenterPoint()->GetTransform().Position()) << "at its target";
    EXPECT_EQ(strikes[0]->impact->sender.Get(), monster);
    EXPECT_TRUE(strike->skillActions.empty()) << "the spell ended with its strike";
    // Stopping a skill whose spell is already over must not touch the player's speed or controls.
    strike->Stop();
    EXPECT_FLOAT_EQ(w.game->gameTimeScale(), 1);
    EXPECT_TRUE(w.ControlsOn());
}

// ---------------------------------------------------------------------------
// light sphere

struct SphereWorld : SpellWorld {
    Recyclable* sphere = Sphere();
    LightSphereSkill* skill = Give<LightSphereSkill>(hero, [this](LightSphereSkill& s) {
        s.prefabs = {sphere->GetObject()};
        // The price is 1 of the 5 points, so a paid cast leaves 4.
        s.resources = {SkillWorld::Mana(1)};
        s.maxDuration = 0;
    });
    bool followed = Follow(skill);

    Recyclable* Sphere() {
        Recyclable* pooled = Pooled("LightSphere", 1);
        auto* s = pooled->GetObject()->AddComponent<LightSphere>();
        s->impact = pooled->GetObject()->AddComponent<Impact>();
        return pooled;
    }
    Entity* Dark(const std::string& name, float x) {
        Entity* e = Fighter(name, x);
        auto* d = e->GetObject()->AddComponent<DarknessManager>();
        d->gaugeName = "Darkness";
        // A full gauge of 3. The mark waits for this one to reach 0, not for the health.
        SetGauge(d, 3, 3);
        return e;
    }
};

TEST(LightSphereSkill, AMarkedMonsterDrainedOfDarknessDiesAndLeavesASphere) {
    SphereWorld w;
    Entity* marked = w.Dark("Marked", -18);
    // The skill marks the caster's current target, so the target has to be set before the cast.
    w.hero->SetTarget(marked);
    ASSERT_TRUE(w.skill->Perform(false));
    EXPECT_FLOAT_EQ(w.mana->Amount(), 4) << "paid when the mark is set";
    EXPECT_TRUE(w.skill->isPerforming()) << "waits for the mark";
    EXPECT_EQ(w.skill->target.Get(), marked->GetObject());
    w.StepSeconds(0.5);
    EXPECT_TRUE(w.Live<LightSphere>().empty());

    // Draining the gauge triggers the mark inside this call. The sphere, the death and the end of
    // the skill are all checked without a step.
    marked->GetObject()->GetComponent<DarknessManager>()->SetAmount(0);
    std::vector<LightSphere*> spheres = w.Live<LightSphere>();
    ASSERT_EQ(spheres.size(), 1u);
    EXPECT_EQ(spheres[0]->GetTransform().Position(), marked->GetTransform().Position());
    EXPECT_EQ(spheres[0]->impact->sender.Get(), marked) << "the monster's own light hurts those around it";
    EXPECT_TRUE(marked->IsDead());
    EXPECT_FALSE(w.skill->isPerforming());
    EXPECT_EQ(w.events.dones, 1);
    EXPECT_EQ(w.skill->target.Get(), nullptr);
}

TEST(LightSphereSkill, ATargetDeadOtherwiseLeavesNoSphereAndTheNextCastMarksANewOne) {
    SphereWorld w;
    Entity* first = w.Dark("First", -18);
    Entity* second = w.Dark("Second", -16);
    w.hero->SetTarget(first);
    ASSERT_TRUE(w.skill->Perform(false));
    // The monster dies with its darkness still at 3, so the mark ends without its condition being
    // met.
    first->Die(false);
    EXPECT_TRUE(w.Live<LightSphere>().empty()) << "no sphere for a death by other means";
    EXPECT_FALSE(w.skill->isPerforming());

    w.hero->SetTarget(second);
    // This works only if the first mark has been cleared together with the skill. A leftover would
    // keep the dead target or refuse the cast.
    ASSERT_TRUE(w.skill->Perform(false));
    EXPECT_EQ(w.skill->target.Get(), second->GetObject()) << "the new target is marked";
    second->GetObject()->GetComponent<DarknessManager>()->SetAmount(0);
    ASSERT_EQ(w.Live<LightSphere>().size(), 1u);
    EXPECT_TRUE(second->IsDead());
}

TEST(LightSphereSkill, ACastWithoutATargetEndsAtOnceAndKeepsTheMana) {
    SphereWorld w;
    // The cast is accepted but has nobody to mark, so it ends within the call and gives back what
    // it reserved.
    ASSERT_TRUE(w.skill->Perform(false));
    EXPECT_FALSE(w.skill->isPerforming());
    EXPECT_EQ(w.events.dones, 1);
    EXPECT_FLOAT_EQ(w.mana->Amount(), 5);
}

// ---------------------------------------------------------------------------
// light zone

// The hero's animator knows the cast states, so the test can tell which one plays.
std::shared_ptr<const engine::AnimatorController> CasterController() {
    // Parsed once and shared by all worlds, which is possible because it is read-only. It has no
    // transitions, so a state changes only when code plays it.
    static auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
      "name": "TestCaster",
      "layers": [{"name": "Base Layer", "default": "Idle", "states": [
        {"name": "Idle", "length": 1, "loop": true}, {"name": "CastSpell", "length": 1, "loop": true},
        {"name": "StopCast", "length": 0.25}]}]
    })"), "TestCaster");
    return controller;
}

struct ZoneWorld : SpellWorld {
    Recyclable* zone = Zone();
    // Declared before the zone skill, so that it is already on the hero when that skill looks for
    // it.
    LightBeamSkill* beam = hero->GetObject()->AddComponent<LightBeamSkill>();
    LightZoneSkill* skill = Give<LightZoneSkill>(hero, [this](LightZoneSkill& s) {
        s.prefabs = {zone->GetObject()};
        s.resources = {SkillWorld::Mana(2)};
        s.maxDuration = 0;
    });

    Recyclable* Zone() {
        Recyclable* pooled = Pooled("LightZone", 1);
        pooled->GetObject()->AddComponent<Impact>();
        pooled->GetObject()->AddComponent<LightZone>();
        return pooled;
    }
    // Reads the state on the base layer. A played state shows up after the next step, hence the
    // Step() calls before it is asked.
    bool Playing(const char* state) const { return hero->animator()->GetCurrentStateInfo(0).IsName(state); }
};

TEST(LightZoneSkill, SpawnsTheZoneWhereTheCastBeganOnTheCastsEventOrAtOnceUnderAHeldBeam) {
    struct Case {
        const char* name;
        bool beamHeld;
        bool castPlayed;  // and the zone waits for its event
    };
    const Case cases[] = {{"beam idle", false, true}, {"beam held", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneWorld w;
        EXPECT_EQ(w.skill->lightBeamSkill.Get(), w.beam);
        w.hero->animator()->SetController(CasterController());
        if (c.beamHeld) ASSERT_TRUE(w.beam->Perform(true));
        // Starting the beam may have played a state of its own. Going back to Idle makes sure that
        // CastSpell can only come from the zone's cast.
        w.hero->animator()->Play(engine::StateHash("Idle"), 0, 0);
        w.Step();
        const engine::Vector3 start = w.hero->GetTransform().Position();
        ASSERT_TRUE(w.skill->Perform(false));
        w.Step();
        EXPECT_EQ(w.Playing("CastSpell"), c.castPlayed);
        if (c.castPlayed) {
            EXPECT_TRUE(w.Live<LightZone>().empty()) << "nothing before the cast's event";
            // The hero moves one unit between the cast and its event. The zone must still appear
            // at `start`, the place remembered when the cast began.
            w.hero->GetTransform().SetPosition(start + engine::Vector3{1, 0, 0});
            w.hero->AnimationEvent("UseResourcesEvent");
        }
        std::vector<LightZone*> zones = w.Live<LightZone>();
        ASSERT_EQ(zones.size(), 1u);
        EXPECT_EQ(zones[0]->GetTransform().Position(), start);
        EXPECT_EQ(zones[0]->impact->sender.Get(), w.hero);
        EXPECT_FLOAT_EQ(w.mana->Amount(), 3);
        EXPECT_TRUE(w.skill->skillActions.empty());
        // A second event of the same cast finds the spell already finished. Nothing more may be
        // spawned, and the 2 points are not taken again.
        w.hero->AnimationEvent("UseResourcesEvent");
        EXPECT_EQ(w.Live<LightZone>().size(), 1u) << "one zone per cast";
        // Stopping plays StopCast in both cases, even under the held beam, where no cast animation
        // came before it.
        w.skill->Stop();
        w.Step();
        EXPECT_TRUE(w.Playing("StopCast"));
    }
}

}  // namespace
}  // namespace morvex::test
