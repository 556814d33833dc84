/*
 * Compares the cached world values of transforms with a matrix rebuilt from the local values on
 * each call. The tests fill the caches, change something in the hierarchy by writing a local
 * value, reparenting or switching an object off, and read again. A change has to reach the whole
 * subtree below it and must leave unrelated objects alone. Version() and ActiveInHierarchy() are
 * held to the same rule.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "tests/support/Near.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

// Grandparent -> parent -> child, with every world value read once so the
// caches are full before each change.
struct Chain {
    // Declared first because members are initialised in this order and the objects below are
    // created in this world.
    TestWorld w;
    Object* grand = w.world.CreateObject("grand");
    Object* parent = w.world.CreateChild(*grand, "parent");
    Object* child = w.world.CreateChild(*parent, "child");
    Object* other = w.world.CreateObject("other");

    // The offsets lie on different axes, so the child starts at (1, 2, 3) and a wrong coordinate
    // points to the ancestor whose change was missed.
    Chain() {
        grand->GetTransform().SetLocalPosition({1, 0, 0});
        parent->GetTransform().SetLocalPosition({0, 2, 0});
        child->GetTransform().SetLocalPosition({0, 0, 3});
        other->GetTransform().SetLocalPosition({10, 0, 0});
        other->GetTransform().SetLocalScale({2, 2, 2});
        Touch();
    }
    // Without these reads a setter that fails to mark its subtree would go unnoticed: the first
    // read after the change would compute the value anyway.
    void Touch() {
        for (Object* o : {grand, parent, child, other}) {
            (void)o->GetTransform().LocalToWorld();
            (void)o->GetTransform().WorldToLocal();
            (void)o->GetTransform().Rotation();
            (void)o->GetTransform().LossyScale();
        }
    }
};

// The world matrix rebuilt by hand, up the chain, with no cache involved.
glm::mat4 Uncached(const Object* o) {
    const Transform& t = o->GetTransform();
    // Scale applies first, then rotation, then translation. The parent matrix goes on the left
    // below, so a point passes from local space outwards to the root.
    const glm::mat4 local = glm::translate(glm::mat4(1), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                            glm::scale(glm::mat4(1), t.LocalScale());
    return o->Parent() ? Uncached(o->Parent()) * local : local;
}

constexpr test::ExpectNearWithin ExpectNear{1e-4f};

TEST(TransformCache, EveryChangeUpTheChainReachesTheChild) {
    struct Case {
        const char* name;
        std::function<void(Chain&)> change;
        Vector3 childPosition;
    };
    // The expected places follow from the chain. Scaling the grandparent by 2 gives (1, 0, 0) + 2
    // * (0, 2, 3) = (1, 4, 6). Turning it a quarter about z takes (0, 2, 3) to (-2, 0, 3), which
    // gives (-1, 0, 3). Under the other object, at x = 10 with scale 2, the child alone lands at
    // (10, 0, 6), and with its parent at (10, 4, 6).
    const Case cases[] = {
        {"nothing changed", [](Chain&) {}, {1, 2, 3}},
        {"the parent moved", [](Chain& c) { c.parent->GetTransform().SetLocalPosition({0, 5, 0}); }, {1, 5, 3}},
        {"one axis of the grandparent written",
         [](Chain& c) { c.grand->GetTransform().SetLocalPosition({-1, 0, 0}); }, {-1, 2, 3}},
        {"the grandparent scaled", [](Chain& c) { c.grand->GetTransform().SetLocalScale({2, 2, 2}); }, {1, 4, 6}},
        {"the grandparent turned a quarter about z",
         [](Chain& c) { c.grand->GetTransform().SetLocalEulerAngles({0, 0, 90}); }, {-1, 0, 3}},
        {"the child moved in world space", [](Chain& c) { c.child->GetTransform().SetPosition({7, 7, 7}); }, {7, 7, 7}},
        {"reparented, keeping the world place",
         [](Chain& c) { c.child->SetParent(c.other, true); }, {1, 2, 3}},
        {"reparented, keeping the local place",
         [](Chain& c) { c.child->SetParent(c.other, false); }, {10, 0, 6}},
        {"made a root, keeping the local place", [](Chain& c) { c.child->SetParent(nullptr, false); }, {0, 0, 3}},
        {"the parent reparented under the other",
         [](Chain& c) { c.parent->SetParent(c.other, false); }, {10, 4, 6}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Chain c;
        k.change(c);
        const Transform& t = c.child->GetTransform();
        const Vector3 p = t.Position();
        EXPECT_NEAR(p.x, k.childPosition.x, 1e-4f);
        EXPECT_NEAR(p.y, k.childPosition.y, 1e-4f);
        EXPECT_NEAR(p.z, k.childPosition.z, 1e-4f);
        ExpectNear(t.LocalToWorld(), Uncached(c.child));
        ExpectNear(t.WorldToLocal(), glm::inverse(Uncached(c.child)));
        // glm stores matrices by column, and column 3 holds the translation.
        const Vector3 fromMatrix(t.LocalToWorld()[3]);
        EXPECT_NEAR(glm::length(fromMatrix - p), 0, 1e-4f) << "position and matrix agree";
        c.Touch();  // a second read after the rebuild gives the same
        ExpectNear(t.LocalToWorld(), Uncached(c.child));
    }
}

TEST(TransformCache, RotationAndScaleFollowTheParents) {
    Chain c;
    c.grand->GetTransform().SetLocalEulerAngles({0, 0, 90});
    c.parent->GetTransform().SetLocalScale({1, 3, 1});
    const Transform& t = c.child->GetTransform();
    // The child has no rotation or scale of its own: the 90 degrees come from the grandparent and
    // the factor 3 from the parent.
    EXPECT_NEAR(t.EulerAngles().z, 90, 1e-3f);
    EXPECT_NEAR(t.LossyScale().y, 3, 1e-5f);
    // Taking both changes back has to reach the child as well, after the reads above have filled
    // its caches again.
    c.grand->GetTransform().SetLocalEulerAngles({0, 0, 0});
    c.parent->GetTransform().SetLocalScale({1, 1, 1});
    EXPECT_NEAR(t.EulerAngles().z, 0, 1e-3f);
    EXPECT_NEAR(t.LossyScale().y, 1, 1e-5f);
    EXPECT_NEAR(t.Right().x, 1, 1e-5f);
}

// Version() moves on exactly when the world values may have: for changes
// that reach the transform, not for equal writes or changes elsewhere.
TEST(TransformCache, TheVersionChangesWithWhatReachesTheTransform) {
    struct Case {
        const char* name;
        std::function<void(Chain&)> change;
        bool childChanges;
    };
    const Case cases[] = {
        {"nothing", [](Chain&) {}, false},
        {"the same position written again", [](Chain& c) { c.child->GetTransform().SetLocalPosition({0, 0, 3}); }, false},
        {"its own position", [](Chain& c) { c.child->GetTransform().SetLocalPosition({0, 0, 4}); }, true},
        {"the grandparent's rotation", [](Chain& c) { c.grand->GetTransform().SetLocalEulerAngles({0, 0, 10}); }, true},
        {"the parent's scale", [](Chain& c) { c.parent->GetTransform().SetLocalScale({2, 1, 1}); }, true},
        {"the parent written twice before a read",
         [](Chain& c) {
             // The second write arrives while nothing has read the child since the first. It must
             // not cancel the change: the version still has to differ from the one taken before
             // both.
             c.parent->GetTransform().SetLocalPosition({0, 3, 0});
             c.parent->GetTransform().SetLocalPosition({0, 4, 0});
         },
         true},
        {"another root moved", [](Chain& c) { c.other->GetTransform().SetLocalPosition({0, 0, 0}); }, false},
        {"a new parent", [](Chain& c) { c.child->SetParent(c.other, false); }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Chain c;
        const uint64_t before = c.child->GetTransform().Version();
        k.change(c);
        // Only equal or different matters; the size of the jump is left open.
        EXPECT_EQ(c.child->GetTransform().Version() != before, k.childChanges);
        const uint64_t read = c.child->GetTransform().Version();
        EXPECT_EQ(c.child->GetTransform().Version(), read) << "reading again changes nothing";
    }
}

// Writes and reads in any order over a small tree always read what the
// local values give, however much of the tree was dirty or clean.
TEST(TransformCache, InterleavedWritesAndReadsMatchTheUncachedValues) {
    TestWorld w;
    std::vector<Object*> objects{w.world.CreateObject("root")};
    // The fixed seed repeats the same sequence in each run, so a failing step number can be
    // reproduced.
    Random random(5);
    for (int i = 1; i < 24; ++i) {
        // About one object in four becomes another root. The rest pick a parent with an index
        // below i, which therefore exists already.
        Object* parent = random.Range(0, 4) == 0 ? nullptr : objects[static_cast<size_t>(random.Range(0, i))];
        objects.push_back(parent ? w.world.CreateChild(*parent, "o") : w.world.CreateObject("o"));
    }
    for (int step = 0; step < 2000; ++step) {
        Object* o = objects[static_cast<size_t>(random.Range(0, static_cast<int>(objects.size())))];
        Transform& t = o->GetTransform();
        // The range gives 0 to 5: four of the values write or reparent, and 4 and 5 fall to the
        // default, which reads. Stale state can thus pile up over several writes before a check.
        switch (random.Range(0, 6)) {
            case 0: t.SetLocalPosition({random.Range(-5.0f, 5.0f), random.Range(-5.0f, 5.0f), 0}); break;
            case 1: t.SetLocalEulerAngles({0, 0, random.Range(-180.0f, 180.0f)}); break;
            case 2: t.SetLocalScale(Vector3(random.Range(0.5f, 2.0f))); break;
            case 3: {
                Object* p = objects[static_cast<size_t>(random.Range(0, static_cast<int>(objects.size())))];
                // Hanging o below itself or one of its own descendants would close a loop, so in
                // those cases it becomes a root instead. The second argument picks at random
                // between keeping the world place and keeping the local one.
                o->SetParent(p->IsChildOf(o) || p == o ? nullptr : p, random.Range(0, 2) == 0);
                break;
            }
            default: {
                SCOPED_TRACE("step " + std::to_string(step));
                ExpectNear(t.LocalToWorld(), Uncached(o));
                // Stops at the first mismatch, since later steps would most likely repeat it and
                // bury the step that caused it.
                if (HasFailure()) return;
            }
        }
    }
}

TEST(TransformCache, ActiveInHierarchyFollowsEveryAncestor) {
    Chain c;
    Object* sleeper = c.w.world.CreateChild(*c.parent, "sleeper");
    sleeper->SetActive(false);
    // One digit per object, in the order grandparent, parent, child, sleeper.
    auto states = [&] {
        std::string s;
        for (Object* o : {c.grand, c.parent, c.child, sleeper}) s += o->ActiveInHierarchy() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(states(), "1110");
    c.grand->SetActive(false);
    EXPECT_EQ(states(), "0000") << "deactivating an ancestor";
    // Switched off while the grandparent is off as well, so nothing changes yet. The parent has to
    // remember its own flag for when the grandparent comes back.
    c.parent->SetActive(false);
    c.grand->SetActive(true);
    EXPECT_EQ(states(), "1000") << "the parent is still off itself";
    // Only the child moves to the active root; the sleeper stays behind under the parent.
    c.child->SetParent(c.other);
    EXPECT_EQ(states(), "1010") << "moved out from under it";
    c.child->SetParent(c.parent);
    EXPECT_EQ(states(), "1000") << "moved back under it";
    // The sleeper stays at 0 here because its own flag is still off, although every ancestor is
    // active again.
    c.parent->SetActive(true);
    EXPECT_EQ(states(), "1110");
    sleeper->SetActive(true);
    EXPECT_EQ(states(), "1111");
}

}  // namespace
}  // namespace engine::test
