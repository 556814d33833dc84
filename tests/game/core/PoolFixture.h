#pragma once
// A world on the manual clock with templates kept the way content keeps them:
// under an inactive holder, so a template never wakes itself.

#include <string>

#include "engine/core/World.h"
#include "game/base/Recycler.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {

class PoolFixture {
public:
    PoolFixture() {
        holder = w.world.CreateObject("(templates)");
        holder->SetActive(false);
    }

    template <class R = Recyclable>
    R* Template(const std::string& name, int preallocate = 5) {
        engine::Object* o = w.world.CreateChild(*holder, name);
        auto* r = o->AddComponent<R>();
        r->recyclerBinInstancesToPreallocate = preallocate;
        return r;
    }

    // The object of a group, found by its name before " (count)".
    engine::Object* Group(const std::string& name) const {
        Recycler* main = Recycler::instance.Get();
        if (!main) return nullptr;
        return FindGroup(main->GetObject(), name);
    }
    std::string GroupName(const std::string& name) const {
        engine::Object* g = Group(name);
        return g ? g->name : "(none)";
    }

    engine::test::TestWorld w;
    engine::Object* holder;

private:
    static engine::Object* FindGroup(engine::Object* o, const std::string& name) {
        for (engine::Object* c : o->Children()) {
            if (c->name.rfind(name + " (", 0) == 0) return c;
            if (engine::Object* deeper = FindGroup(c, name)) return deeper;
        }
        return nullptr;
    }
};

}  // namespace morvex::test
