/*
 * Loads tables and templates by path and checks that they are shared, cached and refused when
 * broken. A path may be the file's own or a name that the manifest maps to it, and both lead to
 * the same cached object. Failed loads are remembered as well, until UnloadUnused clears them.
 * Templates are kept as real objects in a hidden scene, from which Instantiate makes copies and to
 * which scene files can refer.
 */
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/content/SceneLoading.h"
#include "tests/engine/content/ContentFixture.h"

namespace engine::test {
namespace {

TEST(Resources, TablesLoadOnceByPathAndThroughTheManifest) {
    ContentFixture f;
    f.Write("tables/waves.json", R"({"title": "Wave {0}", "counts": [1, 2, 3], "damages": [{"type": "Dark"}]})");
    f.Write("manifest.json", R"({"resources": {"Waves": "tables/waves"}})");
    auto table = Resources::Load<WaveTable>("tables/waves");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->title, "Wave {0}");
    EXPECT_EQ(table->counts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(table->damages[0].type, "Dark");
    // Pointer equality is the point here: a second load must return the same table, not an equal
    // one read again.
    EXPECT_EQ(Resources::Load<WaveTable>("tables/waves"), table) << "shared";
    EXPECT_EQ(Resources::Load<WaveTable>("Waves"), table) << "the manifest maps resource paths";
}

TEST(Resources, AMalformedTableIsRefusedAndReadOnlyOnce) {
    ContentFixture f;
    f.Write("tables/waves.json", R"({"title": 3})");
    EXPECT_EQ(Resources::Load<WaveTable>("tables/waves"), nullptr);
    EXPECT_EQ(Resources::Load<WaveTable>("tables/waves"), nullptr);
    // Two loads give one message, so the second was answered from the remembered failure without
    // reading the file again.
    EXPECT_EQ(f.w.log.Count("Content error in tables/waves.json, field title: expected a string"), 1);
    EXPECT_TRUE(f.w.log.Contains(LogLevel::Error, "Cannot load resource \"tables/waves\""));
    f.Write("tables/waves.json", R"({"title": "fixed"})");
    // This drops the remembered failure. The corrected file is then read on the next load.
    Resources::UnloadUnused();
    ASSERT_NE(Resources::Load<WaveTable>("tables/waves"), nullptr);
}

TEST(Resources, UnusedTablesAreForgottenAndUsedOnesKept) {
    ContentFixture f;
    f.Write("tables/a.json", R"({"title": "a"})");
    f.Write("tables/b.json", R"({"title": "b"})");
    auto held = Resources::Load<WaveTable>("tables/a");
    // The result is thrown away, so nothing outside the cache holds this table. The variable held
    // keeps the other one in use, and that is why the count falls from 2 to 1 and not to 0.
    Resources::Load<WaveTable>("tables/b");
    EXPECT_EQ(Resources::CachedCount(), 2);
    Resources::UnloadUnused();
    EXPECT_EQ(Resources::CachedCount(), 1);
    EXPECT_EQ(Resources::Load<WaveTable>("tables/a"), held);
}

TEST(Resources, AssetFieldsOfASceneLoadTheirTables) {
    ContentFixture f;
    f.Write("tables/waves.json", R"({"title": "first"})");
    f.Write("scenes/S.json", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"table": "tables/waves"}}]}]})");
    Scene* scene = SceneLoading::LoadNow("S");
    ASSERT_NE(scene, nullptr);
    auto* p = scene->Roots()[0]->GetComponent<Probe>();
    // The scene file gives a plain path, and the field ends up with both the loaded table and that
    // path.
    ASSERT_TRUE(p->table);
    EXPECT_EQ(p->table->title, "first");
    EXPECT_EQ(p->table.path, "tables/waves");
}

