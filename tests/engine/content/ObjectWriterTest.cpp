/*
 * Saves live objects to files and loads them again to check that nothing is lost on the way. A
 * scene is written under one name and read under another, so the original and its copy exist side
 * by side. References between saved objects must come back pointing into the copy, template
 * references must reach the shared template, and references to anything else become null.
 */
#include <gtest/gtest.h>

#include "engine/content/ObjectWriter.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoading.h"
#include "tests/engine/content/ContentFixture.h"

namespace engine::test {
namespace {

TEST(ObjectWriter, ASavedSceneLoadsBackTheSame) {
    ContentFixture f;
    f.Write("templates/props/Lamp.json", R"({"name": "Lamp"})");
    Scene& scene = f.w.world.CreateScene("Made");
    Object* root = f.w.world.CreateObject("Root", &scene);
    root->tag = "Enemy";
    root->layer = 3;
    root->GetTransform().SetLocalPosition({1, 2, 3});
    Object* child = f.w.world.CreateChild(*root, "Child");
    child->SetActive(false);
    auto* a = root->AddComponent<Probe>();
    auto* b = child->AddComponent<Probe>();
    a->count = 4;
    a->target = child;
    a->buddy = b;
    b->buddy = a;
    b->side = Side::Right;
    // The template is stored in a reference like an ordinary object, but it is not part of the
    // saved scene. It must not count as an outside reference, so the warning below speaks of 1 and
    // not 2.
    b->damages = {Damage{"Dark", 2, Ref<Object>(Resources::LoadTemplate("props/Lamp"))}};
    Object* elsewhere = f.w.world.CreateObject("Elsewhere", &f.w.scene);
    b->target = elsewhere;  // outside what is saved

    ASSERT_TRUE(SceneLoading::SaveScene(scene, "scenes/Copy.json"));
    EXPECT_TRUE(f.w.log.Contains(LogLevel::Warning, "1 reference(s) outside what was saved were written as null"));
    Scene* copy = SceneLoading::LoadNow("Copy");
    ASSERT_NE(copy, nullptr);
    Object* r2 = copy->Roots().at(0);
    Object* c2 = r2->Find("Child");
    ASSERT_NE(c2, nullptr);
    EXPECT_EQ(r2->tag, "Enemy");
    EXPECT_EQ(r2->layer, 3);
    EXPECT_EQ(r2->GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_FALSE(c2->ActiveSelf());
    auto* a2 = r2->GetComponent<Probe>();
    auto* b2 = c2->GetComponent<Probe>();
    EXPECT_EQ(a2->count, 4);
    // The comparison is with c2 and not child: the original scene is still loaded, and a pointer
    // back into it would be wrong.
    EXPECT_EQ(a2->target.Get(), c2);
    EXPECT_EQ(a2->buddy.Get(), b2);
    EXPECT_EQ(b2->buddy.Get(), a2);
    EXPECT_EQ(b2->side, Side::Right);
    EXPECT_EQ(b2->target.Get(), nullptr);
    EXPECT_EQ(b2->damages.at(0).source.Get(), Resources::LoadTemplate("props/Lamp")) << "template references stay by path";
}

// SaveTemplate takes the short path "fx/Orb", and Resources finds the result under the same
// spelling without any further step.
TEST(ObjectWriter, ATemplateSavesAndInstantiatesByPath) {
    ContentFixture f;
    Object* o = f.w.world.CreateObject("Orb");
    o->AddComponent<Probe>()->label = "glow";
    ASSERT_TRUE(SaveTemplate(*o, "fx/Orb"));
    Object* copy = Resources::Instantiate("fx/Orb");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Orb");
    EXPECT_EQ(copy->GetComponent<Probe>()->label, "glow");
}

}  // namespace
}  // namespace engine::test
