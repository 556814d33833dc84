// Constraining bullets on the manual clock: the grab an arrival makes, the
// taps that break it and the burst they set off, the ways the grip ends, one
// grabber at a time against squeezers and other constrainers, and the shipped
// Constrainer and Veruvi Controller shooting through their clips.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ObjectReader.h"
#include "engine/content/Resources.h"
#include "game/actors/BulletOrb.h"
#include "game/actors/EntityVariant.h"
#include "game/actors/LaunchConstrainerBulletsSkill.h"
#include "game/actors/Orb.h"
#include "game/actors/SqueezeAttackSkill.h"
#include "game/base/Recyclable.h"
#include "game/presentation/BombExplosionFX.h"
#include "tests/game/actors/MeleeWorld.h"
#include "tests/game/actors/TemplateCheck.h"

namespace morvex::test {
namespace {

// Checks the constraining skill by reporting arrivals to it directly: OnBulletImpact gets a
// ready-made bullet entity, so apart from the shipped shooters nothing has to fly. A test builds a
// shooter with Constrainer, puts it in the state after a shot with Fired, reports the hit with
// Arrive, and answers with Taps, which go through the hero's grab skill back to the holding skill.
// The outcome is read from state the two sides share: the hero's lock, the grab skill's target,
// and the shooter's isSqueezing, tapCounter and canSpawnBullet. Fired must come before Arrive,
// otherwise canSpawnBullet is already true and its release proves nothing.
struct ConstrainerWorld : MeleeWorld {
    // Must stay above burst: members are initialised in declaration order, and BurstTemplate
    // creates its object as a child of this holder.
    engine::Object* holder = MakeHolder();
    Recyclable* burst = BurstTemplate();
    CameraShake* shake = Shake("Grip break");
    Entity* bullet = Spawned("Bullet", "Bullet");  // what reaches the hero
    // Two records with different gauges and amounts, so a test can tell that the burst received
    // both of them and in this order.
    std::vector<Damage> burstDamages = {Damage("Light", "Darkness", -1), Damage("Push", "Health", -0.5f)};

    // The tags make the bullet count as the enemy's own; a test swaps Enemy for Player to play a
    // bullet that was sent back. Without withGrab the hero has no grab answer and grab is null, so
    // such a test must check it before use.
    explicit ConstrainerWorld(bool withGrab = true) : MeleeWorld(withGrab) { bullet->SetTags({"Enemy", "Bullet"}); }

    // The effect, its damage area and the pool component sit on one object, and fx->impact points
    // at the area beside it. Tests read the spawned burst's damages through that same reference.
    Recyclable* BurstTemplate() {
        engine::Object* o = world.CreateChild(*holder, "Burst");
        auto* fx = o->AddComponent<BombExplosionFX>();
        fx->impact = o->AddComponent<Impact>();
        auto* pooled = o->AddComponent<Recyclable>();
        pooled->recyclerBinInstancesToPreallocate = 1;
        return pooled;
    }

    // A shooter aiming at the hero, free to fire again at once.
    LaunchConstrainerBulletsSkill* Constrainer() {
        return Monster<LaunchConstrainerBulletsSkill>([this](LaunchConstrainerBulletsSkill& s) {
            // One squeeze takes 0.01, so the health lost tells how many squeezes ran: 0.02 means
            // two.
            s.damageOverTime = Damage("Physical", "Health", -0.01f);
            s.tapsNeeded = 10;
            s.shockwavePrefab = burst;
            s.shockwaveScale = 2;
            s.shockwaveDamages = burstDamages;
            s.gripBreakAudioClip.value = Clip(0.5);
            s.cameraShake = shake;
        });
    }
    // A bullet of `s` arrives; the grab takes hold in the next frame.
    void Arrive(LaunchConstrainerBulletsSkill* s) {
        // The bullet's tags and the shooter's target at this moment decide whether the arrival may
        // grab, so a test changes them before calling Arrive.
        s->OnBulletImpact(bullet);
        Step();
    }
    // As if a shot were out.
    static void Fired(LaunchConstrainerBulletsSkill* s) { s->canSpawnBullet = false; }

