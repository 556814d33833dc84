#pragma once
// MultiplayerRun: the run mode of the local versus game. Each wave is a
// round fought in the arena, which is rebuilt before the round from a pattern
// picture drawn from `lightBlockPattern`: one grid cell per pixel of side
// `lightBlockSize`, centred on the game camera's player area, where black is
// a light block, blue an unbreakable one, green a player spawn point and
// yellow a bonus spawn point (exact colours; any other colour is empty).
// With `surroundAreaWithBlock` a ring of unbreakable blocks borders the grid.
//
// A round ends (0.75 s later, if the game is still in Play) with the living
// player of most health as its winner, ties to the earlier in the list; the
// first to `minRoundsToWin` wins ends the game through the rounds-to-win
// condition (RemainingRoundsToWin). Otherwise the round-end popup for the
// number of active players opens (four: the third template, three: the
// second, else the first; a missing one falls back to the first), and its
// closing starts the next round; with no template at all the next round
// starts at once.
//
// The spawn points (and their objects and waypoints) made for a round are
// removed before the next one is built, so rounds do not pile up objects or
// waypoints. The handlers on the players (damage, dash) are added once per
// game and removed at its end and on a quit; the run manager's quit handler,
// added once per game, acts on this run's own quit only (the way back after
// its result page included) and goes with it: a later run of another kind is
// left alone.
//
// Patterns and musics are drawn from pools that refill, reshuffled, once
// empty, so no game repeats one before all were drawn. Content refuses a run
// without patterns; an empty music list plays no music.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "game/actors/Damage.h"
#include "game/runs/GameRun.h"

namespace engine {
class Object;
}

namespace morvex {

class Impact;
class Music;
class NavMap;
class RecyclableEntity;
class RoundEndPopup;
class SpawnPoint;

struct MultiplayerRun : GameRun {
    struct PlayerStats {
        engine::Ref<Player> player;
        int previousWins = 0;  // the wins before the last round
        int wins = 0;
        float degatsBeam = 0;        // damage taken from the other players' beams
        float degatsDash = 0;        // from their dashes
        float degatsDangerZone = 0;  // from the danger zone
        int numberDash = 0;          // dashes made

        void UpdateWins() { previousWins = wins; }
        void IncrementWins() { ++wins; }
    };

    // authored ---------------------------------------------------------------
    int minRoundsToWin = 8;
    int minPlayertoStart = 2;  // ready players the lobby needs
    int maxPlayers = 4;        // the lobby's capacity
    float lightBlockSize = 0.35f;
    std::vector<engine::Ref<RoundEndPopup>> roundEndPopups;  // for two, three and four players
    TranslatedText playerWinsText;                            // the title once a player has won
    std::vector<engine::Ref<Music>> musics;                   // one drawn for each game
    bool surroundAreaWithBlock = false;
    engine::Ref<RecyclableEntity> lightBlock, lightBlockUnbreaking;
    std::vector<std::shared_ptr<engine::Texture>> lightBlockPattern;

    // live -------------------------------------------------------------------
    std::vector<PlayerStats> playersStats;  // rebuilt at every game start, kept after it
    std::vector<std::shared_ptr<engine::Texture>> patternsPool;
    std::vector<engine::Ref<Music>> musicsPool;
    engine::Event<MultiplayerRun*> onMultiplayerGameEnd;

    MultiplayerRun() = default;
    // Copies take the authored fields and the pools; stats and handlers stay behind.
    MultiplayerRun(const MultiplayerRun& other);
    MultiplayerRun& operator=(const MultiplayerRun& other);
    ~MultiplayerRun() override;

    std::string TypeName() const override { return "MultiplayerRun"; }
    std::shared_ptr<GameRun> Clone() const override { return std::make_shared<MultiplayerRun>(*this); }

    // queries ----------------------------------------------------------------
    PlayerStats* GetPlayerStats(const Player* player);
    // The first stats, in list order, whose wins reached minRoundsToWin.
    PlayerStats* GetWinningStats();
    const PlayerStats* GetWinningStats() const;
    Player* GetWinningPlayer();
    // 1-based place of the winner in playersStats; 0 without one.
    int GetWinningPlayerNumber();
    bool WeHaveAWinner() const { return GetWinningStats() != nullptr; }
    // minRoundsToWin minus the best wins; minRoundsToWin when nobody has a win.
    int RemainingRoundsToWin() const;
    // The current run manager's run as a multiplayer run; none otherwise.
    static MultiplayerRun* Current();

    // the run's steps ----------------------------------------------------------
    void OnGameStart() override;
    void OnWavePreStart(bool stopAtCheckpoint) override;
    void OnWaveEnd() override;
    std::string GetPhaseTitle(int wave) const override;
    void OnGameEnd(int reachedWave, bool success) override;

    void ResetGame();
    void SpawnLightBlockAndSpawnPoints();
    void CheckWinningPlayer();
    void OnRoundEndPopupClose();
    void OnPlayerTakeDamage(Player* player, Impact* impact, std::vector<Damage>& damages);
    void OnPlayerDash(Player* player);
    void RunQuit(GameRun* run, const RunPhases::Phase* phase, int wave, bool fromGameOver);
    // Activates every control of every active player 0.25 s from now, once
    // the game is not paused. For scene events; the run itself never calls it.
    void EnableAllPlayersControls();
    // Applies the variant at the end of the frame. For scene events too.
    void ApplyVariantNextFrame(Entity* entity, EntityVariant::Variant variant);

    // The template opened for that many active players, or none.
    RoundEndPopup* RoundEndPopupFor(int activePlayers) const;
    // What the last arena build made, for the checks of its removal.
    const std::vector<engine::Ref<engine::Object>>& MadeSpawnPointObjects() const { return madePoints_; }

    // content ----------------------------------------------------------------
    void CheckContent(const std::function<void(const std::string&)>& error) const override;
    static void Describe(engine::RecordBuilder<MultiplayerRun>& r);

private:
    void PlayNextMusic();
    void RemoveSpawnPoints();
    void AddSpawnPoint(engine::Vector3 position, const std::string& tag, const std::string& allowedTag);
    void SpawnBlock(RecyclableEntity* prefab, engine::Vector3 position);
    void ListenToPlayers(bool listen);
    void ListenToQuit(bool listen);

    std::vector<engine::Ref<engine::Object>> madePoints_;  // objects of the spawn points made for the round
    std::vector<engine::Ref<Player>> listenedPlayers_;      // whose damage and dash handlers are on
    bool listeningToQuit_ = false;
};

}  // namespace morvex
