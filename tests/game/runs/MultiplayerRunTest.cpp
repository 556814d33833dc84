// The versus run on the manual clock: who wins a round, a draw, the game won
// through the rounds-to-win condition, the arena built from a pattern and
// rebuilt without piling up objects or waypoints, the damage and dash
// statistics, the pools drawn without repeat, the round-end popup and its
// fallbacks, the handlers held for one game only, and what a run table of
// this kind refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "game/actors/Damage.h"
#include "game/actors/HealthManager.h"
#include "game/ai/NavMap.h"
#include "game/base/Toolbox.h"
#include "game/input/SecondaryButtonHandler.h"
#include "game/player/PlayerControls.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/Music.h"
#include "game/runs/GameCondition.h"
#include "game/runs/MultiplayerRun.h"
#include "game/runs/RunRegistries.h"
#include "game/ui/LocalizationData.h"
#include "game/ui/RoundEndPopup.h"
#include "engine/storage/SettingsStore.h"
#include "tests/game/player/PlayerWorld.h"

namespace morvex::test {
namespace {

// A pattern picture: one string per row, top row first; '#' black, 'B' blue,
// 'P' green, 'Y' yellow, anything else white.
std::shared_ptr<engine::Texture> Pattern(const std::vector<std::string>& rows) {
    // The width is read from the first row, so there must be at least one row and all must be
    // equally long; a shorter one would be read past its end.
    const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows.front().size());
    engine::Image image(w, h, engine::Color::White());
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) {
            const char c = rows[static_cast<size_t>(r)][static_cast<size_t>(x)];
            const engine::Color colour = c == '#'   ? engine::Color{0, 0, 0, 1}
                                         : c == 'B' ? engine::Color{0, 0, 1, 1}
                                         : c == 'P' ? engine::Color{0, 1, 0, 1}
                                         : c == 'Y' ? engine::Color{1, 1, 0, 1}
                                                    : engine::Color::White();
            // Image rows count from the bottom while the strings count from the top, hence the
            // flip: with two rows, string 0 goes to y = 1 and string 1 to y = 0.
            image.SetPixel(x, h - 1 - r, colour);
        }
    return std::make_shared<engine::Texture>(std::move(image));
}

// Four players in a level with a map, a generator and pooled light blocks; a
// versus run held by the run manager.
struct VersusWorld : PlayerWorld {
    // These members are initialised in the order written, after the PlayerWorld base and before
    // the constructor's body, so the body can use all of them.
    RunManager* manager = world.CreateObject("RunManager")->AddComponent<RunManager>();
    RecyclableEntity* block = Monster("LightBlock", [](Entity& e) { e.tags = {"Block"}; });
    RecyclableEntity* unbreakable = Monster("LightBlockUnbreaking", [](Entity& e) { e.tags = {"Block"}; });
    std::shared_ptr<MultiplayerRun> run = std::make_shared<MultiplayerRun>();

