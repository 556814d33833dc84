// Survival fought by input scripts in the shipped "Level1" opened alone with
// the play-test keys: the character beams the monsters (aiming with the
// mouse, from one to the next while the button is held, saving his mana up
// for long holds), blinks away with the ground blink and taps free of a
// squeezer (E); the recorder also repels a crowd (Q) when it has mana to
// spare. Dudoz gets his mana back at 0.5 a second besides the Swarmers'
// kills, which carries a player who beams well through the first waves. Two
// fights:
// - from wave 1 (fight/SurvivalFightScript.json): he clears waves 1 to 4 and
//   falls in the fifth, the looping one;
// - from the looping wave 5 (fight/SurvivalLoopScript.json, the play-test's
//   start wave): he fights, the wave runs to its twenty seconds and starts
//   over, he stops, and the monsters kill him.
// Both end the game; the profile keeps the tries, the wave reached, the wave
// scores and the best score.
//
// Each script is the input of one fight, frame by frame. The game is
// deterministic on the manual clock, so the same input fights the same waves;
// a change to the waves, the monsters or the random draws they make asks for
// new recordings, which the disabled test below makes (it plays each fight
// itself, watching the monsters, and writes what it pressed; in the looping
// wave it lets go after 15 s):
//   MORVEX_FIGHT_SCRIPT_DIR=$PWD/tests/game/runs/fight \
//     build/tests/test_game_runs --gtest_also_run_disabled_tests \
//     --gtest_filter='SurvivalFight.DISABLED_*'

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/core/Object.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "engine/storage/SettingsStore.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityVariant.h"
#include "game/actors/HealthManager.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/LevelCamera.h"
#include "game/runs/GameRun.h"
#include "game/runs/RunManager.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex {
namespace {

using engine::SettingsStore;

std::filesystem::path FightFolder() { return engine::Content::Root().parent_path() / "tests/game/runs/fight"; }

constexpr int kSurvival = 510001;
constexpr int kLoopingWave = 5;

// "Level1" alone, Survival's play-test keys written before its first frame.
struct SurvivalPlaytest {
    explicit SurvivalPlaytest(int startWave) : game("Level1") {
        SettingsStore::SetInt("Playtest", 1);
        SettingsStore::SetInt("PlaytestRunId", kSurvival);
        SettingsStore::SetInt("PlaytestWorldId", 10002);
        SettingsStore::SetInt("PlaytestStartWave", startWave);
    }
    Player* Main() const { return PlayerManager::HasInstance() ? PlayerManager::Instance()->mainPlayer.Get() : nullptr; }
    Entity* Character() const {
        Player* p = Main();
        return p ? p->entity.Get() : nullptr;
    }
    SpawnGenerator* Generator() const {
        return SpawnManager::HasInstance() ? SpawnManager::Instance()->currentGenerator.Get() : nullptr;
    }

    engine::test::HeadlessGame game;
};

// What the fight went through, frame by frame.
struct FightLog {
    std::vector<int> wavesStarted;  // in order, each once
    int kills = 0;
    bool hurt = false;
    int endFrame = -1;  // the frame the state became GameOver
    float longestWaveTime = 0;  // the generator's wave clock at its highest in play
    int waveClockRestarts = 0;  // times that clock went back within one wave

