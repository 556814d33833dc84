/*
 * Requests content bundles by name and steps the world frame by frame while recording the status
 * of each request. Bundle names are mapped to folders by the manifest that the fixture writes. A
 * request ends in Done or Failed, and on cellular data it holds until the confirmation gives an
 * answer.
 */
#include <gtest/gtest.h>

#include "engine/content/OnDemandBundles.h"
#include "tests/engine/content/ContentFixture.h"

namespace engine::test {
namespace {

// "game" has a folder with one scene and one table, while "gone" is listed in the manifest but has
// no files. A name missing from the manifest, such as "other", is the third situation the tests
// use.
struct BundleFixture : ContentFixture {
    BundleFixture() {
        Write("manifest.json", R"({"bundles": {"game": "bundles/game", "gone": "bundles/gone"}})");
        Write("bundles/game/scenes/Game.json", R"({"objects": []})");
        Write("bundles/game/tables/extra.json", "{}");
    }
    // The status is taken once before the first step and once after each step, so the result has
    // at most frames + 1 entries and repeats a status that did not change. A request going from
    // Queued through Downloading to Done takes two steps and gives three entries, after which the
    // loop stops early.
    std::vector<BundleStatus> Follow(const std::shared_ptr<BundleRequest>& r, int frames) {
        std::vector<BundleStatus> seen{r->Status()};
        for (int i = 0; i < frames && !r->IsDone(); ++i) {
            w.Step();
            seen.push_back(r->Status());
        }
        return seen;
    }
};

TEST(OnDemandBundles, DeliveryReportsItsStatusOverAFewFrames) {
    using S = BundleStatus;
    struct Case {
        const char* name;
        const char* bundle;
        std::vector<S> statuses;
    };
    const Case cases[] = {
        {"delivered", "game", {S::Queued, S::Downloading, S::Done}},
        {"missing folder", "gone", {S::Queued, S::Downloading, S::Failed}},
        {"unknown bundle", "other", {S::Queued, S::Downloading, S::Failed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BundleFixture f;
        auto request = OnDemandBundles::Request(c.bundle);
        EXPECT_EQ(f.Follow(request, 10), c.statuses);
        ASSERT_NE(request->GetBundle(), nullptr) << "opened after a failure too";
    }
}

TEST(OnDemandBundles, ADeliveredBundleListsItsScenesAndAssets) {
    BundleFixture f;
    auto request = OnDemandBundles::Request("game");
    f.Follow(request, 10);
    auto bundle = request->GetBundle();
    // Scenes and other assets are listed apart, and both keep their full path from the content
    // root, not from the bundle folder.
    EXPECT_EQ(bundle->ScenePaths(), (std::vector<std::string>{"bundles/game/scenes/Game.json"}));
    EXPECT_EQ(bundle->AssetNames(), (std::vector<std::string>{"bundles/game/tables/extra.json"}));
    EXPECT_EQ(request->Describe(), "game: Done");
}

TEST(OnDemandBundles, OnCellularDataTheRequestWaitsForTheUsersAnswer) {
    using S = BundleStatus;
    for (bool accepts : {true, false}) {
        SCOPED_TRACE(accepts ? "accepted" : "declined");
        BundleFixture f;
        OnDemandBundles::SetOnCellularData(true);
        OnDemandBundles::SetCellularAnswer(accepts);
        auto request = OnDemandBundles::Request("game");
        // Three frames give four entries, the first being Queued. The wait has no end of its own
        // in these frames, so the request stays put until it is answered.
        EXPECT_EQ(f.Follow(request, 3), (std::vector<S>{S::Queued, S::WaitingForWiFi, S::WaitingForWiFi, S::WaitingForWiFi}));
        int answers = 0;
        // Starting from the opposite value means a callback that never runs, or passes the wrong
        // answer, fails the check below.
        bool answer = !accepts;
        OnDemandBundles::ShowCellularDataConfirmation([&](bool ok, const std::string& error) {
            ++answers;
            answer = ok;
            EXPECT_TRUE(error.empty());
        });
        auto rest = f.Follow(request, 10);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(answer, accepts);
        // Just the last status is checked, since accepting and declining may pass through
        // different steps. Declining ends the request as Failed, yet the callback above still gets
        // an empty error text.
        EXPECT_EQ(rest.back(), accepts ? S::Done : S::Failed);
    }
}

}  // namespace
}  // namespace engine::test