    VersusWorld() {
        level->map = Map();
        level->generator = generator;
        level->spawnPoints.clear();  // the arena makes its own
        // The points that came with PlayerWorld go from the roster too, so that players are placed
        // on the arena's points.
        roster->playerSpawnPoints.clear();
        run->lightBlock = block;
        run->lightBlockUnbreaking = unbreakable;
        // A cell of one unit lets the tests read positions straight from the pattern's columns and
        // rows.
        run->lightBlockSize = 1;
        // The phase below names its world by this id, so the id is set and the world listed before
        // the phases are loaded.
        hub->id = 10005;
        WorldsList::worlds.emplace_back(hub);
        RunPhases::Phase arena;
        arena.id = 900501;
        arena.worldId = 10005;
        arena.rulesId = 700501;
        arena.length = 99;
        run->phases.Add(arena);
        run->phases.Loaded();
        run->Loaded();
        manager->run = run;
        Main()->data = std::make_shared<ProfileData>();
        game->SetState(GameState::Play);
        sw.w.Step(1.0 / 64);
    }
    // Brings count players into the game; tests call it before they touch playersStats. The resize
    // keeps the list at exactly count entries even if it already held some when the loop appended
    // its own. The roster's active players are updated before ResetGame, so the run resets with
    // the joined players in place.
    void Join(int count) {
        roster->EnterMultiplayerMode(count, true);
        for (int i = 0; i < count; ++i) roster->connectedPlayers.emplace_back(roster->players[static_cast<size_t>(i)]);
        roster->connectedPlayers.resize(static_cast<size_t>(count));
        roster->UpdateActivePlayers();
        run->ResetGame();
    }
    // Each joined player on its own entity with that health (0: dead).
    void Fighters(const std::vector<float>& health) {
        // Entry i is the health of player i. An entity the player already has is used again, not
        // spawned a second time.
        for (size_t i = 0; i < health.size(); ++i) {
            Player* p = At(i);
            if (!p->entity) p->Spawn(point);
            Entity* e = p->entity.Get();
            // A failed assert leaves only this helper, not the test that called it.
            ASSERT_NE(e, nullptr);
            e->health->baseMax = 100;
            e->health->amount = health[i];
            // Writing the amount alone does not make an entity die, so a fighter without health is
            // also told to.
            if (health[i] <= 0) e->Die(false);
        }
    }
    // The spawned entities made from that template.
    std::vector<Entity*> SpawnedFrom(const RecyclableEntity* prefab) {
        // Copies are recognised by name, so two templates must not share one. References whose
        // entity is gone are passed over.
        std::vector<Entity*> out;
        for (const auto& r : spawns->spawnedEntities)
            if (Entity* e = r.Get(); e && e->GetObject()->name == prefab->GetObject()->name) out.push_back(e);
        return out;
    }
    // Counts over the world's scenes together, so an object left behind shows whichever scene it
    // was put in.
    size_t ObjectCount() const {
        size_t n = 0;
        for (engine::Scene* scene : world.Scenes()) n += static_cast<size_t>(scene->ObjectCount());
        return n;
    }
    // The wins in the order of playersStats, where index 0 is At(0).
    std::vector<int> Wins() const {
        std::vector<int> out;
        for (const auto& s : run->playersStats) out.push_back(s.wins);
        return out;
    }
    // The template stays inactive, since it is only what the run opens a popup from. Its texts are
    // set here because no content file fills them.
    RoundEndPopup* PopupTemplate(const std::string& name) {
        engine::Object* o = world.CreateObject(name);
        o->SetActive(false);
        auto* popup = o->AddComponent<RoundEndPopup>();
        popup->playerWinsText = TranslatedText(LocalizedTextKey::Multiplayer_PlayerWins_Title);
        popup->drawText = TranslatedText(LocalizedTextKey::Multiplayer_Draw_Title);
        popup->roundText = TranslatedText(LocalizedTextKey::Multiplayer_RoundTitle);
        return popup;
    }
    // The shipped texts, in English.
    static void English() {
        // Both sources are set, the system's language and the stored choice, so the texts compared
        // do not depend on the machine or on an earlier test.
        LocalizationData::systemLanguageName = [] { return std::string("English"); };
        engine::SettingsStore::SetString(LocalizationData::CURRENT_LANGUAGE_SAVE_KEY, "English");
    }
};

// The round's end despawns the entities themselves: a player keeps the
// reference (only its own Despawn drops it) to an entity back in the pool.
bool InThePool(const Player* p) {
    // No entity at all counts as well, so the check also holds after a player's own Despawn.
    const Entity* e = p->entity.Get();
    return !e || !e->GetObject()->ActiveInHierarchy();
}