    void Watch(SurvivalPlaytest& p, int frame) {
        GameRun* run = RunManager::CurrentRun();
        if (run && GameManager::StateIs(GameState::Play)) {
            const bool sameWave = !wavesStarted.empty() && wavesStarted.back() == run->currentWave;
            if (!sameWave) wavesStarted.push_back(run->currentWave);
            if (SpawnGenerator* g = p.Generator()) {
                if (sameWave && g->waveTime < lastWaveTime) ++waveClockRestarts;
                lastWaveTime = g->waveTime;
                longestWaveTime = std::max(longestWaveTime, g->waveTime);
            }
        }
        if (Player* main = p.Main(); main && !listening) {
            listening = true;
            main->onPlayerKills.Add(nullptr, "fight", [this](Player*, Entity*) { ++kills; });
        }
        if (Entity* e = p.Character())
            if (e->health && e->health->amount < e->health->Max()) hurt = true;
        if (endFrame < 0 && GameManager::StateIs(GameState::GameOver)) endFrame = frame;
    }
    bool listening = false;
    float lastWaveTime = 0;
};

constexpr int kMaxFrames = 60 * 60 * 6;  // six minutes of game time at most

// Plays a committed script to the game's end; `lastInput` is the frame of its last event.
FightLog Replay(SurvivalPlaytest& p, const char* script, int64_t& lastInput) {
    std::ifstream in(FightFolder() / script);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    lastInput = -1;
    if (doc.is_object())
        for (const auto& frame : doc["frames"]) lastInput = std::max(lastInput, frame["frame"].get<int64_t>());
    EXPECT_GT(p.game.input->Script()->LoadScript(text.str()), 0) << script;
    FightLog log;
    for (int frame = 0; frame < kMaxFrames && log.endFrame < 0; ++frame) {
        p.game.Step();
        log.Watch(p, frame);
    }
    return log;
}

// The run's record after a game over at `wave`, whose score is the player's at the end.
void ExpectTheRunKept(Player* main, int wave) {
    ASSERT_NE(main, nullptr);
    const ProfileData::RunStats& stats = main->data->GetRunStats(kSurvival);
    EXPECT_EQ(stats.tries, 2) << "the start from the beginning counts 1, the game over one more";
    EXPECT_EQ(stats.reachedWave, wave);
    EXPECT_EQ(stats.CurrentWave(), wave);
    ASSERT_GE(stats.scores.size(), static_cast<size_t>(wave));
    const int atEnd = static_cast<int>(std::ceil(main->score()));
    EXPECT_GT(atEnd, 0) << "the kills scored";
    EXPECT_EQ(stats.scores[static_cast<size_t>(wave - 1)], atEnd) << "the score at the game end";
    EXPECT_EQ(stats.bestScore, atEnd);
    EXPECT_EQ(RunManager::Instance()->gameEndState, GameEndState::GameOver);
}

TEST(SurvivalFight, TheScriptedFightClearsWavesOneToFourFallsInTheFifthAndTheRunIsKept) {
    SurvivalPlaytest p(1);
    int64_t lastInput = 0;
    const FightLog log = Replay(p, "SurvivalFightScript.json", lastInput);
    ASSERT_GE(log.endFrame, 0) << "the game ended";
    EXPECT_EQ(log.wavesStarted, (std::vector<int>{1, 2, 3, 4, kLoopingWave})) << "each wave's monsters all beamed down";
    EXPECT_GE(log.kills, 30);
    EXPECT_TRUE(log.hurt) << "the monsters hurt him";
    ExpectTheRunKept(p.Main(), kLoopingWave);
    const ProfileData::RunStats& stats = p.Main()->data->GetRunStats(kSurvival);
    EXPECT_GT(stats.scores[0], 0) << "the first wave's kills scored";
    for (size_t wave = 1; wave < static_cast<size_t>(kLoopingWave); ++wave)
        EXPECT_GE(stats.scores[wave], stats.scores[wave - 1]) << "wave " << wave + 1;
}

TEST(SurvivalFight, TheScriptedFightInTheLoopingWaveStopsAndTheMonstersEndTheGame) {
    SurvivalPlaytest p(kLoopingWave);
    int64_t lastInput = 0;
    const FightLog log = Replay(p, "SurvivalLoopScript.json", lastInput);
    ASSERT_GE(log.endFrame, 0) << "the game ended";
    EXPECT_EQ(log.wavesStarted, (std::vector<int>{kLoopingWave})) << "the wave never ends";
    EXPECT_GE(log.kills, 10);
    EXPECT_TRUE(log.hurt);
    EXPECT_LT(lastInput + 60, log.endFrame) << "he had stopped before he fell";
    // The loop: the wave's clock runs to its twenty seconds and starts over, and no wave follows.
    EXPECT_GT(log.longestWaveTime, 19.5f);
    EXPECT_GE(log.waveClockRestarts, 1);
    ExpectTheRunKept(p.Main(), kLoopingWave);
}

// ---------------------------------------------------------------------------
// recording a new fight

// A player at the keyboard and mouse: beams the nearest monster (a Swarmer
// first) once he has mana for a long hold, repels when crowded, blinks away
// (E, the ground blink) when one is on him and taps free when squeezed; 15 s
// into the looping wave he lets go of everything.
class Fighter {
public:
    explicit Fighter(SurvivalPlaytest& p) : p_(p) {}