    // Each Perform of the grab skill is one tap, handed to whichever skill is its target at that
    // moment. Once the target is cleared, further taps reach nobody.
    void Taps(int n) {
        for (int i = 0; i < n; ++i) grab->Perform(true);
    }
    // Counts the sounds started since the world was built, not those still playing, so callers
    // take the difference between two calls around the action they check.
    int Plays() {
        int n = 0;
        for (const auto& write : sw.device.Writes()) n += write.parameter == "play";
        return n;
    }
    // Only active effects count: the template itself, instances waiting in the pool and bursts
    // that have played out are all inactive.
    std::vector<BombExplosionFX*> Bursts() {
        std::vector<BombExplosionFX*> live;
        for (BombExplosionFX* fx : world.FindObjectsOfType<BombExplosionFX>())
            if (fx->GetObject()->ActiveInHierarchy()) live.push_back(fx);
        return live;
    }
};

TEST(LaunchConstrainerBulletsSkill, AnArrivalLocksAndSqueezesTheHeroEverySecond) {
    ConstrainerWorld w;
    auto* s = w.Constrainer();
    ConstrainerWorld::Fired(s);
    const float before = w.HeroHealth();
    w.Arrive(s);
    EXPECT_TRUE(w.hero->IsLocked());
    EXPECT_EQ(w.grab->TargetSkill(), s) << "the grab button shows";
    EXPECT_TRUE(s->isSqueezing);
    // The counter starts at tapsNeeded and runs down, so a full counter goes with a Progress of 0.
    EXPECT_EQ(s->tapCounter, 10);
    EXPECT_FLOAT_EQ(s->Progress(), 0);
    EXPECT_FALSE(s->Perform(true)) << "no new shot while it holds the hero";
    // The extra 0.05 s carries the clock just past the first squeeze, at one second. The next full
    // second ends at about 2.05 s and so holds exactly one more, for 0.02 in total.
    w.StepSeconds(1.05);
    EXPECT_NEAR(w.HeroHealth(), before - 0.01f, 1e-5);
    w.StepSeconds(1);
    EXPECT_NEAR(w.HeroHealth(), before - 0.02f, 1e-5);
    EXPECT_TRUE(w.hero->IsLocked());
}

TEST(LaunchConstrainerBulletsSkill, TheTenthTapFreesTheHeroWithABurstAndOneGripSound) {
    ConstrainerWorld w;
    auto* s = w.Constrainer();
    ConstrainerWorld::Fired(s);
    w.Arrive(s);
    w.Taps(3);
    // Three of the ten taps are in: 3 / 10 = 0.3.
    EXPECT_FLOAT_EQ(s->Progress(), 0.3f);
    // Nine taps in total, one short, so the hero must still be held and no burst may show.
    w.Taps(6);
    EXPECT_TRUE(w.hero->IsLocked());
    EXPECT_TRUE(w.Bursts().empty());
    // Taken right before the last tap, so the difference below holds only the sounds that tap
    // started.
    const int plays = w.Plays();
    w.Taps(1);
    EXPECT_FALSE(w.hero->IsLocked());
    EXPECT_EQ(w.grab->TargetSkill(), nullptr) << "the button hides";
    EXPECT_FALSE(s->isSqueezing);
    EXPECT_TRUE(MeleeWorld::Shaking(w.shake));
    EXPECT_EQ(w.Plays() - plays, 1) << "the grip-break sound";

    // No frame is stepped after the tap: the release, the sound and the burst all happen inside
    // the tenth Perform.
    const std::vector<BombExplosionFX*> bursts = w.Bursts();
    ASSERT_EQ(bursts.size(), 1u);
    BombExplosionFX* fx = bursts.front();
    EXPECT_EQ(fx->GetParent(), w.hero->CenterPoint()) << "following the hero's centre";
    EXPECT_FLOAT_EQ(fx->GetTransform().LocalScale().x, 2);
    Impact* impact = fx->impact.Get();
    // The burst is spawned by the shooter's skill but sent in the hero's name; with friendlyfire
    // off, the sender's side matters for whom it may hurt.
    EXPECT_EQ(impact->sender.Get(), w.hero) << "the hero's burst";
    EXPECT_TRUE(impact->areaDamage);
    EXPECT_FALSE(impact->friendlyfire);
    ASSERT_EQ(impact->damages.size(), 2u);
    EXPECT_EQ(impact->damages[0].gaugeName, "Darkness");
    EXPECT_FLOAT_EQ(impact->damages[1].amount, -0.5f);

    const float health = w.HeroHealth();
    // Two seconds would hold two more squeezes if the timer were still running.
    w.StepSeconds(2);
    EXPECT_FLOAT_EQ(w.HeroHealth(), health) << "the squeeze stopped";
    // The grab skill has no target any more, so these taps must not run the counter below zero and
    // break the grip a second time.
    w.Taps(3);
    EXPECT_EQ(w.Plays() - plays, 1) << "once";
    EXPECT_EQ(w.Bursts().size(), 1u);
    EXPECT_TRUE(s->Perform(true)) << "free to fire again";
}

TEST(LaunchConstrainerBulletsSkill, ASecondArrivalWhileHeldOnlyRefillsTheTaps) {
    ConstrainerWorld w;
    auto* s = w.Constrainer();
    ConstrainerWorld::Fired(s);
    int locks = 0;
    // The handler is registered under the key "count" with no owner, and the same pair is needed
    // to remove it.
    w.hero->onLockEvent.Add(nullptr, "count", [&](Entity*) { ++locks; });
    w.Arrive(s);
    w.Taps(4);
    // Moves the clock to the middle of a squeeze interval, so a timer restarted or doubled by the
    // second arrival would shift or add a squeeze in the window measured next.
    w.StepSeconds(0.5);
    const float before = w.HeroHealth();
    w.Arrive(s);
    EXPECT_EQ(locks, 1) << "no second grab";
    EXPECT_EQ(w.grab->TargetSkill(), s);
    EXPECT_TRUE(s->isSqueezing);
    // Four taps had brought the counter down to 6; the arrival puts it back to 10, so the earlier
    // taps no longer count.
    EXPECT_EQ(s->tapCounter, 10) << "back to full";
    // The second arrival must not register as another hold, or one round of taps would not be
    // enough to free the hero.
    EXPECT_EQ(s->stack, 1);
    w.StepSeconds(1);
    EXPECT_NEAR(w.HeroHealth(), before - 0.01f, 1e-5) << "one squeeze a second, not two";
    w.Taps(10);
    EXPECT_FALSE(w.hero->IsLocked());
    EXPECT_EQ(w.Bursts().size(), 1u);
    // The handler writes to locks, which is destroyed before w, so it must be gone before the
    // world is torn down.
    w.hero->onLockEvent.Remove(nullptr, "count");
}

TEST(LaunchConstrainerBulletsSkill, TwoArrivalsInOneFrameGrabOnce) {
    ConstrainerWorld w;
    auto* s = w.Constrainer();
    ConstrainerWorld::Fired(s);
    int locks = 0;
    w.hero->onLockEvent.Add(nullptr, "count", [&](Entity*) { ++locks; });
    // Both impacts are reported before any frame runs, so neither can see a grab already in place.
    // The skill has to merge the two pending grabs itself, unlike the case where the hero is
    // already held.
    s->OnBulletImpact(w.bullet);
    s->OnBulletImpact(w.bullet);
    w.Step();
    EXPECT_EQ(locks, 1);
    EXPECT_EQ(w.grab->TargetSkill(), s);
    const float before = w.HeroHealth();
    w.StepSeconds(1.05);
    EXPECT_NEAR(w.HeroHealth(), before - 0.01f, 1e-5) << "one squeeze a second";
    w.hero->onLockEvent.Remove(nullptr, "count");
}

TEST(LaunchConstrainerBulletsSkill, AHeroLeavingTheGameIsLetGo) {
    ConstrainerWorld w;
    auto* s = w.Constrainer();
    ConstrainerWorld::Fired(s);
    w.Arrive(s);
    ASSERT_TRUE(s->isSqueezing);
    // The hero goes away while the shooter lives on, so the skill has to let go without any tap or
    // any end of its own.
    w.hero->Despawn(true);
    // Longer than one squeeze interval, so the running squeeze has come round at least once since
    // the hero left.
    w.StepSeconds(1.05);
    EXPECT_FALSE(s->isSqueezing);
    EXPECT_TRUE(s->canSpawnBullet) << "free to fire at the next one";
    // The same entity object is brought back to life, as a pool would do. A squeeze still holding
    // on to it would therefore hurt the new life, which the two seconds below would show.
    w.hero->GetObject()->SetActive(true);
    w.hero->Reset();
    w.hero->Spawn();
    const float health = w.HeroHealth();
    w.StepSeconds(2);
    EXPECT_FLOAT_EQ(w.HeroHealth(), health) << "no squeeze on the next life";
    EXPECT_FALSE(w.hero->IsLocked());
}

TEST(LaunchConstrainerBulletsSkill, ABulletSentBackOrDyingOnItsWayGrabsNobodyAndLetsItFire) {
    struct Case {
        const char* name;
        bool withGrab;
        // A plain function pointer, so the cases cannot capture anything and are handed the world
        // and the skill instead.
        void (*end)(ConstrainerWorld& w, LaunchConstrainerBulletsSkill& s);
    };
    const Case cases[] = {
        {"sent back by the hero", true,
         [](ConstrainerWorld& w, LaunchConstrainerBulletsSkill& s) {
             // Replaces the Enemy tag, so the arriving bullet now belongs to the hero's side and
             // must not grab.
             w.bullet->SetTags({"Player", "Bullet"});
             w.Arrive(&s);
         }},
        {"died on its way", true, [](ConstrainerWorld&, LaunchConstrainerBulletsSkill& s) { s.OnBulletDeath(nullptr); }},
        {"hero without a grab answer", false, [](ConstrainerWorld& w, LaunchConstrainerBulletsSkill& s) { w.Arrive(&s); }},
        {"shooter without a target", true,
         [](ConstrainerWorld& w, LaunchConstrainerBulletsSkill& s) {
             s.entity->SetTarget(nullptr);
             w.Arrive(&s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConstrainerWorld w(c.withGrab);
        auto* s = w.Constrainer();
        ConstrainerWorld::Fired(s);
        // Shows that the shot still out blocks the skill; without this the successful Perform at
        // the end would not prove that the bullet's end released it.
        ASSERT_FALSE(s->Perform(true));
        c.end(w, *s);
        EXPECT_FALSE(w.hero->IsLocked());
        EXPECT_FALSE(s->isSqueezing);
        // Null in the case built without a grab answer.
        if (w.grab) EXPECT_EQ(w.grab->TargetSkill(), nullptr);
        EXPECT_TRUE(s->canSpawnBullet);
        // One case took the target away; it is given back so that the Perform below has somebody
        // to aim at.
        if (!s->entity->HasTarget()) s->entity->SetTarget(w.hero);
        EXPECT_TRUE(s->Perform(true)) << "it fires again";
    }
}

TEST(LaunchConstrainerBulletsSkill, TheShootersEndUnlocksTheHero) {
    struct Case {
        const char* name;
        void (*end)(LaunchConstrainerBulletsSkill& s);
    };
    const Case cases[] = {
        {"death", [](LaunchConstrainerBulletsSkill& s) { s.entity->Die(false); }},
        {"despawn", [](LaunchConstrainerBulletsSkill& s) { s.entity->Despawn(true); }},
        {"skill disabled", [](LaunchConstrainerBulletsSkill& s) { s.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConstrainerWorld w;
        auto* s = w.Constrainer();
        ConstrainerWorld::Fired(s);
        w.Arrive(s);
        ASSERT_TRUE(w.hero->IsLocked());
        const int plays = w.Plays();
        // No frame is stepped before the checks, so each of these ends has to release the hero
        // within the call itself.
        c.end(*s);
        EXPECT_FALSE(w.hero->IsLocked());
        EXPECT_EQ(w.grab->TargetSkill(), nullptr) << "the button hides";
        EXPECT_TRUE(MeleeWorld::Shaking(w.shake));
        EXPECT_EQ(w.Plays() - plays, 1) << "the grip-break sound";
        EXPECT_TRUE(s->canSpawnBullet);
        // The shake and the sound belong to any broken grip, while the burst is the reward for
        // tapping free.
        EXPECT_TRUE(w.Bursts().empty()) << "no burst without the taps";
        const float health = w.HeroHealth();
        w.StepSeconds(2);
        EXPECT_FLOAT_EQ(w.HeroHealth(), health);
    }
}

TEST(LaunchConstrainerBulletsSkill, OneGrabberHoldsTheHeroAtATime) {
    // A squeezer landing on a hero a constrainer holds vanishes; the taps free the hero.
    {
        SCOPED_TRACE("squeezer onto a constrained hero");
        ConstrainerWorld w;
        auto* constrainer = w.Constrainer();
        ConstrainerWorld::Fired(constrainer);
        w.Arrive(constrainer);
        auto* squeezer = w.Monster<SqueezeAttackSkill>([](SqueezeAttackSkill& s) {
            s.damagePerEvent = Damage("Light", "Darkness", -1);
            s.damageOverTime = Damage("Physical", "Health", -0.1f);
        });
        ASSERT_TRUE(squeezer->Perform(true));
        // The squeezer's clip events are raised by hand in the order of its attack, the jump and
        // then the landing that tries to grab.
        squeezer->entity->AnimationEvent("JumpEvent");
        squeezer->entity->AnimationEvent("UseResourcesEvent");
        w.Step(2);
        EXPECT_FALSE(squeezer->GetObject()->ActiveInHierarchy()) << "despawned at once";
        EXPECT_EQ(w.grab->TargetSkill(), constrainer);
        EXPECT_EQ(constrainer->stack, 1);
        EXPECT_TRUE(w.hero->IsLocked());
        // Ten taps are the constrainer's own count; had the squeezer joined the hold, the hero
        // would stay locked after them.
        w.Taps(10);
        EXPECT_FALSE(w.hero->IsLocked()) << "nobody else holds it";
        EXPECT_EQ(w.Bursts().size(), 1u);
    }
    // A constrainer's bullet reaching a held hero lets its shooter fire again.
    struct Case {
        const char* name;
        bool squeezerHolds;
    };
    for (Case c : {Case{"constrainer onto a squeezed hero", true}, Case{"constrainer onto a constrained hero", false}}) {
        SCOPED_TRACE(c.name);
        ConstrainerWorld w;
        // Held as a plain Skill because the holder is of a different type in each case, and the
        // grab skill's target is compared with it.
        Skill* first = nullptr;
        if (c.squeezerHolds) {
            auto* squeezer = w.Monster<SqueezeAttackSkill>([](SqueezeAttackSkill& s) {
                s.damagePerEvent = Damage("Light", "Darkness", -1);
                // The holder does no damage over time, so any health lost later can only come from
                // the late shooter. The other branch sets its amount to 0 for the same reason.
                s.damageOverTime = Damage("Physical", "Health", 0);
            });
            ASSERT_TRUE(squeezer->Perform(true));
            squeezer->entity->AnimationEvent("JumpEvent");
            squeezer->entity->AnimationEvent("UseResourcesEvent");
            w.Step(2);
            first = squeezer;
        } else {
            auto* holding = w.Constrainer();
            holding->damageOverTime.amount = 0;
            ConstrainerWorld::Fired(holding);
            w.Arrive(holding);
            first = holding;
        }
        ASSERT_EQ(w.grab->TargetSkill(), first);
        auto* late = w.Constrainer();
        // Starts with canSpawnBullet false, so finding it true later shows that the refused
        // arrival released the shooter.
        ConstrainerWorld::Fired(late);
        int locks = 0;
        // Added after the first grab, so the expected count is 0 rather than 1.
        w.hero->onLockEvent.Add(nullptr, "count", [&](Entity*) { ++locks; });
        const float health = w.HeroHealth();
        w.Arrive(late);
        w.StepSeconds(2);
        EXPECT_EQ(locks, 0);
        EXPECT_EQ(w.grab->TargetSkill(), first);
        EXPECT_FALSE(late->isSqueezing);
        EXPECT_TRUE(late->canSpawnBullet);
        EXPECT_FLOAT_EQ(w.HeroHealth(), health) << "no squeeze of its own";
        // A dying shooter lets go of its hero, but this one never held him, so its cleanup must
        // leave the lock and the grab target of the first holder alone.
        late->entity->Die(false);
        EXPECT_TRUE(w.hero->IsLocked()) << "its death frees nobody";
        EXPECT_EQ(w.grab->TargetSkill(), first);
        w.hero->onLockEvent.Remove(nullptr, "count");
    }
}

TEST(LaunchConstrainerBulletsSkill, ACopyOwnsItsDamageRecords) {
    ConstrainerWorld w;
    auto* source = w.Constrainer();
    // Differs from the fixture's 10, so the value in the copy has to come from this source.
    source->tapsNeeded = 4;
    auto* copy = w.Monster<LaunchConstrainerBulletsSkill>();
    copy->CopyFrom(*source);
    EXPECT_EQ(copy->tapsNeeded, 4);
    EXPECT_EQ(copy->shockwavePrefab.Get(), w.burst);
    EXPECT_FLOAT_EQ(copy->shockwaveScale, 2);
    EXPECT_EQ(copy->cameraShake.Get(), w.shake);
    EXPECT_EQ(copy->gripBreakAudioClip.value, source->gripBreakAudioClip.value);
    ASSERT_EQ(copy->shockwaveDamages.size(), 2u);
    // The copy's records are changed and the source's read back: if both shared the same records,
    // the source would show -7 and 3 instead of -1 and 1.
    copy->shockwaveDamages[0].amount = -7;
    copy->damageOverTime.factor = 3;
    EXPECT_FLOAT_EQ(source->shockwaveDamages[0].amount, -1) << "the source's burst is untouched";
    EXPECT_FLOAT_EQ(source->damageOverTime.factor, 1);
    // Changing the factor leaves the copied amount as it was, which shows the record came over
    // with its values.
    EXPECT_FLOAT_EQ(copy->damageOverTime.amount, -0.01f);
}

TEST(LaunchConstrainerBulletsSkill, ContentItCannotRunIsRefused) {
    struct Case {
        const char* name;
        nlohmann::json fields;
        const char* error;  // empty: accepted
    };
    const Case cases[] = {
        {"ten taps", {{"tapsNeeded", 10}}, ""},
        {"no tap needed", {{"tapsNeeded", 0}}, "LaunchConstrainerBulletsSkill.tapsNeeded"},
        {"negative taps", {{"tapsNeeded", -3}}, "LaunchConstrainerBulletsSkill.tapsNeeded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConstrainerWorld w;
        // The cases differ only in the skill's fields, so a refusal can come only from tapsNeeded.
        // The entity's centerPoint refers to the child with id 10, which therefore has to be in
        // the template.
        nlohmann::json j = {
            {"id", 1}, {"name", "Constrainer"}, {"tag", "Enemy"},
            {"components",
             {{{"id", 2}, {"type", "NavMover"}},
              {{"id", 3}, {"type", "HealthManager"}, {"fields", {{"baseMax", 1}, {"amount", 1}}}},
              {{"id", 5}, {"type", "Entity"}, {"fields", {{"codeName", "Constrainer"}, {"centerPoint", {{"ref", 10}}}}}},
              {{"id", 6}, {"type", "LaunchConstrainerBulletsSkill"}, {"fields", c.fields}}}},
            {"children", {{{"id", 10}, {"name", "Center"}}}}};
        ExpectTemplateVerdict(w.world, j, "templates/entities/monsters/Constrainer.json", c.error);
    }
}


// The shipped variants: each fires a Constrainer bullet through its clip,
// the bullet flies to the hero and grabs it, ten taps set off the shipped
// burst, which plays through and goes back to the pool.
TEST(LaunchConstrainerBulletsSkill, TheShippedShootersGrabThroughTheirClipsAndTenTapsBurstFree) {
    struct Case {
        const char* name;
        const char* path;
        EntityVariant::Variant variant;
        std::vector<std::string> otherSkills;  // the normal model's attacks, off in this variant
    };
    const Case cases[] = {
        {"Constrainer", "entities/monsters/Spitter", EntityVariant::Variant::Variant1, {"FireBall", "LaunchBullets"}},
        {"Controller", "entities/monsters/Veruvi", EntityVariant::Variant::Variant2, {"Invoke"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConstrainerWorld w;
        Entity* shooter = w.SpawnShipped(c.path, {-3, 0, 0});
        ASSERT_NE(shooter, nullptr);
        ASSERT_NE(shooter->variant.Get(), nullptr);
        auto* s = shooter->GetSkill<LaunchConstrainerBulletsSkill>("LaunchConstrainerBullets");
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->IsEnabled()) << "off in the normal model";
        shooter->variant->ApplyVariant(c.variant, true);
        EXPECT_EQ(shooter->codeName, c.name);
        EXPECT_TRUE(s->IsEnabled());
        for (const std::string& name : c.otherSkills) {
            // Counting the matches keeps the check from passing on nothing: if the skill were
            // renamed or removed, no candidate would be tested and found would stay 0.
            int found = 0;
            for (Skill* candidate : shooter->GetObject()->GetComponents<Skill>()) {
                if (candidate->skillName != name) continue;
                ++found;
                EXPECT_FALSE(candidate->IsEnabled()) << name;
            }
            EXPECT_EQ(found, 1) << name;
        }
        EXPECT_EQ(s->tapsNeeded, 10);
        ASSERT_NE(s->shockwavePrefab.Get(), nullptr);
        EXPECT_TRUE(s->gripBreakAudioClip);
        shooter->SetTarget(w.hero);
        w.StepSeconds(4.1);  // spawned, and cooled down

        ASSERT_TRUE(s->Perform(false));
        // Steps until the grab takes hold and gives up after 384 frames, six seconds at 64 frames
        // a second, so a bullet that never arrives fails the assertion below instead of hanging
        // the test.
        for (int frame = 0; frame < 64 * 6 && !w.hero->IsLocked(); ++frame) w.Step();
        ASSERT_TRUE(w.hero->IsLocked()) << "the bullet reached the hero";
        // The skill's performance and its hold are separate: it is no longer performing, yet the
        // hold still blocks a new shot.
        EXPECT_FALSE(s->isPerforming()) << "it ended right after firing";
        EXPECT_EQ(w.grab->TargetSkill(), s);
        EXPECT_FALSE(s->Perform(false));
        const float health = w.HeroHealth();
        w.StepSeconds(1.05);
        // Only a loss is checked, since the amount comes from the shipped template and not from
        // this test.
        EXPECT_LT(w.HeroHealth(), health) << "squeezed";

        w.Taps(10);
        EXPECT_FALSE(w.hero->IsLocked());
        const std::vector<BombExplosionFX*> bursts = w.Bursts();
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_EQ(bursts.front()->impact->sender.Get(), w.hero);
        EXPECT_FALSE(bursts.front()->impact->damages.empty());
        w.StepSeconds(1);
        EXPECT_TRUE(w.Bursts().empty()) << "its end clip returned it to the pool";
        // Errors that were only logged, while loading, firing or bursting, fail the case even when
        // everything above passed.
        for (const auto& line : w.sw.w.log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

}  // namespace
}  // namespace morvex::test