TEST(MultiplayerRun, TheLivingPlayerOfMostHealthWinsTheRoundAndNobodyOnADraw) {
    struct Case {
        const char* name;
        std::vector<float> health;
        std::vector<int> wins;
        const char* title;
    };
    const Case cases[] = {
        {"40 and 40: the first in the list", {40, 40}, {1, 0}, "Player 1 wins"},
        {"the second has more", {30, 50}, {0, 1}, "Player 2 wins"},
        {"the healthier one is dead", {10, 0, 90}, {1, 0, 0}, "Player 1 wins"},
        {"all dead: a draw", {0, 0}, {0, 0}, "Draw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VersusWorld w;
        VersusWorld::English();
        // The list starts with the popup for two players, so a count of n looks at index n - 2.
        w.run->roundEndPopups = {w.PopupTemplate("RoundEnd2"), w.PopupTemplate("RoundEnd3")};
        w.Join(static_cast<int>(c.health.size()));
        w.Fighters(c.health);
        // Called directly, without the wait that OnWaveEnd puts before it.
        w.run->CheckWinningPlayer();
        EXPECT_EQ(w.Wins(), c.wins);
        // After the first round the count from before is still 0, also for a player whose wins
        // just became 1.
        for (const auto& s : w.run->playersStats) EXPECT_EQ(s.previousWins, 0);
        auto* popup = dynamic_cast<RoundEndPopup*>(DialogWindow::currentDialog.Get());
        ASSERT_NE(popup, nullptr) << "the popup opens, a draw too";
        EXPECT_EQ(popup->run, w.run.get());
        // Searched for inside the title, which may hold more than these words.
        EXPECT_NE(popup->title.find(c.title), std::string::npos) << popup->title;
        EXPECT_EQ(popup->subtitle, "Round 1");
        // The state is read after a step, so that a change asked for during the check has taken
        // effect.
        w.Step();
        EXPECT_TRUE(GameManager::StateIs(GameState::Cutscene)) << "the round is over";
    }
}

TEST(MultiplayerRun, TheRoundCheckWaitsAndIsSkippedOutOfPlay) {
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "the game left Play meanwhile" : "still in Play");
        VersusWorld w;
        w.Join(2);
        w.Fighters({40, 20});
        w.run->OnWaveEnd();
        // Two halves of a second lie around the 0.75 s wait: the first reading comes at 0.5 s, the
        // second at 1 s. The state changes between them, so it has to be looked at when the wait
        // runs out and not when OnWaveEnd is called.
        w.StepSeconds(0.5);
        EXPECT_EQ(w.Wins(), (std::vector<int>{0, 0})) << "0.75 s later, not before";
        if (paused) w.game->SetState(GameState::Menu);
        w.StepSeconds(0.5);
        EXPECT_EQ(w.Wins(), paused ? (std::vector<int>{0, 0}) : (std::vector<int>{1, 0}));
    }
}