    void Act(int frame) {
        GameRun* run = RunManager::CurrentRun();
        Entity* me = p_.Character();
        if (!run || !me || !GameManager::StateIs(GameState::Play) || stopped_) return;
        if (run->currentWave == kLoopingWave && ++loopFrames_ > kStopAfter) return Stop();
        if (holding_) return Hold(me, frame);
        if (frame < next_) return;
        if (me->IsLocked()) {
            Tap("E");
            next_ = frame + 6;
            return;
        }
        const float mana = Mana(me);
        if (Crowd(me) >= 2 && mana >= 1.2f && frame >= repelReady_) {
            Tap("Q");
            repelReady_ = frame + 70;
            next_ = frame + 6;
            return;
        }
        if (mana >= kPressAt && (target_ = Nearest(me)) && Aim(me, true)) {
            holding_ = true;
            pressed_ = frame;
            return;
        }
        if (Crowd(me) >= 1 && mana >= kBlinkAt && frame >= blinkReady_) {
            Tap("E");
            blinkReady_ = frame + 70;
        }
        next_ = frame + 10;
    }

    // One frame a line, as the other committed scripts are written.
    std::string Script() const {
        std::string text = "{\n  \"frames\": [";
        const char* separator = "\n";
        for (const auto& [frame, events] : recorded_) {
            nlohmann::ordered_json line{{"frame", frame}, {"events", events}};
            text += separator + std::string("    ") + line.dump();
            separator = ",\n";
        }
        return text + "\n  ]\n}\n";
    }

private:
    static constexpr int kStopAfter = 60 * 15;
    // The beam costs 1 mana a second and fades in at each press: he saves up
    // for a long hold that beams several monsters down, rather than many
    // short ones. The blink (E) costs 1 too: he keeps enough for a hold.
    static constexpr float kPressAt = 3;
    static constexpr float kBlinkAt = 1.6f;
    static constexpr int kSwarmer = 1100101;

    void Send(nlohmann::ordered_json event, int64_t delay = 0) {
        using Json = nlohmann::ordered_json;
        const int64_t poll = p_.game.input->Script()->PollCount() + delay;
        recorded_[poll].push_back(event);
        const Json frame{{"frame", poll}, {"events", Json::array({event})}};
        p_.game.input->Script()->LoadScript(Json{{"frames", Json::array({frame})}}.dump());
    }
    void Tap(const char* key) {
        Send({{"type", "KeyDown"}, {"key", key}});
        Send({{"type", "KeyUp"}, {"key", key}}, 2);
    }
    // The beam stays on the same monster until it dies, then takes the next
    // one; it is let go when nothing is in reach, near its six seconds, when
    // the mana runs dry, or when the character is squeezed.
    void Hold(Entity* me, int frame) {
        Entity* t = target_.Get();
        if (!t || t->IsDead() || !t->GetObject()->ActiveInHierarchy()) target_ = t = Nearest(me);
        if (!t || frame - pressed_ > 320 || Mana(me) < 0.05f || me->IsLocked()) {
            Release();
            next_ = frame + 32;  // the beam's cool-down
            return;
        }
        if (frame % 5 == 0) Aim(me, false);
    }
    void Release() {
        holding_ = false;
        Send({{"type", "MouseButtonUp"}, {"button", 0}, {"x", mouse_[0]}, {"y", mouse_[1]}});
    }
    void Stop() {
        if (holding_) Release();
        stopped_ = true;
    }

