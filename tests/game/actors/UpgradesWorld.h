#pragma once
// An entity with an upgrade set beside it, items that write what is done to
// them into one shared log, and a pooled companion template.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Type.h"
#include "game/actors/EntityUpgrades.h"
#include "game/base/Recycler.h"
#include "game/progression/GroupUpgradeWithLevel.h"
#include "tests/game/actors/EntityWorld.h"

namespace morvex::test {

using CallLog = std::vector<std::string>;

// An item that logs "apply NAME" and "unapply NAME" with the entity it was given.
template <class Base = GroupUpgrade>
class LoggedUpgrade : public Base {
public:
    LoggedUpgrade(std::string name, CallLog& log) : name_(std::move(name)), log_(log) {}
    void ApplyToEntity(Entity* e) override { Write("apply", e); }
    void UnapplyFromEntity(Entity* e) override { Write("unapply", e); }
    Entity* lastEntity = nullptr;

private:
    void Write(const char* verb, Entity* e) {
        log_.push_back(std::string(verb) + " " + name_);
        lastEntity = e;
    }
    std::string name_;
    CallLog& log_;
};

// Components a companion may carry (registered: the pool copies only those).
struct Halo : engine::Component {};
struct Spark : engine::Component {};

struct UpgradesWorld : EntityWorld {
    UpgradesWorld() {
        engine::RegisterType<Halo>("UpgradesTest.Halo");
        engine::RegisterType<Spark>("UpgradesTest.Spark");
    }

    CallLog log;
    LoggedUpgrade<> a{"a", log}, b{"b", log}, c{"c", log};
    engine::Object* holder = MakeHolder();
    int updates = 0;

    // An entity whose upgrade set it found at set-up.
    Entity* WithUpgrades(const std::string& name) {
        Entity* e = Make(name, false);
        AddUpgrades(e);
        return Live(e);
    }
    // An upgrade set beside an entity not yet active; onUpdate counted.
    EntityUpgrades* AddUpgrades(Entity* e) {
        auto* u = e->GetObject()->AddComponent<EntityUpgrades>();
        u->entity = e;
        u->onUpdate.Add(nullptr, "count", [this, e](Entity* from) {
            EXPECT_EQ(from, e);
            ++updates;
        });
        return u;
    }
    // Activated and given a life, as the pool does.
    static Entity* Live(Entity* e) {
        e->GetObject()->SetActive(true);
        e->Reset();
        e->Spawn();
        return e;
    }

    // A pooled template carrying a C, kept the way content keeps templates.
    template <class C>
    Recyclable* Companion(const std::string& name) {
        engine::Object* o = world.CreateChild(*holder, name);
        o->AddComponent<C>();
        auto* r = o->AddComponent<Recyclable>();
        r->recyclerBinInstancesToPreallocate = 2;
        return r;
    }
    static int Pooled(Recyclable* prefab) {
        RecycleBin* bin = Recycler::RecycleBinForRecyclableObject(prefab);
        return bin ? bin->PooledCount() : -1;
    }
};

}  // namespace morvex::test