TEST(Resources, TemplatesLiveInAHiddenSceneThatNoLookupSees) {
    ContentFixture f;
    f.Write("templates/props/Lamp.json", R"({"name": "Lamp", "components": [{"type": "Probe"}]})");
    Object* lamp = Resources::LoadTemplate("props/Lamp");
    ASSERT_NE(lamp, nullptr);
    // The "templates/" folder and the ".json" ending may be left out or given. The short form is
    // the one TemplatePathOf returns.
    EXPECT_EQ(Resources::LoadTemplate("templates/props/Lamp.json"), lamp) << "both spellings name one template";
    EXPECT_EQ(f.w.world.FindObjectOfType<Probe>(true), nullptr);
    EXPECT_EQ(f.w.world.Find("Lamp"), nullptr);
    EXPECT_TRUE(lamp->GetScene()->IsHidden());
    EXPECT_EQ(Resources::TemplatePathOf(lamp), "props/Lamp");
    // A path belongs to the template's root object; asking for its parent gives an empty string.
    EXPECT_EQ(Resources::TemplatePathOf(lamp->Parent()), "");
    // The template holds a Probe, which logs its hooks, so an empty log proves that loading a
    // template wakes nothing.
    EXPECT_TRUE(HookLog().empty());
}

TEST(Resources, BrokenAndSelfContainingTemplatesAreRefused) {
    struct Case {
        const char* name;
        const char* json;
        const char* expected;
    };
    // The "self" case lists itself as its own child, which would never finish expanding if it were
    // not caught. The "unsafe path" case climbs out of the content folder with "..", and the path
    // is refused.
    const Case cases[] = {
        {"self", R"({"name": "Loop", "children": [{"template": "Loop"}]})", "the template contains itself"},
        {"bad field", R"({"name": "Loop", "components": [{"type": "Probe", "fields": {"flag": "yes"}}]})",
         "Content error in templates/Loop.json at Loop, field Probe.flag"},
        {"not an object", R"([])", "not a JSON object"},
        {"unsafe path", R"({"name": "Loop", "children": [{"template": "../../outside"}]})", "path refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ContentFixture f;
        f.Write("templates/Loop.json", c.json);
        EXPECT_EQ(Resources::Instantiate("Loop"), nullptr);
        EXPECT_TRUE(f.w.log.Contains(LogLevel::Error, c.expected));
        EXPECT_TRUE(HookLog().empty());
        // "Test" is the scene already open in the fixture. Having no roots there shows that a
        // refused template does not leave a half-built object.
        EXPECT_EQ(f.w.world.FindScene("Test")->Roots().size(), 0u) << "nothing is left behind";
    }
}

// The first object is a copy of the template with changes: name and position come from the scene
// file, while the tag "Candle" and the count 2 come from the template. The second object shows the
// two kinds of reference, one to a template by path and one to an object by id.
TEST(Resources, ScenesPlaceTemplateInstancesAndReferToTemplates) {
    ContentFixture f;
    f.Write("templates/props/Lamp.json", R"({"name": "Lamp", "tag": "Candle", "components": [{"type": "Probe", "fields": {"count": 2}}]})");
    f.Write("scenes/S.json", R"({"objects": [
        {"id": 1, "template": "props/Lamp", "name": "LeftLamp", "transform": {"position": [-3, 0, 0]}},
        {"name": "Spawner", "components": [{"type": "Probe", "fields": {"target": {"template": "props/Lamp"}, "buddy": {"ref": 1}}}]}]})");
    Scene* scene = SceneLoading::LoadNow("S");
    ASSERT_NE(scene, nullptr);
    auto roots = scene->Roots();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name, "LeftLamp");
    EXPECT_EQ(roots[0]->tag, "Candle");
    EXPECT_EQ(roots[0]->GetTransform().LocalPosition(), Vector3(-3, 0, 0));
    EXPECT_EQ(roots[0]->GetComponent<Probe>()->count, 2);
    auto* spawner = roots[1]->GetComponent<Probe>();
    // {"template": path} gives the shared template itself, not a new copy.
    EXPECT_EQ(spawner->target.Get(), Resources::LoadTemplate("props/Lamp"));
    // Id 1 belongs to the placed lamp, an object, while buddy wants a component, so the reference
    // resolves to the Probe that the template brought along.
    EXPECT_EQ(spawner->buddy.Get(), roots[0]->GetComponent<Probe>());
}

}  // namespace
}  // namespace engine::test