TEST(MultiplayerRun, TheLastWinNeededSkipsThePopupAndEndsTheGameThroughTheRoundsCondition) {
    VersusWorld w;
    w.run->roundEndPopups = {w.PopupTemplate("RoundEnd2")};
    w.Join(2);
    GameCondition stored;
    stored.variable = GameCondition::Variable::Players_RemaingRoundsToWin;
    auto condition = GameCondition::Create(stored);
    ASSERT_NE(condition, nullptr);
    // What remains is the rounds needed less the wins of the best player: 8 - 0 here, and 8 - 8 =
    // 0 at the end although the first player still has none.
    EXPECT_EQ(w.run->RemainingRoundsToWin(), 8) << "nobody has a win";
    EXPECT_EQ(condition->GetCurrentGameValue(), 8);
    std::vector<int> increases;
    w.manager->onWaveIncrease.Add(nullptr, "t", [&](int wave, int) { increases.push_back(wave); });
    // Seven wins written by hand stand for seven rounds. The next one, taken with 20 health
    // against 10, is the eighth and ends the game.
    w.run->playersStats[1].wins = 7;
    w.run->currentWave = 12;
    w.run->playerWinsText = TranslatedText(LocalizedTextKey::Multiplayer_PlayerWins_Title);
    // Seven wins are not yet enough for the winner's title, so the change further down comes from
    // the eighth alone.
    EXPECT_NE(w.run->GetPhaseTitle(12), w.run->playerWinsText.ToString()) << "the run's own title while nobody has won";
    w.Fighters({10, 20});
    w.run->CheckWinningPlayer();
    EXPECT_EQ(w.Wins(), (std::vector<int>{0, 8}));
    EXPECT_EQ(DialogWindow::currentDialog.Get(), nullptr) << "no popup for the game's last round";
    // One entry means the event was raised once, with the wave set above.
    EXPECT_EQ(increases, std::vector<int>{12});
    EXPECT_EQ(condition->GetCurrentGameValue(), 0);
    EXPECT_TRUE(w.run->WeHaveAWinner());
    EXPECT_EQ(w.run->GetWinningPlayer(), w.At(1));
    // The number shown to players counts from 1, so index 1 is player 2.
    EXPECT_EQ(w.run->GetWinningPlayerNumber(), 2);
    EXPECT_EQ(w.run->GetPhaseTitle(12), w.run->playerWinsText.ToString());
    // No step was taken since the check: without a popup to wait for, the round closes inside the
    // same call.
    EXPECT_TRUE(InThePool(w.At(0))) << "everybody despawned";

    // The manager lets go of the versus run here, but w.run still holds it.
    w.manager->run = std::make_shared<GameRun>();
    EXPECT_EQ(condition->GetCurrentGameValue(), 0) << "another kind of run has no rounds";
}

