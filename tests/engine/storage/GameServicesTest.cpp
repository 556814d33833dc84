#include <gtest/gtest.h>

#include <regex>

#include "engine/platform/DesktopGameServices.h"
#include "engine/platform/GameServices.h"
#include "tests/engine/storage/StorageFixture.h"

using engine::platform::DesktopGameServices;
using engine::platform::GameServices;

namespace storage_test {

class DesktopGameServicesTest : public StorageTest {};

TEST_F(DesktopGameServicesTest, SigningInKeepsOneLocalIdAcrossRuns) {
    GameServices& services = GameServices::Current();
    EXPECT_FALSE(services.IsSignedIn());
    EXPECT_EQ(services.LocalUserId(), "");
    bool result = false;
    services.SignIn([&](bool ok) { result = ok; });
    EXPECT_TRUE(result);
    EXPECT_TRUE(services.IsSignedIn());
    const std::string id = services.LocalUserId();
    EXPECT_TRUE(std::regex_match(id, std::regex("local-[0-9a-f]{32}"))) << id;
    EXPECT_TRUE(w.log.Contains("signed in locally as " + id));

    Restart();
    GameServices& again = GameServices::Current();
    EXPECT_FALSE(again.IsSignedIn()) << "a new run signs in again";
    again.SignIn(nullptr);
    EXPECT_EQ(again.LocalUserId(), id);
}

TEST_F(DesktopGameServicesTest, AnUnreadableIdFileIsSetAsideAndANewIdMade) {
    WriteBytes(Dir() / DesktopGameServices::FileName, "{\"localUserId\": \"../../etc\"}");
    DesktopGameServices services;
    services.SignIn(nullptr);
    EXPECT_TRUE(std::regex_match(services.LocalUserId(), std::regex("local-[0-9a-f]{32}")));
    EXPECT_EQ(FilesStartingWith(std::string(DesktopGameServices::FileName) + ".corrupt-").size(), 1u);
}

TEST_F(DesktopGameServicesTest, AnInstalledBackendReplacesTheDesktopOne) {
    struct Fake : GameServices {
        void SignIn(std::function<void(bool)> done) override {
            if (done) done(false);
        }
        bool IsSignedIn() const override { return true; }
        std::string LocalUserId() const override { return "fake"; }
    };
    GameServices::Install(std::make_unique<Fake>());
    EXPECT_EQ(GameServices::Current().LocalUserId(), "fake");
    GameServices::Install(nullptr);
    EXPECT_EQ(GameServices::Current().LocalUserId(), "");
}

}  // namespace storage_test
