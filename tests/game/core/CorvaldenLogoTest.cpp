/*
 * Runs the start-up logo frame by frame against its shipped animation controller and checks when a
 * skip press counts, when loading starts and how the splash ends. The fixture builds the animator,
 * logo, skip button and system manager by hand and links them by pointer, so a test only steps the
 * world, presses the button and reads the name of the animator state. The expected path is Hidden,
 * FadeIn, Display, then the end of the opening, after which a separate call starts the fade-out.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/CorvaldenLogo.h"
#include "game/core/GameParameters.h"
#include "game/core/SystemManager.h"
#include "game/story/VideoManager.h"
#include "game/ui/MenuSimpleButton.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

// A power of two is exact in binary, so adding up frames brings no rounding error.
constexpr double kFrame = 1.0 / 64;

// The start-up object with the shipped logo controller, a skip button and,
// when asked, the stored key that allows skipping.
struct LogoFixture {
    engine::test::TestWorld w;
    SystemManager* system = nullptr;
    CorvaldenLogo* logo = nullptr;
    engine::Animator* animator = nullptr;
    MenuSimpleButton* skip = nullptr;
    engine::Object* splash = nullptr;

    explicit LogoFixture(bool returningPlayer, bool skipSplashScreens = false) {
        engine::RegisterAnimationTypes();
        w.world.CreateObject("Android")->AddComponent<GameParameters>()->skipSplashScreens = skipSplashScreens;
        engine::RegisterType<CorvaldenLogo>("CorvaldenLogo");
        if (returningPlayer) engine::SettingsStore::SetString(CorvaldenLogo::kSkipAllowedKey, "Save:123456");
        engine::Object* logoObject = w.world.CreateObject("Logo");
        // Kept inactive while the parts are added, so nothing on it wakes before the controller is
        // loaded and the references are set. The fixture never activates it again; that is left to
        // the code under test.
        logoObject->SetActive(false);
        animator = logoObject->AddComponent<engine::Animator>();
        animator->controller.path = "animations/controllers/CorvaldenLogo";
        animator->SetController(engine::AnimatorController::Load(animator->controller.path));
        logo = logoObject->AddComponent<CorvaldenLogo>();
        logo->animator = animator;
        skip = w.world.CreateObject("SkipButton")->AddComponent<MenuSimpleButton>();
        logo->skipButton = skip;
        system = w.world.CreateObject("SystemManager")->AddComponent<SystemManager>();
        splash = w.world.CreateObject("Splash");
        splash->SetActive(false);
        system->splashScreen = splash->AddComponent<engine::SpriteRenderer>();
        system->corvaldenAnimator = animator;
        system->logEnabled = true;
    }
    void Frames(int n = 1) { w.Step(kFrame, n); }
    std::string State() const { return animator->GetCurrentStateInfo(0).name; }
};

TEST(CorvaldenLogoTest, TheSkipIsGatedOnTheStoredKey) {
    struct Case {
        const char* name;
        bool returningPlayer;
        const char* stateAfterSkip;
    };
    // The press comes in FadeIn and the state is read one frame later: without the key it is still
    // FadeIn, with it the animator is already in Display.
    const Case cases[] = {{"first run: no effect", false, "FadeIn"}, {"returning player: to Display", true, "Display"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogoFixture f(c.returningPlayer);
        f.Frames(3);
        ASSERT_EQ(f.State(), "FadeIn");
        EXPECT_TRUE(f.splash->ActiveSelf()) << "the splash background shows with the fade-in";
        f.skip->Press();
        f.Frames();
        EXPECT_EQ(f.State(), c.stateAfterSkip);
    }
}

TEST(CorvaldenLogoTest, ASkipOutsideTheFadeInChangesNothing) {
    LogoFixture f(true);
    // 1.6 s is past the fade-in. The half second after the press shows that it is not kept and
    // acted on later.
    f.w.StepSeconds(1.6, kFrame);
    ASSERT_EQ(f.State(), "Display");
    f.skip->Press();
    f.w.StepSeconds(0.5, kFrame);
    EXPECT_EQ(f.State(), "Display");
}

TEST(CorvaldenLogoTest, AVideoOnScreenTakesTheSkip) {
    // The key is stored, so a skip would reach Display if no video were playing; staying in FadeIn
    // is therefore the video's doing.
    LogoFixture f(true);
    auto* video = f.w.world.CreateObject("Video")->AddComponent<VideoManager>();
    auto* screen = f.w.world.CreateObject("Screen")->AddComponent<MenuSimpleButton>();  // any component stands for the renderer
    video->videoScreen = screen;
    video->isPlaying = true;
    int skipped = 0;
    video->onVideoSkipped.Add(nullptr, "s", [&] { ++skipped; });
    f.Frames(3);
    f.skip->Press();
    f.Frames();
    EXPECT_EQ(skipped, 1);
    EXPECT_FALSE(video->isPlaying);
    EXPECT_EQ(f.State(), "FadeIn") << "the logo keeps its fade-in";
}

TEST(CorvaldenLogoTest, TheOpeningDrivesLoadingAndTheLoadedEvent) {
    LogoFixture f(true);
    int loaded = 0;
    SystemManager::onLoaded.Add(nullptr, "n", [&] { ++loaded; });
    f.w.StepSeconds(1.6, kFrame);  // through the fade-in into Display, whose first events start the loading
    EXPECT_TRUE(f.w.log.Contains("Start loading scenes"));
    EXPECT_FALSE(f.skip->IsShown()) << "hidden once the loading starts";
    f.w.StepSeconds(2.5, kFrame);
    EXPECT_TRUE(f.system->openingIsEnded);
    EXPECT_FALSE(f.logo->IsEnabled());
    EXPECT_EQ(loaded, 1) << "an empty list is loaded at once; the opening ended last";
    f.system->FadeOutLogo();
    f.w.StepSeconds(1.5, kFrame);
    // Searched by name, because the fixture's logo and animator pointers must not be used once
    // their object is destroyed.
    EXPECT_EQ(f.w.world.Find("Logo"), nullptr) << "the splash destroys itself at the end of its fade-out";
}

TEST(CorvaldenLogoTest, SkippingTheSplashScreensStartsOnDisplayAtTheEndOfTheFirstFrame) {
    // No stored key here: the parameter alone has to bring up Display, without the button being
    // pressed.
    LogoFixture f(false, true);
    f.Frames();
    EXPECT_EQ(f.State(), "Hidden") << "the trigger is set at the end of the frame";
    f.Frames();
    EXPECT_EQ(f.State(), "Display");
    EXPECT_FALSE(f.splash->ActiveSelf()) << "no splash background";
}

}  // namespace
}  // namespace morvex
