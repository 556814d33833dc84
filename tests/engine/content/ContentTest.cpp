/*
 * Covers how content paths are checked, read and mapped through the manifest. IsSafePath judges
 * the text of a path alone, while the other tests write real files through the fixture and read
 * them back by relative path. Failures come back as empty results, with the reason in an error
 * string or in the world's log.
 */
#include <gtest/gtest.h>

#include "tests/engine/content/ContentFixture.h"

namespace engine::test {
namespace {

TEST(Content, PathsThatCouldLeaveTheContentFolderAreRefused) {
    struct Case {
        const char* name;
        // A std::string, because the nul case has to carry its zero byte: the explicit length of
        // 10 keeps "scenes/a", the nul and the "b", where a C string would end at "a".
        std::string path;
        bool safe;
    };
    const Case cases[] = {
        {"plain", "scenes/Level1.json", true},
        {"nested", "templates/entities/monsters/Creeper.json", true},
        {"dot segment", "scenes/./Level1.json", true},
        {"dots inside a name", "tables/a..b.json", true},
        {"empty", "", false},
        {"absolute", "/etc/passwd", false},
        {"parent", "../secret.json", false},
        {"parent inside", "scenes/../../secret.json", false},
        {"parent at the end", "scenes/..", false},
        {"backslash", "scenes\\..\\x", false},
        {"drive", "C:/x.json", false},
        {"newline", "scenes/a\nb", false},
        {"nul", std::string("scenes/a\0b", 10), false},
        {"very long", std::string(2000, 'a'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_EQ(Content::IsSafePath(c.path, &why), c.safe) << why;
        // Each refusal must also give a reason, since callers pass it on.
        if (!c.safe) EXPECT_FALSE(why.empty());
    }
}

TEST(Content, ReadingAnUnsafePathLogsAndGivesNothing) {
    ContentFixture f;
    f.Write("scenes/A.json", "{}");
    std::string error;
    EXPECT_TRUE(Content::ReadText("scenes/A.json", &error).has_value());
    // This path would lead back to the file just read, so the refusal comes from the ".." itself
    // and not from a missing file.
    EXPECT_FALSE(Content::ReadText("scenes/../scenes/A.json", &error).has_value());
    EXPECT_NE(error.find("leaves the content folder"), std::string::npos);
    // An acceptable path with nothing behind it gets a different error, so the two failures can be
    // told apart.
    EXPECT_FALSE(Content::ReadText("scenes/Missing.json", &error).has_value());
    EXPECT_EQ(error, "no such file");
    EXPECT_FALSE(Content::Resolve("/abs").has_value());
    EXPECT_TRUE(f.w.log.Contains(LogLevel::Error, "Content path refused"));
}

TEST(Content, TheManifestListsScenesResourcesAndBundles) {
    ContentFixture f;
    f.Write("manifest.json", R"({"scenes": ["System", "Screens"],
        "resources": {"OnDemandResourcesManifest": "tables/on_demand_manifest"},
        "bundles": {"game": "bundles/game"}})");
    EXPECT_EQ(Content::ManifestScenes(), (std::vector<std::string>{"System", "Screens"}));
    EXPECT_EQ(Content::MapResource("OnDemandResourcesManifest"), "tables/on_demand_manifest");
    // A name the manifest does not list comes back unchanged, so callers can pass either a
    // resource name or a path.
    EXPECT_EQ(Content::MapResource("tables/worlds"), "tables/worlds");
    EXPECT_EQ(Content::BundleFolder("game"), "bundles/game");
    // Unlike resources, an unknown bundle has no fallback and gives an empty string.
    EXPECT_EQ(Content::BundleFolder("other"), "");
}

TEST(Content, AMalformedManifestIsAnEmptyOneAndSaysSo) {
    ContentFixture f;
    f.Write("manifest.json", "{ not json");
    // Broken JSON must not stop the caller: the scene list is simply empty, and the logged error
    // naming the file is the only sign that differs from a manifest without scenes.
    EXPECT_TRUE(Content::ManifestScenes().empty());
    EXPECT_TRUE(f.w.log.Contains(LogLevel::Error, "manifest.json"));
}

}  // namespace
}  // namespace engine::test