TEST(MultiplayerRun, ThePopupForThePlayerCountFallsBackToTheFirstAndWithNoneTheRoundGoesOn) {
    struct Case {
        const char* name;
        int players;
        int templates;  // 0 to 3
        int opened;     // index of the template opened, -1 none
    };
    const Case cases[] = {
        {"two players", 2, 3, 0},   {"three players", 3, 3, 1}, {"four players", 4, 3, 2},
        {"four, one template", 4, 1, 0}, {"no template", 2, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VersusWorld w;
        std::vector<RoundEndPopup*> templates;
        // Template i is the one for i + 2 players and bears that number in its name.
        for (int i = 0; i < c.templates; ++i) templates.push_back(w.PopupTemplate("RoundEnd" + std::to_string(i + 2)));
        for (RoundEndPopup* t : templates) w.run->roundEndPopups.emplace_back(t);
        w.Join(c.players);
        // Four players ask for index 2. With three templates that is the last one; with a single
        // template it is past the end, so the first is taken.
        EXPECT_EQ(w.run->RoundEndPopupFor(c.players), c.opened < 0 ? nullptr : templates[static_cast<size_t>(c.opened)]);
        std::vector<float> health(static_cast<size_t>(c.players), 50.f);
        w.Fighters(health);
        w.run->CheckWinningPlayer();
        // With nothing to open, no dialog would ever report back, so the round has to end by
        // itself or the game would stand still.
        if (c.opened < 0) {
            EXPECT_EQ(DialogWindow::currentDialog.Get(), nullptr);
            EXPECT_TRUE(InThePool(w.At(0))) << "the round closed at once";
        } else {
            ASSERT_NE(DialogWindow::currentDialog.Get(), nullptr);
            EXPECT_FALSE(InThePool(w.At(0))) << "the round waits for the popup";
            // The end of the round hangs on the dialog's result: the entities go back to the pool
            // inside this call, with no step in between.
            DialogWindow::currentDialog->CloseWithResult(true);
            EXPECT_TRUE(InThePool(w.At(0))) << "closing it ends the round";
        }
    }
}

TEST(MultiplayerRun, TheArenaFollowsThePatternAroundTheCameraCentreWithAnUnbreakableBorder) {
    VersusWorld w;
    w.Join(2);
    // 3 x 2: bottom row "P#Y", top row "BPx"; cells 1 unit wide about the origin.
    w.run->lightBlockPattern = {Pattern({"BPx", "P#Y"})};
    // The border lies one cell outside the pattern: 5 x 4 = 20 cells less the 3 x 2 inside leaves
    // 14.
    w.run->surroundAreaWithBlock = true;
    // Pixel centres are laid out around the origin: three columns give x = -1, 0, 1 and two rows y
    // = -0.5, 0.5. So the black pixel, in the middle of the bottom row, becomes the block at (0,
    // -0.5).
    w.run->SpawnLightBlockAndSpawnPoints();
    const auto blocks = w.SpawnedFrom(w.block), walls = w.SpawnedFrom(w.unbreakable);
    EXPECT_EQ(blocks.size(), 1u);
    EXPECT_EQ(walls.size(), 14u + 1u) << "the 5 x 4 ring and one blue pixel";
    // Halves and whole numbers are exact as floats, so positions can be looked up in a set and
    // compared without a tolerance.
    std::set<std::pair<float, float>> ring;
    for (Entity* e : walls) ring.insert({e->GetTransform().Position().x, e->GetTransform().Position().y});
    for (float x : {-2.f, -1.f, 0.f, 1.f, 2.f})
        for (float y : {-1.5f, 1.5f}) EXPECT_TRUE(ring.count({x, y})) << x << ", " << y;
    EXPECT_TRUE(ring.count({-1.f, 0.5f})) << "the blue pixel";
    EXPECT_EQ(blocks[0]->GetTransform().Position(), (engine::Vector3{0, -0.5f, 0}));

    // Two green pixels and one yellow make three points, and the generator and the level must both
    // be given them. The white pixel makes nothing.
    ASSERT_EQ(w.generator->spawnPoints.size(), 3u);
    ASSERT_EQ(w.level->spawnPoints.size(), 3u);
    struct Want {
        engine::Vector3 at;
        const char* tag;
        const char* allowed;
        SpawnPoint::Side side;
    };
    // Green makes a player's point and yellow one with the enemy tag whose waypoint admits
    // bonuses.
    const Want wants[] = {
        {{-1, -0.5f, 0}, "PlayerSpawnPoint", "Player", SpawnPoint::Side::Left},
        {{0, 0.5f, 0}, "PlayerSpawnPoint", "Player", SpawnPoint::Side::Left},  // x = 0 is on the left
        {{1, -0.5f, 0}, "EnemySpawnPoint", "Bonus", SpawnPoint::Side::Right},
    };
    for (const Want& want : wants) {
        SCOPED_TRACE(want.tag);
        // Found by position, because the order in which the points are made is not part of the
        // promise.
        auto it = std::find_if(w.generator->spawnPoints.begin(), w.generator->spawnPoints.end(),
                               [&](const auto& p) { return p->GetTransform().Position() == want.at; });
        ASSERT_NE(it, w.generator->spawnPoints.end());
        SpawnPoint* p = it->Get();
        EXPECT_EQ(p->GetObject()->tag, want.tag);
        EXPECT_EQ(p->side, want.side);
        EXPECT_EQ(p->type, SpawnPoint::Type::Any);
        ASSERT_NE(p->waypoint.Get(), nullptr);
        EXPECT_EQ(p->waypoint->allowedTags, std::vector<std::string>{want.allowed});
        // The waypoint must know its map and the point must hang under the map's object.
        EXPECT_EQ(p->waypoint->map.Get(), w.Map());
        EXPECT_EQ(p->GetObject()->Parent(), w.Map()->GetObject());
    }
    // No test code spawned these two: building the arena also places the joined players.
    EXPECT_NE(w.At(0)->entity.Get(), nullptr);
    EXPECT_NE(w.At(1)->entity.Get(), nullptr) << "both players on the two green cells";
    EXPECT_NE(w.At(0)->previousSpawnPoint.Get(), w.At(1)->previousSpawnPoint.Get());
}

TEST(MultiplayerRun, EachRebuildLeavesNoMoreObjectsOrWaypointsThanTheLast) {
    VersusWorld w;
    w.Join(2);
    // Two green and two yellow pixels make four points; the black and the blue one bring a block
    // of each kind.
    w.run->lightBlockPattern = {Pattern({"P#P", "YBY"})};
    std::vector<size_t> objects, waypoints;
    // The first round fills the pools and serves as the measure; the later ones must match it
    // exactly.
    for (int round = 0; round < 4; ++round) {
        w.run->SpawnLightBlockAndSpawnPoints();
        w.sw.w.Step(1.0 / 64);  // destroys are deferred to the end of the frame
        objects.push_back(w.ObjectCount());
        waypoints.push_back(w.Map()->waypoints.size());
        // Four and not a growing number: the points of the round before have left the generator's
        // list when the new ones enter it.
        EXPECT_EQ(w.generator->spawnPoints.size(), 4u);
        EXPECT_EQ(w.run->MadeSpawnPointObjects().size(), 4u);
        // The blocks go back to the pool before the next round. Those still in use could not be
        // taken again, and the count would grow for a reason other than the rebuild.
        w.spawns->DespawnAllEntities(false);
        w.sw.w.Step(1.0 / 64);
    }
    for (size_t i = 1; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i], objects[0]) << "round " << i + 1;
        EXPECT_EQ(waypoints[i], waypoints[0]) << "round " << i + 1;
    }
}

