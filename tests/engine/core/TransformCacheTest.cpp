#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

// Grandparent -> parent -> child, with every world value read once so the
// caches are full before each change.
struct Chain {
    TestWorld w;
    Object* grand = w.world.CreateObject("grand");
    Object* parent = w.world.CreateChild(*grand, "parent");
    Object* child = w.world.CreateChild(*parent, "child");
    Object* other = w.world.CreateObject("other");

    Chain() {
        grand->GetTransform().localPosition = {1, 0, 0};
        parent->GetTransform().localPosition = {0, 2, 0};
        child->GetTransform().localPosition = {0, 0, 3};
        other->GetTransform().localPosition = {10, 0, 0};
        other->GetTransform().localScale = {2, 2, 2};
        Touch();
    }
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
    const glm::mat4 local = glm::translate(glm::mat4(1), t.localPosition) * glm::mat4_cast(t.localRotation) *
                            glm::scale(glm::mat4(1), t.localScale);
    return o->Parent() ? Uncached(o->Parent()) * local : local;
}

void ExpectNear(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << "column " << c << " row " << r;
}

TEST(TransformCache, EveryChangeUpTheChainReachesTheChild) {
    struct Case {
        const char* name;
        std::function<void(Chain&)> change;
        Vector3 childPosition;
    };
    const Case cases[] = {
        {"nothing changed", [](Chain&) {}, {1, 2, 3}},
        {"the parent moved", [](Chain& c) { c.parent->GetTransform().localPosition = {0, 5, 0}; }, {1, 5, 3}},
        {"one axis of the grandparent written",
         [](Chain& c) { c.grand->GetTransform().localPosition.x = -1; }, {-1, 2, 3}},
        {"the grandparent scaled", [](Chain& c) { c.grand->GetTransform().localScale = {2, 2, 2}; }, {1, 4, 6}},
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
        const Vector3 fromMatrix(t.LocalToWorld()[3]);
        EXPECT_NEAR(glm::length(fromMatrix - p), 0, 1e-4f) << "position and matrix agree";
        c.Touch();  // a second read after the rebuild gives the same
        ExpectNear(t.LocalToWorld(), Uncached(c.child));
    }
}

TEST(TransformCache, RotationAndScaleFollowTheParents) {
    Chain c;
    c.grand->GetTransform().SetLocalEulerAngles({0, 0, 90});
    c.parent->GetTransform().localScale = {1, 3, 1};
    const Transform& t = c.child->GetTransform();
    EXPECT_NEAR(t.EulerAngles().z, 90, 1e-3f);
    EXPECT_NEAR(t.LossyScale().y, 3, 1e-5f);
    c.grand->GetTransform().SetLocalEulerAngles({0, 0, 0});
    c.parent->GetTransform().localScale = {1, 1, 1};
    EXPECT_NEAR(t.EulerAngles().z, 0, 1e-3f);
    EXPECT_NEAR(t.LossyScale().y, 1, 1e-5f);
    EXPECT_NEAR(t.Right().x, 1, 1e-5f);
}

TEST(TransformCache, ActiveInHierarchyFollowsEveryAncestor) {
    Chain c;
    Object* sleeper = c.w.world.CreateChild(*c.parent, "sleeper");
    sleeper->SetActive(false);
    auto states = [&] {
        std::string s;
        for (Object* o : {c.grand, c.parent, c.child, sleeper}) s += o->ActiveInHierarchy() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(states(), "1110");
    c.grand->SetActive(false);
    EXPECT_EQ(states(), "0000") << "deactivating an ancestor";
    c.parent->SetActive(false);
    c.grand->SetActive(true);
    EXPECT_EQ(states(), "1000") << "the parent is still off itself";
    c.child->SetParent(c.other);
    EXPECT_EQ(states(), "1010") << "moved out from under it";
    c.child->SetParent(c.parent);
    EXPECT_EQ(states(), "1000") << "moved back under it";
    c.parent->SetActive(true);
    EXPECT_EQ(states(), "1110");
    sleeper->SetActive(true);
    EXPECT_EQ(states(), "1111");
}

}  // namespace
}  // namespace engine::test
