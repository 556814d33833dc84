// The character driver base: the seven life events it hears while enabled,
// the virtual hooks they reach, and objects that lack part of an entity.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/actors/Damage.h"
#include "game/actors/EntityVariant.h"
#include "game/core/RecyclableEntity.h"
#include "game/input/Controller.h"
#include "tests/game/actors/EntityWorld.h"

namespace morvex::test {
namespace {

// Records every hook, by name, in the order they arrive.
class RecordingController : public Controller {
public:
    std::vector<std::string> calls;

    // The overrides do not call the base versions, so an entry shows only that the hook was
    // reached.
    void OnEntityInterrupt(Entity*) override { calls.push_back("Interrupt"); }
    void OnEntityVariantChanged(EntityVariant*, Entity*) override { calls.push_back("VariantChanged"); }
    void OnEntityIdle(Entity*) override { calls.push_back("Idle"); }
    void OnEntityReset(Entity*) override { calls.push_back("Reset"); }
    void OnEntityTargetDies(Entity*) override { calls.push_back("TargetDies"); }
    void OnEntityDies(Entity*) override { calls.push_back("Dies"); }
    // Recorded to prove absence: the freezing test expects neither this entry nor Unfreezes.
    void OnEntityFreezes(Entity*) override { calls.push_back("Freezes"); }
    void OnEntityUnfreezes(Entity*) override { calls.push_back("Unfreezes"); }
    void OnDespawn(Entity*, float) override { calls.push_back("Despawn"); }
    void OnEntityDespawn(Recyclable*) override { calls.push_back("EntityDespawn"); }
};

// Splits the set-up in two: Character builds the entity with or without its optional parts, and
// Drive adds the driver and activates the object. A test can take a baseline count between the
// two.
struct DriverWorld : EntityWorld {
    // An entity with its pooled component and variants, inactive until a driver is added.
    Entity* Character(bool withRecyclable = true, bool withVariant = true) {
        Entity* e = Make("Character", false);
        // A scene object, not a pool copy: it stays visible without a spawn.
        if (withRecyclable) e->GetObject()->AddComponent<RecyclableEntity>()->hideIfNotSpawned = false;
        if (withVariant) e->GetObject()->AddComponent<EntityVariant>();
        return e;
    }
    template <class C>
    C* Drive(Entity* e) {
        // The driver is added while the object is inactive, so the parts it looks for are in place
        // when it is first enabled.
        auto* c = e->GetObject()->AddComponent<C>();
        e->GetObject()->SetActive(true);
        return c;
    }
};

// The seven events, each read as its subscription count.
struct Counted {
    const char* name;
    // Counts the subscriptions of every listener, not just the driver's, so a test has to compare
    // against a baseline.
    std::function<int(Entity*)> count;
};
// The last two rows dereference RecyclableEntity and EntityVariant, so use the table only on a
// character built with both, as Character() does by default.
const std::vector<Counted> kEvents = {
    {"onReset", [](Entity* e) { return e->onReset.Count(); }},
    {"onDeathEvent", [](Entity* e) { return e->onDeathEvent.Count(); }},
    {"onTargetDeathEvent", [](Entity* e) { return e->onTargetDeathEvent.Count(); }},
    {"onInterruptEvent", [](Entity* e) { return e->onInterruptEvent.Count(); }},
    {"onIdleEvent", [](Entity* e) { return e->onIdleEvent.Count(); }},
    {"onDespawnedEvent", [](Entity* e) { return e->GetObject()->GetComponent<RecyclableEntity>()->onDespawnedEvent.Count(); }},
    {"onVariantChanged", [](Entity* e) { return e->GetObject()->GetComponent<EntityVariant>()->onVariantChanged.Count(); }},
};

// A subscription left behind on disable shows up in the disabled check of cycle 1 as before + 1,
// and if it piled up, the enabled check of cycle 2 would read before + 2. Further cycles catch
// slower leaks.
TEST(Controller, EachEventHoldsOneSubscriptionWhileEnabledAndNoneAfterAnyNumberOfCycles) {
    DriverWorld w;
    Entity* e = w.Character();
    e->GetObject()->SetActive(true);
    std::vector<int> before;
    for (const Counted& c : kEvents) before.push_back(c.count(e));

    // The object is already active, so cycle 1 checks the subscriptions made by adding the driver,
    // before SetEnabled is called at all.
    auto* driver = e->GetObject()->AddComponent<Controller>();
    for (int cycle = 1; cycle <= 4; ++cycle) {
        for (size_t i = 0; i < kEvents.size(); ++i)
            EXPECT_EQ(kEvents[i].count(e), before[i] + 1) << kEvents[i].name << ", enabled, cycle " << cycle;
        driver->SetEnabled(false);
        for (size_t i = 0; i < kEvents.size(); ++i)
            EXPECT_EQ(kEvents[i].count(e), before[i]) << kEvents[i].name << ", disabled, cycle " << cycle;
        driver->SetEnabled(true);
    }
    // Deactivating the object disables the driver too.
    e->GetObject()->SetActive(false);
    // The last cycle ended with the driver enabled, so counts that fall back to the baseline are
    // due to the deactivation alone.
    for (size_t i = 0; i < kEvents.size(); ++i) EXPECT_EQ(kEvents[i].count(e), before[i]) << kEvents[i].name << ", inactive";
}

// The cases share one entity and run in order, so each starts from the state the previous one
// left. The entity is already dead in the last two, which invoke the events directly and so need
// neither a real despawn nor a real variant change.
TEST(Controller, TheOverridesReceiveTheLifeEventsAndTheBaseHooksStaySilent) {
    DriverWorld w;
    Entity* e = w.Character();
    auto* driver = w.Drive<RecordingController>(e);
    // The base class reached through the same object: it only forwards.
    Controller* base = driver;
    EXPECT_EQ(base->entity.Get(), e);
    EXPECT_EQ(base->recyclable.Get(), e->GetObject()->GetComponent<RecyclableEntity>());

    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    // This object has no driver. What is recorded at its death arrives through e, which targets
    // it, so that case lists TargetDies and not Dies.
    Entity* target = w.Spawned("Target", "Player");
    const Case cases[] = {
        {"reset interrupts, then resets", [&] { e->Reset(); }, {"Interrupt", "Reset"}},
        {"idle interrupts, then idles", [&] { e->Idle(true, false); }, {"Interrupt", "Idle"}},
        {"the target's death idles the entity first", [&] { e->SetTarget(target); target->Die(false); },
         {"Interrupt", "Idle", "TargetDies"}},
        {"the death, then its interrupt", [&] { e->Die(false); }, {"Dies", "Interrupt"}},
        {"the return to the pool", [&] { e->GetObject()->GetComponent<RecyclableEntity>()->onDespawnedEvent.Invoke(nullptr); },
         {"EntityDespawn"}},
        {"a variant applied",
         [&] { auto* v = e->GetObject()->GetComponent<EntityVariant>(); v->onVariantChanged.Invoke(v, e); }, {"VariantChanged"}},
    };
    for (const Case& c : cases) {
        // Activation and earlier cases may have left entries, and the comparison covers the whole
        // list in order.
        driver->calls.clear();
        c.act();
        EXPECT_EQ(driver->calls, c.expected) << c.name;
    }
}

// The hooks for freezing exist, but these events do not lead to them. Both the freeze and the
// damage must leave the list empty.
TEST(Controller, FreezingUnfreezingAndDamageCallNoHook) {
    DriverWorld w;
    Entity* e = w.Character();
    // A hurt that stuns would interrupt the entity, which the driver does hear.
    e->stunAfterHurt = false;
    auto* driver = w.Drive<RecordingController>(e);
    e->Reset();
    e->Spawn();
    // Reset reaches the Interrupt and Reset hooks itself, so the list is emptied once the set-up
    // is done.
    driver->calls.clear();

    e->Freeze(true);
    w.Step();
    e->Unfreeze(0);
    // The loss has to be small: a deadly one would record Dies and Interrupt, and the IsDead check
    // below rules that out.
    e->ApplyDamage(Damage("Physical", "Health", -0.25f), nullptr);
    w.Step(4);
    // gtest evaluates the streamed message only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(driver->calls.empty()) << driver->calls.front();
    EXPECT_FALSE(e->IsDead());
}

// A missing RecyclableEntity earns a warning and missing variants do not, so lacking both gives 1
// and not 2. The entity's own events must work in every case.
TEST(Controller, AnObjectWithoutPartsLogsOnceAndSubscribesToWhatItReaches) {
    DriverWorld w;
    struct Case {
        const char* name;
        bool recyclable, variant;
        int warnings;
    };
    const Case cases[] = {{"no pooled component", false, true, 1}, {"no variants", true, false, 0}, {"neither", false, false, 1}};
    for (const Case& c : cases) {
        w.sw.w.log.Clear();
        Entity* e = w.Character(c.recyclable, c.variant);
        const int deaths = e->onDeathEvent.Count();
        auto* driver = w.Drive<RecordingController>(e);
        EXPECT_EQ(e->onDeathEvent.Count(), deaths + 1) << c.name << ": the entity's events are still heard";
        // This second enable matters twice: a doubled subscription would record Dies twice below,
        // and a warning given at each enable would raise the count to 2.
        driver->SetEnabled(false);
        driver->SetEnabled(true);
        e->Die(false);
        EXPECT_EQ(driver->calls, (std::vector<std::string>{"Dies", "Interrupt"})) << c.name;
        int warnings = 0;
        // A warning adds 1 and a line of another level adds 0, so other messages do not disturb
        // the count.
        for (const auto& line : w.sw.w.log.Lines()) warnings += line.level == engine::LogLevel::Warning;
        EXPECT_EQ(warnings, c.warnings) << c.name;
    }

    // No entity at all: one line, and every enable or disable is harmless.
    w.sw.w.log.Clear();
    engine::Object* bare = w.world.CreateObject("Bare");
    auto* driver = bare->AddComponent<RecordingController>();
    driver->SetEnabled(false);
    driver->SetEnabled(true);
    EXPECT_EQ(driver->entity.Get(), nullptr);
    // Lines of every level count here, over creation, disable and enable together. It is an ASSERT
    // because the next statement reads the first line.
    ASSERT_EQ(w.sw.w.log.Lines().size(), 1u);
    EXPECT_NE(w.sw.w.log.Lines()[0].text.find("Bare: no Entity nor RecyclableEntity"), std::string::npos) << w.sw.w.log.Lines()[0].text;
}

}  // namespace
}  // namespace morvex::test