TEST(MultiplayerRun, PatternsAndMusicsAreDrawnWithoutRepeatUntilThePoolIsEmpty) {
    VersusWorld w;
    AudioManager* audio = w.sw.manager;
    w.Join(2);
    // Each pattern has its own number of green pixels, so the number of spawn points tells which
    // one was drawn.
    w.run->lightBlockPattern = {Pattern({"P"}), Pattern({"PP"}), Pattern({"PPP"})};
    std::vector<int> widths;
    for (int i = 0; i < 6; ++i) {
        w.run->SpawnLightBlockAndSpawnPoints();
        widths.push_back(static_cast<int>(w.generator->spawnPoints.size()));
    }
    // The order is random, so each half of the six draws is compared as a set: three draws must
    // bring three different patterns.
    EXPECT_EQ(std::set<int>(widths.begin(), widths.begin() + 3), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(std::set<int>(widths.begin() + 3, widths.end()), (std::set<int>{1, 2, 3})) << "refilled once empty";

    // Musics: each game its own until all were played; none without musics.
    w.run->OnGameStart();
    EXPECT_TRUE(audio->currentMusics.empty()) << "an empty music list plays nothing";
    w.run->OnGameEnd(1, false);
    std::vector<Music*> musics;
    for (const char* name : {"Arena1", "Arena2"}) {
        auto* m = w.world.CreateObject(name)->AddComponent<Music>();
        // One second of silence, 44100 samples at 44100 Hz on one channel: enough for a music that
        // can be started without any file.
        m->clip.value = std::make_shared<engine::AudioClip>(name, 44100, 1, std::vector<float>(44100, 0.f));
        w.run->musics.emplace_back(m);
        musics.push_back(m);
    }
    // The pool holds what is still to be drawn: the one drawn is the other.
    auto drawn = [&](Music* left) { return left == musics[0] ? musics[1] : musics[0]; };
    w.run->OnGameStart();
    // Two musics were put in and one drawn, so one is left.
    ASSERT_EQ(w.run->musicsPool.size(), 1u);
    Music* left = w.run->musicsPool.front().Get();
    EXPECT_FALSE(audio->currentMusics.empty()) << "a music plays";
    w.run->OnGameEnd(1, false);
    w.run->OnGameStart();
    EXPECT_TRUE(w.run->musicsPool.empty()) << "the second game took the one left";
    w.run->OnGameEnd(1, false);
    w.run->OnGameStart();
    // The pool is filled again by the draw that finds it empty, not by the one that empties it.
    // The third start puts two back and takes one.
    ASSERT_EQ(w.run->musicsPool.size(), 1u) << "refilled";
    (void)drawn(left);
    w.run->OnGameEnd(1, false);
}

TEST(MultiplayerRun, DamagesCountByTheirSenderAndType) {
    struct Hit {
        const char* sender;  // "" none
        const char* type;
        float amount;
    };
    struct Case {
        const char* name;
        std::vector<Hit> hits;
        float beam, dash, zone;
    };
    // Amounts are negative, as they lower health, and are counted as positive. The hits of one
    // call are taken in order: a counted beam ends the count, so the -4 dash after it stays out,
    // while a zone's hurt or a push lets the next hit be looked at.
    const Case cases[] = {
        {"a zone's hurt then a beam: both", {{"DangerZoneLeft", "Hurt", -2}, {"Dudoz", "Light", -3}}, 3, 0, 2},
        {"a beam then a dash: the beam only", {{"Dudoz", "Light", -3}, {"Dudoz", "Dash", -4}}, 3, 0, 0},
        {"a dash", {{"Dudoz", "Dash", -4}}, 0, 4, 0},
        {"another type from a player goes on", {{"Dudoz", "Push", -1}, {"Dudoz", "Dash", -4}}, 0, 4, 0},
        {"no sender: not counted", {{"", "Light", -3}}, 0, 0, 0},
        {"a monster's light: not counted", {{"Creeper", "Light", -3}}, 0, 0, 0},
        {"a zone's light: not counted", {{"DangerZoneRight", "Light", -3}}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VersusWorld w;
        w.Join(2);
        std::vector<Damage> damages;
        for (const Hit& h : c.hits) {
            // An empty name means a hit without a sender. The others are spawned alike except for
            // the name, so it is the name that decides whether and where a hit counts.
            Entity* sender = *h.sender ? w.Spawned(h.sender, "Player") : nullptr;
            damages.emplace_back(h.type, "Health", h.amount, 0, 0, 1, sender);
        }
        // The event is raised by hand. OnGameStart is not called here, so the run must already be
        // listening after Join.
        w.At(1)->onPlayerGetsDamages.Invoke(w.At(1), nullptr, damages);
        // The amounts go to the player who was hit, the one the event is raised for, and the other
        // player's stay at 0.
        const auto& s = *w.run->GetPlayerStats(w.At(1));
        EXPECT_FLOAT_EQ(s.degatsBeam, c.beam);
        EXPECT_FLOAT_EQ(s.degatsDash, c.dash);
        EXPECT_FLOAT_EQ(s.degatsDangerZone, c.zone);
        EXPECT_FLOAT_EQ(w.run->GetPlayerStats(w.At(0))->degatsBeam, 0);
    }
}

TEST(MultiplayerRun, ItsHandlersAreHeldForOneGameAndALaterSoloQuitLeavesThePlayersAlone) {
    VersusWorld w;
    w.Join(2);
    // A beam of 1 on the first player, raised anew at each call, so the statistic shows how many
    // handlers heard it.
    auto hurt = [&w] {
        std::vector<Damage> damages{Damage("Light", "Health", -1, 0, 0, 1, w.Spawned("Dudoz", "Player"))};
        w.At(0)->onPlayerGetsDamages.Invoke(w.At(0), nullptr, damages);
    };
    // The second player's dash button.
    engine::Object* pad = w.world.CreateObject("Controls");
    // The controls carry only the special button, which is what the dash count listens to.
    auto* controls = pad->AddComponent<PlayerControls>();
    controls->special = pad->AddComponent<SecondaryButtonHandler>();
    // Given before OnGameStart, so the button is there when the run attaches its handlers; at Join
    // this player did not have it yet.
    w.At(1)->controls = controls;
    w.run->OnGameStart();
    w.run->OnGameStart();  // a second start still counts each hit once
    hurt();
    controls->special->onPressed.Invoke(w.At(1));
    EXPECT_FLOAT_EQ(w.run->GetPlayerStats(w.At(0))->degatsBeam, 1);
    EXPECT_EQ(w.run->GetPlayerStats(w.At(1))->numberDash, 1);

    // The end of the game takes the damage and dash handlers away but keeps the numbers, so both
    // stay at 1 after the second hit and press.
    w.run->OnGameEnd(1, true);
    hurt();
    controls->special->onPressed.Invoke(w.At(1));
    EXPECT_FLOAT_EQ(w.run->GetPlayerStats(w.At(0))->degatsBeam, 1) << "stats kept, no longer counted";
    EXPECT_EQ(w.run->GetPlayerStats(w.At(1))->numberDash, 1);

    // Another run's quit meanwhile despawns nobody.
    w.Fighters({20, 20});
    // The manager now holds another run, while the ended versus has not been quit and still
    // listens for a quit.
    w.manager->run = std::make_shared<EndlessRun>();
    w.manager->Quit(true);
    EXPECT_NE(w.At(0)->entity.Get(), nullptr);
    EXPECT_EQ(w.roster->activePlayers.size(), 2u);

    // The way back from the ended versus quits it: the players go and the roster leaves multiplayer mode, once.
    w.manager->run = w.run;
    w.manager->Quit(true);
    // Null and not merely pooled: here the player lets go of its entity, which the end of a round
    // does not do.
    EXPECT_EQ(w.At(0)->entity.Get(), nullptr);
    EXPECT_EQ(w.roster->activePlayers.size(), 1u);
    // The players join again but no game is started, so nothing puts the quit handler back before
    // the last Quit.
    w.Join(2);
    w.Fighters({20, 20});
    w.manager->run = std::make_shared<EndlessRun>();
    w.manager->Quit(true);
    EXPECT_NE(w.At(1)->entity.Get(), nullptr) << "the quit handler went with the quit";
}

TEST(MultiplayerRun, ARunTableOfThisKindRefusesAnEmptyPatternList) {
    // The text stops inside the fields, so that a case can add its own before the two closing
    // braces are appended.
    const std::string head = R"({"type": "MultiplayerRun", "fields": {"id": 510003, "minRoundsToWin": 3,
        "phases": {"parameters": [{"id": 900501, "world": 10005, "rules": 700501, "length": 99}]})";
    struct Case {
        const char* name;
        std::string extra;
        bool loads;
        const char* logged;
    };
    const Case cases[] = {
        {"no patterns", "", false, "has no lightBlockPattern"},
        {"an empty list", R"(, "lightBlockPattern": [])", false, "has no lightBlockPattern"},
        {"a zero cell", R"(, "lightBlockPattern": ["render/textures/ArenaPatterns/Pattern1.png"], "lightBlockSize": 0)", false,
         "lightBlockSize"},
        {"one pattern", R"(, "lightBlockPattern": ["render/textures/ArenaPatterns/Pattern1.png"])", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VersusWorld w;
        // The log belongs to this case's own world, so a message of the case before cannot satisfy
        // the check.
        const engine::LogCapture& log = w.sw.w.log;
        auto run = RunsList::ReadRunTable(head + c.extra + "}}", "tables/runs/Test.json");
        ASSERT_EQ(run != nullptr, c.loads);
        if (c.loads) {
            auto* versus = dynamic_cast<const MultiplayerRun*>(run.get());
            ASSERT_NE(versus, nullptr);
            EXPECT_EQ(versus->minRoundsToWin, 3);
            EXPECT_EQ(versus->maxPlayers, 4) << "the default";
            // The pattern is loaded along with the table, so a picture that gave no pixels would
            // show here.
            EXPECT_FALSE(versus->lightBlockPattern.front()->GetImage().Empty());
            // The clone has to be of the same kind; one made as a plain GameRun would give null.
            // It is a temporary, so the pointer is only compared and not kept.
            EXPECT_NE(dynamic_cast<MultiplayerRun*>(run->Clone().get()), nullptr);
        } else {
            // A refused table gives null and also says why, and the reason names the field at
            // fault.
            EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        }
    }
}

}  // namespace
}  // namespace morvex::test
