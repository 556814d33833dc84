#pragma once
// The end of a run on the manual clock: the run manager and the director in
// the shipped order (the run manager hears a game end first), the menus with
// a main page, a lives page and one run page per game-over type, and a run
// being played by the main player.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/runs/GameDirector.h"
#include "game/runs/RunManager.h"
#include "game/ui/MainMenu.h"
#include "game/ui/Menus.h"
#include "game/ui/RunMenu.h"
#include "tests/game/player/PlayerWorld.h"

namespace morvex::test {

// A run that writes down what is asked of it and ends its games as the run
// manager expects (the end state set).
struct RecordingRun : GameRun {
    std::vector<std::string>* calls;
    explicit RecordingRun(std::vector<std::string>* c) : calls(c) {}
    void ContinueFromRetryPoint() override { calls->push_back("ContinueFromRetryPoint"); }
    void OnPreGameStart() override { calls->push_back("OnPreGameStart"); }
    void OnGameOver(int wave) override { RunManager::Instance()->CheckGameEndState(nullptr, wave, false); }
    void OnGameSuccess(int wave) override { RunManager::Instance()->CheckGameEndState(nullptr, wave, true); }
};

struct EndWorld : PlayerWorld {
    std::vector<std::string> calls;
    GameDirector* director = nullptr;
    RunManager* runs = nullptr;
    Menus* menus = nullptr;
    MainMenu* mainPage = nullptr;
    SimpleMenu* livesPage = nullptr;
    RunMenu* scoringPage = nullptr;
    std::shared_ptr<RecordingRun> run = std::make_shared<RecordingRun>(&calls);

    EndWorld() {
        engine::Object* d = world.CreateObject("GameDirector");
        d->SetActive(false);
        director = d->AddComponent<GameDirector>();
        engine::Object* r = world.CreateObject("RunManager");
        r->SetActive(false);
        runs = r->AddComponent<RunManager>();
        runs->director = director;
        r->SetActive(true);
        d->SetActive(true);

        menus = world.CreateObject("Menus")->AddComponent<Menus>();
        mainPage = Page<MainMenu>("Main");
        livesPage = Page<SimpleMenu>("Lives");
        menus->main = mainPage;
        menus->lives = livesPage;
        menus->gameOverContainer = world.CreateObject("GameOver");
        for (auto type : {GameRun::GameOverType::Progression, GameRun::GameOverType::Scoring}) {
            RunMenu* page = Page<RunMenu>(type == GameRun::GameOverType::Scoring ? "Scoring" : "Progression");
            page->menuType = RunMenu::MenuType::GameOver;
            menus->gameOverMenus.push_back({type, page});
            if (type == GameRun::GameOverType::Scoring) scoringPage = page;
        }

        Main()->data = std::make_shared<ProfileData>();
        run->id = 510001;
        run->totalWaves = 10;
        run->gameOverType = GameRun::GameOverType::Scoring;
        runs->run = run;
    }
    template <class T>
    T* Page(const std::string& name) {
        engine::Object* o = world.CreateObject(name);
        T* page = o->AddComponent<T>();
        o->SetActive(false);
        return page;
    }
    ProfileData::RunStats& Stats() { return Main()->data->GetRunStats(run->id); }
    void Step(double seconds) { sw.w.StepSeconds(seconds); }
};

}  // namespace morvex::test