    static float Mana(Entity* me) {
        GaugeManager* mana = me->GetGauge("Mana");
        return mana ? mana->amount : 0;
    }
    std::vector<Entity*> Monsters() const {
        std::vector<Entity*> out;
        if (SpawnGenerator* g = p_.Generator())
            for (const auto& r : g->alive)
                if (Entity* e = r.Get(); e && e->GetObject()->ActiveInHierarchy() && !e->IsDead()) out.push_back(e);
        return out;
    }
    static engine::Vector3 Centre(Entity* e) {
        engine::Object* c = e->CenterPoint();
        return c ? c->GetTransform().Position() : e->GetTransform().Position();
    }
    int Crowd(Entity* me, float within = 1.1f) const {
        int n = 0;
        for (Entity* m : Monsters()) n += glm::distance(Centre(m), Centre(me)) < within;
        return n;
    }
    // The nearest monster within the beam's reach; a Swarmer (its kill pays
    // mana) counts as one unit nearer.
    Entity* Nearest(Entity* me) const {
        Entity* nearest = nullptr;
        float best = 6.5f;
        for (Entity* m : Monsters()) {
            float d = glm::distance(Centre(m), Centre(me));
            if (d >= 6.5f) continue;
            if (m->variant && m->variant->currentModel && m->variant->currentModel->id == kSwarmer) d -= 1;
            if (d < best) best = d, nearest = m;
        }
        return nearest;
    }
    // Points the mouse from the character at the target; presses the button
    // when asked. False when there is no target or no camera to aim through.
    bool Aim(Entity* me, bool press) {
        Entity* t = target_.Get();
        if (!t) return false;
        engine::Vector3 to = Centre(t) - Centre(me);
        // One standing on him: either side reaches it; keep the side aimed at last.
        if (glm::length(engine::Vector2{to.x, to.y}) < 0.3f) to = {side_, 0, 0};
        side_ = to.x < 0 ? -1.f : 1.f;
        CameraManager* cameras = CameraManager::HasInstance() ? CameraManager::Instance() : nullptr;
        LevelCamera* rig = cameras ? cameras->gameCamera.Get() : nullptr;
        engine::Camera* gui = cameras ? cameras->guiCamera.Get() : nullptr;
        if (!rig || !gui) return false;
        const engine::Vector3 at = gui->WorldToScreenPoint(rig->GetGUIWorldPoint(Centre(me)));
        const engine::Vector3 ahead = gui->WorldToScreenPoint(rig->GetGUIWorldPoint(Centre(me) + glm::normalize(to)));
        engine::Vector2 dir{ahead.x - at.x, ahead.y - at.y};
        if (glm::length(dir) < 1e-3f) return false;
        dir = glm::normalize(dir) * 250.f;
        const int x = std::clamp(static_cast<int>(std::lround(at.x + dir.x)), 0, 1279);
        const int y = std::clamp(static_cast<int>(std::lround(at.y + dir.y)), 0, 719);
        if (x != mouse_[0] || y != mouse_[1] || press) {
            mouse_ = {x, y};
            Send({{"type", "MouseMove"}, {"x", x}, {"y", y}});
        }
        if (press) Send({{"type", "MouseButtonDown"}, {"button", 0}, {"x", x}, {"y", y}}, 1);
        return true;
    }

    engine::Ref<Entity> target_;
    SurvivalPlaytest& p_;
    std::map<int64_t, std::vector<nlohmann::ordered_json>> recorded_;
    std::array<int, 2> mouse_{-1, -1};
    float side_ = 1;
    bool holding_ = false, stopped_ = false;
    int pressed_ = 0, next_ = 0, repelReady_ = 0, blinkReady_ = 0, loopFrames_ = 0;
};

// The committed fights: from the first wave, and from the looping one.
struct Recording {
    const char* script;
    int startWave;
};
constexpr Recording kRecordings[] = {{"SurvivalFightScript.json", 1}, {"SurvivalLoopScript.json", kLoopingWave}};

TEST(SurvivalFight, DISABLED_RecordTheScripts) {
    for (const Recording& r : kRecordings) {
        SCOPED_TRACE(r.script);
        SurvivalPlaytest p(r.startWave);
        Fighter fighter(p);
        FightLog log;
        for (int frame = 0; frame < kMaxFrames && log.endFrame < 0; ++frame) {
            fighter.Act(frame);
            p.game.Step();
            log.Watch(p, frame);
        }
        std::string waves;
        for (int w : log.wavesStarted) waves += std::to_string(w) + " ";
        std::printf("%s: waves %s, kills %d, game over at frame %d\n", r.script, waves.c_str(), log.kills, log.endFrame);
        ASSERT_GE(log.endFrame, 0) << "the fight ends in a game over";
        if (const char* dir = std::getenv("MORVEX_FIGHT_SCRIPT_DIR"))
            std::ofstream(std::filesystem::path(dir) / r.script) << fighter.Script();
    }
}

}  // namespace
}  // namespace morvex
