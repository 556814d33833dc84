#pragma once
// Menus: the holder of every menu page, held by the director as its `menus`.
// It shows one page at a time (`currentMenu`), switches the shared frame
// (`commonGUI`, `commonElements`) and measures how long the shown page stays
// open (unscaled time, outside Play and Cutscene).
//
// DisplayMenu(page, ...) closes the current page when it is another one and
// displays the new page; DisplayMenu() saves the profile first and shows the
// main page. CloseMenu forgets the current page in every case, and closes it
// only when it is the current one. HideAll deactivates every page listed in
// `menus` and the shared frame. On enable the holder hides everything.

#include <vector>

#include "engine/core/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/runs/GameRun.h"

namespace engine {
class Object;
}

namespace morvex {

class GameDirector;
class MainMenu;
class MenuSimpleButton;
class SimpleMenu;
class TouchInput;

class Menus : public engine::Component {
public:
    // pages ------------------------------------------------------------------
    // Saves the profile, then DisplayMenu(main, true, true, false).
    void DisplayMenu();
    // Closes the current page when it is another one, then displays `page`
    // with the current one as its previous page when `selectPreviousMenu`.
    void DisplayMenu(SimpleMenu* page, bool selectPreviousMenu = true, bool fadeIn = true,
                     bool isFirstDisplayedPage = false);
    // Raises onMenuClosed and closes the page when it is the current one;
    // the current page is forgotten either way.
    void CloseMenu(SimpleMenu* page);
    // Every active page of `menus` and the shared frame off.
    void HideAll();
    void HideCommonGUI() { SetCommonGUIActive(false); }
    void SetCommonGUIActive(bool active);
    // The game-over page of the main player's run: GetGameOverMenu().
    SimpleMenu* gameOver() const;

    // fields -----------------------------------------------------------------
    // Handed to every touch handler below the holder and to every page of `menus`.
    engine::Ref<TouchInput> touchInput;
    engine::Ref<GameDirector> director;
    engine::Ref<engine::Object> commonGUI;
    std::vector<engine::Ref<engine::Object>> commonElements;
    engine::Ref<MenuSimpleButton> exitButton;
    engine::Ref<MainMenu> main;
    engine::Ref<SimpleMenu> pause;
    engine::Ref<SimpleMenu> lives;
    engine::Ref<SimpleMenu> run;  // the run modes page (a ModesMenu)
    engine::Ref<engine::Object> gameOverContainer;
    std::vector<engine::Ref<SimpleMenu>> menus;  // every page, for HideAll
    // Played once, with a 0.25 s fade-out, as every menu sound.
    engine::Asset<engine::AudioClip> pressButtonSound, buttonFocusSound;
    void PlayMenuSound(const engine::Asset<engine::AudioClip>& clip);

    // game-over pages (MenusGameOver.cpp) -------------------------------------
    // One page per game-over type of the runs.
    struct GameOverMenu {
        GameRun::GameOverType type = GameRun::GameOverType::Progression;
        engine::Ref<SimpleMenu> menu;
        static void Describe(engine::RecordBuilder<GameOverMenu>& r);
    };
    std::vector<GameOverMenu> gameOverMenus;
    // The page of the main player's current run's game-over type; the first
    // listed page when none has that type (or there is no run); none without pages.
    SimpleMenu* GetGameOverMenu() const;
    static void DescribeGameOver(engine::TypeBuilder<Menus>& t);

    // state ------------------------------------------------------------------
    engine::Ref<SimpleMenu> currentMenu;
    float currentMenuElapsedTime = 0;  // seconds, unscaled

    // events -----------------------------------------------------------------
    engine::Event<SimpleMenu*> onMenuDisplayed;
    engine::Event<SimpleMenu*, float> onMenuClosed;  // the page, seconds shown

    static void Describe(engine::TypeBuilder<Menus>& t);

protected:
    void OnEnable() override;
    void OnFrame() override;
    void OnApplicationQuit() override;
};

}  // namespace morvex
