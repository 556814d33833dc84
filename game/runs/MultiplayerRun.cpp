/*
 * Runs a versus game as a series of rounds fought in arenas built from small images. Before each
 * wave the old spawn points are removed, a pattern is drawn, its pixels become blocks and points,
 * and the players are spawned. When the wave ends, a delayed check credits the round to the
 * surviving player with the most health, then either a popup or the final win leads to the
 * clean-up that starts the next round or announces the winner. Player statistics are rebuilt at
 * game start and fed by damage and dash events, whose subscriptions must be dropped before the run
 * goes away.
 */
#include "game/runs/MultiplayerRun.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityVariant.h"
#include "game/actors/HealthManager.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavPoint.h"
#include "game/core/GameManager.h"
#include "game/core/RecyclableEntity.h"
#include "game/input/SecondaryButtonHandler.h"
#include "game/player/Player.h"
#include "game/player/PlayerControls.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraBoundaries.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/LevelCamera.h"
#include "game/presentation/Music.h"
#include "game/runs/GameWorld.h"
#include "game/runs/LevelManager.h"
#include "game/runs/RunManager.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "game/runs/SpawnPoint.h"
#include "game/ui/RoundEndPopup.h"

namespace morvex {

namespace {

// Gives the manager only when one exists already. Callers treat null as nothing to do, which lets
// them run during shutdown too, as the destructor does.
template <class T>
T* Existing() {
    return T::HasInstance() ? T::Instance() : nullptr;
}

SpawnGenerator* CurrentGenerator() {
    SpawnManager* spawns = Existing<SpawnManager>();
    return spawns ? spawns->currentGenerator.Get() : nullptr;
}

// The level manager of the world being played, else of the generator's level.
LevelManager* CurrentLevel() {
    if (GameManager* game = Existing<GameManager>())
        if (GameWorld* world = game->currentWorld.Get())
            if (LevelManager* level = world->manager.Get()) return level;
    return nullptr;
}

// The centre of the game camera's player area; the origin without one.
engine::Vector3 ArenaCentre() {
    CameraManager* cameras = Existing<CameraManager>();
    LevelCamera* rig = cameras ? cameras->gameCamera.Get() : nullptr;
    CameraBoundaries* bounds = rig ? rig->Boundaries() : nullptr;
    // Filled in by PlayerAreaBounds, and used only when that call reports success.
    engine::Bounds area;
    if (bounds && bounds->PlayerAreaBounds(area)) return area.center;
    return {0, 0, 0};
}

// Plain substring test, sensitive to case.
bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Pattern palette. Pixels are compared with these for equality, alpha included, so a pixel of
// another shade leaves its cell empty.
const engine::Color kBlock{0, 0, 0, 1}, kUnbreakable{0, 0, 1, 1}, kPlayerPoint{0, 1, 0, 1}, kBonusPoint{1, 1, 0, 1};

// Refills a pool only once it is empty, in a new random order. Drawing from the front therefore
// goes through every entry before one comes back: with three patterns, rounds 1 to 3 use each once
// and round 4 reshuffles. The last of one pass may still be the first of the next.
template <class T>
void Refill(std::vector<T>& pool, const std::vector<T>& from) {
    if (!pool.empty()) return;
    pool = from;
    engine::Random::Global().Shuffle(std::span<T>(pool));
}

}  // namespace

// The members get their defaults first and the assignment then copies the settings, so the list of
// copied members is kept in one place.
MultiplayerRun::MultiplayerRun(const MultiplayerRun& other) : GameRun(other) { *this = other; }

// Copies the settings and the two pools, but not the statistics, the listened players, the made
// points or the quit flag. Those are tied to subscriptions and scene objects of one particular
// run, and a copy that took them over would believe it had subscribed. A new setting must be added
// here as well, or clones lose it.
MultiplayerRun& MultiplayerRun::operator=(const MultiplayerRun& other) {
    if (this == &other) return *this;
    GameRun::operator=(other);
    minRoundsToWin = other.minRoundsToWin;
    minPlayertoStart = other.minPlayertoStart;
    maxPlayers = other.maxPlayers;
    lightBlockSize = other.lightBlockSize;
    roundEndPopups = other.roundEndPopups;
    playerWinsText = other.playerWinsText;
    musics = other.musics;
    surroundAreaWithBlock = other.surroundAreaWithBlock;
    lightBlock = other.lightBlock;
    lightBlockUnbreaking = other.lightBlockUnbreaking;
    lightBlockPattern = other.lightBlockPattern;
    // The pools are copied too, so a copy carries on with the draws that were left.
    patternsPool = other.patternsPool;
    musicsPool = other.musicsPool;
    return *this;
}

// The events hold handlers bound to this object, so they must be removed before it is gone.
MultiplayerRun::~MultiplayerRun() {
    ListenToPlayers(false);
    ListenToQuit(false);
}

void MultiplayerRun::Describe(engine::RecordBuilder<MultiplayerRun>& r) {
    DescribeRun(r);
    r.Field("minRoundsToWin", &MultiplayerRun::minRoundsToWin);
    r.Field("minPlayertoStart", &MultiplayerRun::minPlayertoStart);
    r.Field("maxPlayers", &MultiplayerRun::maxPlayers);
    r.Field("lightBlockSize", &MultiplayerRun::lightBlockSize);
    r.Field("roundEndPopups", &MultiplayerRun::roundEndPopups);
    r.Field("playerWinsText", &MultiplayerRun::playerWinsText);
    r.Field("musics", &MultiplayerRun::musics);
    r.Field("surroundAreaWithBlock", &MultiplayerRun::surroundAreaWithBlock);
    r.Field("lightBlock", &MultiplayerRun::lightBlock);
    r.Field("lightBlockUnbreaking", &MultiplayerRun::lightBlockUnbreaking);
    r.Field("lightBlockPattern", &MultiplayerRun::lightBlockPattern);
}

// Reports each content problem through the callback and carries on, so one pass can list several.
void MultiplayerRun::CheckContent(const std::function<void(const std::string&)>& error) const {
    GameRun::CheckContent(error);
    const std::string name = "run " + std::to_string(id);
    // Each round draws a pattern: without one there is no arena to fight in.
    if (lightBlockPattern.empty()) error(name + " has no lightBlockPattern");
    for (const auto& pattern : lightBlockPattern)
        if (!pattern || pattern->GetImage().Empty()) error(name + ": a lightBlockPattern has no pixels");
    // At 0 every cell would land on the same spot, and a negative size would mirror the arena.
    if (lightBlockSize <= 0) error(name + ": lightBlockSize must be above 0");
    // With 0, a player without a single win would already count as the winner in GetWinningStats.
    if (minRoundsToWin < 1) error(name + ": minRoundsToWin must be at least 1");
}

// ---------------------------------------------------------------------------
// queries

MultiplayerRun* MultiplayerRun::Current() { return dynamic_cast<MultiplayerRun*>(RunManager::CurrentRun()); }

// The pointer goes into playersStats and is valid only until ResetGame rebuilds that list.
MultiplayerRun::PlayerStats* MultiplayerRun::GetPlayerStats(const Player* player) {
    for (PlayerStats& s : playersStats)
        if (s.player.Get() == player) return &s;
    return nullptr;
}

// Returns the first player in list order to have reached minRoundsToWin, or null while nobody has.
const MultiplayerRun::PlayerStats* MultiplayerRun::GetWinningStats() const {
    for (const PlayerStats& s : playersStats)
        if (s.wins >= minRoundsToWin) return &s;
    return nullptr;
}

MultiplayerRun::PlayerStats* MultiplayerRun::GetWinningStats() {
    return const_cast<PlayerStats*>(std::as_const(*this).GetWinningStats());
}

// Also null when the statistics name a winner whose player object no longer exists.
Player* MultiplayerRun::GetWinningPlayer() {
    PlayerStats* s = GetWinningStats();
    return s ? s->player.Get() : nullptr;
}

// The number is the place in playersStats counted from 1, so the third entry gives 3; 0 means no
// winner yet.
int MultiplayerRun::GetWinningPlayerNumber() {
    PlayerStats* s = GetWinningStats();
    return s ? static_cast<int>(s - playersStats.data()) + 1 : 0;
}

// Counts from the leading player: with 3 rounds needed and wins of 1 and 2, one remains.
int MultiplayerRun::RemainingRoundsToWin() const {
    int best = 0;
    for (const PlayerStats& s : playersStats) best = std::max(best, s.wins);
    return minRoundsToWin - best;
}

std::string MultiplayerRun::GetPhaseTitle(int wave) const {
    if (WeHaveAWinner()) return playerWinsText.ToString();
    return GameRun::GetPhaseTitle(wave);
}

// Popups are ordered by player count: slot 0 for two or fewer, slot 1 for three, slot 2 for four
// or more. A slot that is absent or empty falls back to the first popup, and the result is null if
// that one is missing too.
RoundEndPopup* MultiplayerRun::RoundEndPopupFor(int activePlayers) const {
    const size_t index = activePlayers >= 4 ? 2 : activePlayers == 3 ? 1 : 0;
    if (index < roundEndPopups.size())
        if (RoundEndPopup* popup = roundEndPopups[index].Get()) return popup;
    return roundEndPopups.empty() ? nullptr : roundEndPopups.front().Get();
}

// ---------------------------------------------------------------------------
// game

void MultiplayerRun::OnGameStart() {
    ListenToQuit(true);
    PlayNextMusic();
    ResetGame();
    GameRun::OnGameStart();
}

// Without any music listed, whatever is playing goes on. An empty entry is still used up from the
// pool, and nothing new starts for it.
void MultiplayerRun::PlayNextMusic() {
    if (musics.empty()) return;
    Refill(musicsPool, musics);
    engine::Ref<Music> music = musicsPool.front();
    musicsPool.erase(musicsPool.begin());
    if (AudioManager* audio = Existing<AudioManager>(); audio && music) audio->PlayMusic(music.Get(), true, true);
}

// Handlers are removed before the statistics are cleared and added back once the new list is
// complete. Without a roster the list stays empty and nobody is listened to.
void MultiplayerRun::ResetGame() {
    ListenToPlayers(false);
    playersStats.clear();
    PlayerManager* roster = Existing<PlayerManager>();
    if (!roster) return;
    // The roster may have more slots than connected players, or fewer, so the smaller of the two
    // bounds the loop.
    const size_t count = std::min(static_cast<size_t>(roster->ConnectedPlayersCount()), roster->activePlayers.size());
    for (size_t i = 0; i < count; ++i) {
        Player* player = roster->activePlayers[i].Get();
        if (!player) continue;
        PlayerStats stats;
        stats.player = player;
        playersStats.push_back(stats);
    }
    ListenToPlayers(true);
}

// Detaches from everyone first, whichever way it is called, so calling it twice with true does not
// count hits or dashes double. It detaches from listenedPlayers_ instead of playersStats, since
// that list records who was really subscribed.
void MultiplayerRun::ListenToPlayers(bool listen) {
    auto dash = [](Player* player) -> SecondaryButtonHandler* {
        PlayerControls* controls = player ? player->controls.Get() : nullptr;
        return controls ? controls->special.Get() : nullptr;
    };
    for (const engine::Ref<Player>& p : listenedPlayers_)
        if (Player* player = p.Get()) {
            player->onPlayerGetsDamages.Remove(this, &MultiplayerRun::OnPlayerTakeDamage);
            if (SecondaryButtonHandler* special = dash(player)) special->onPressed.Remove(this, &MultiplayerRun::OnPlayerDash);
        }
    listenedPlayers_.clear();
    if (!listen) return;
    for (const PlayerStats& s : playersStats)
        if (Player* player = s.player.Get()) {
            player->onPlayerGetsDamages.Add(this, &MultiplayerRun::OnPlayerTakeDamage);
            if (SecondaryButtonHandler* special = dash(player)) special->onPressed.Add(this, &MultiplayerRun::OnPlayerDash);
            listenedPlayers_.emplace_back(player);
        }
}

// The flag keeps the handler from being added twice. It is set only when a run manager was there
// to subscribe to, so a call made too early can be repeated later.
void MultiplayerRun::ListenToQuit(bool listen) {
    if (listeningToQuit_ == listen) return;
    RunManager* manager = Existing<RunManager>();
    if (!manager) {
        listeningToQuit_ = false;
        return;
    }
    if (listen)
        manager->onRunQuit.Add(this, &MultiplayerRun::RunQuit);
    else
        manager->onRunQuit.Remove(this, &MultiplayerRun::RunQuit);
    listeningToQuit_ = listen;
}

void MultiplayerRun::OnGameEnd(int reachedWave, bool success) {
    // The quit handler stays for the way back from the result page, which quits this run.
    ListenToPlayers(false);
    onMultiplayerGameEnd.Invoke(this);
    GameRun::OnGameEnd(reachedWave, success);
}

// Leaving the run: handlers go first, so that nothing done during the clean-up is counted, then
// players and entities are despawned, and multiplayer mode ends last.
void MultiplayerRun::RunQuit(GameRun* quit, const RunPhases::Phase*, int, bool) {
    // Another run's quit is none of ours: a solo player keeps its entity and the roster.
    if (quit != this) return;
    ListenToPlayers(false);
    ListenToQuit(false);
    if (PlayerManager* roster = Existing<PlayerManager>()) roster->DespawnAllPlayer();
    if (SpawnManager* spawns = Existing<SpawnManager>()) spawns->DespawnAllEntities(false);
    if (PlayerManager* roster = Existing<PlayerManager>()) roster->LeaveMultiplayerMode();
}

// ---------------------------------------------------------------------------
// rounds

void MultiplayerRun::OnWavePreStart(bool stopAtCheckpoint) {
    // The arena and its players are made before the base rules prepare the wave.
    SpawnLightBlockAndSpawnPoints();
    if (PlayerManager* roster = Existing<PlayerManager>()) {
        // A copy of the list, so the loop is not disturbed if the roster changes while upgrades
        // are reset.
        const auto active = roster->activePlayers;
        for (size_t i = 0; i < active.size() && i < static_cast<size_t>(roster->ConnectedPlayersCount()); ++i)
            if (Player* player = active[i].Get()) player->ResetUpgrades();
    }
    GameRun::OnWavePreStart(stopAtCheckpoint);
}

// Replaces the base handling for now: GameRun::OnWaveEnd is called only from OnRoundEndPopupClose,
// once the round is settled. Setting Play lets the delayed check pass its state test.
void MultiplayerRun::OnWaveEnd() {
    if (GameManager* game = Existing<GameManager>()) game->SetState(GameState::Play);
    // The callback asks for the current run when it fires instead of holding this one, so a run
    // that ended within the 0.75 s is not touched.
    if (RunManager* manager = Existing<RunManager>())
        manager->InvokeKey("CheckWinningPlayer", [] {
            if (MultiplayerRun* run = Current()) run->CheckWinningPlayer();
        }, 0.75f);
}

// The switch to Cutscene also acts as a latch: a second call finds the state changed and returns,
// so a round is not credited twice.
void MultiplayerRun::CheckWinningPlayer() {
    if (!GameManager::StateIs(GameState::Play)) return;
    if (GameManager* game = Existing<GameManager>()) game->SetState(GameState::Cutscene);
    PlayerStats* winner = nullptr;
    float winnerHealth = 0;
    for (PlayerStats& s : playersStats) {
        s.UpdateWins();
        Player* player = s.player.Get();
        Entity* entity = player ? player->entity.Get() : nullptr;
        if (!entity || entity->IsDead()) continue;
        HealthManager* health = entity->health.Get();
        const float amount = health ? health->amount : 0;
        // Strictly greater, so the earlier player in the list keeps a tie: with 30, 50 and 50 the
        // second one wins. The first survivor is taken whatever its health, even 0. With no
        // survivor the winner stays null and nobody gains a round.
        if (!winner || amount > winnerHealth) {
            winner = &s;
            winnerHealth = amount;
        }
    }
    if (winner) {
        winner->IncrementWins();
        engine::Log::Info("Round won by player " + std::to_string(winner - playersStats.data() + 1));
        // The deciding round skips the popup and goes straight to the clean-up, which announces
        // the winner.
        if (winner->wins >= minRoundsToWin) {
            OnRoundEndPopupClose();
            return;
        }
    }
    PlayerManager* roster = Existing<PlayerManager>();
    RoundEndPopup* popup = RoundEndPopupFor(roster ? static_cast<int>(roster->activePlayers.size()) : 0);
    if (!popup) {
        // Nothing to show: the round goes on as if the popup had closed.
        OnRoundEndPopupClose();
        return;
    }
    // The dialog may close long after this call, so its callback looks up the current run again.
    // The window that was opened, not the prefab, is the one given this run below.
    DialogWindow* opened = DialogWindow::OpenDialog(popup, [](DialogWindow*, bool) {
        if (MultiplayerRun* run = Current()) run->OnRoundEndPopupClose();
    });
    if (auto* roundEnd = dynamic_cast<RoundEndPopup*>(opened)) roundEnd->SetRun(this);
}

void MultiplayerRun::OnRoundEndPopupClose() {
    // The round's fighters go with the arena's entities; the spawn registry
    // does not list players' characters.
    if (PlayerManager* roster = Existing<PlayerManager>()) roster->DespawnAllPlayer();
    if (SpawnManager* spawns = Existing<SpawnManager>()) spawns->DespawnAllEntities(false);
    if (!WeHaveAWinner()) {
        GameRun::OnWaveEnd();
        return;
    }
    // With a winner the base wave end is skipped and no further round follows. The wave event is
    // sent with an unchanged wave number, and GetPhaseTitle now answers with the winner's text.
    if (RunManager* manager = Existing<RunManager>()) manager->onWaveIncrease.Invoke(currentWave, totalWaves);
}

// ---------------------------------------------------------------------------
// arena

void MultiplayerRun::SpawnLightBlockAndSpawnPoints() {
    Refill(patternsPool, lightBlockPattern);
    RemoveSpawnPoints();
    if (patternsPool.empty()) return;
    std::shared_ptr<engine::Texture> pattern = patternsPool.front();
    patternsPool.erase(patternsPool.begin());
    if (!pattern) return;
    const engine::Image& image = pattern->GetImage();
    const int w = image.Width(), h = image.Height();
    const float s = lightBlockSize;
    const engine::Vector3 c = ArenaCentre();
    // Starts at -1 and ends at w, one cell beyond the image on each side, which gives the ring for
    // the surrounding blocks.
    for (int i = -1; i <= w; ++i)
        for (int j = -1; j <= h; ++j) {
            // Centres the grid on the arena and aims at the middle of each cell. With 4 columns of
            // size 2 around x = 0, columns 0 to 3 lie at -3, -1, 1 and 3, and the border columns
            // at -5 and 5.
            const engine::Vector3 at{c.x - s * w / 2 + s / 2 + s * i, c.y - s * h / 2 + s / 2 + s * j, 0};
            // Border cells must leave before GetPixel, as they have no pixel in the image.
            if (i < 0 || j < 0 || i >= w || j >= h) {
                if (surroundAreaWithBlock) SpawnBlock(lightBlockUnbreaking.Get(), at);
                continue;
            }
            const engine::Color pixel = image.GetPixel(i, j);
            if (pixel == kBlock)
                SpawnBlock(lightBlock.Get(), at);
            else if (pixel == kUnbreakable)
                SpawnBlock(lightBlockUnbreaking.Get(), at);
            else if (pixel == kPlayerPoint)
                AddSpawnPoint(at, "PlayerSpawnPoint", "Player");
            else if (pixel == kBonusPoint)
                AddSpawnPoint(at, "EnemySpawnPoint", "Bonus");
        }
    // Called once the whole grid is read, so the generator's list is complete. Players follow,
    // when the points tagged for them exist.
    if (SpawnGenerator* generator = CurrentGenerator()) generator->ListenToSpawnPoints();
    if (PlayerManager* roster = Existing<PlayerManager>()) roster->SpawnAllPlayersInWorld(GetCurrentWorld());
}

void MultiplayerRun::SpawnBlock(RecyclableEntity* prefab, engine::Vector3 position) {
    if (!prefab) return;
    if (SpawnManager* spawns = Existing<SpawnManager>()) spawns->SpawnEntity(prefab, position, nullptr, false);
}

// Takes down the last arena's points in every place that refers to them: the generator, the level,
// the navigation map and the scene. The lists are cleared after the loops, which still need them
// to find what to destroy.
void MultiplayerRun::RemoveSpawnPoints() {
    engine::World* world = engine::World::Current();
    SpawnGenerator* generator = CurrentGenerator();
    LevelManager* level = CurrentLevel();
    NavMap* map = level ? level->map.Get() : nullptr;
    if (generator && world)
        for (const engine::Ref<SpawnPoint>& p : generator->spawnPoints)
            if (SpawnPoint* point = p.Get()) world->Destroy(point);
    // The objects made for the last round go too, with their waypoints, so
    // neither the scene nor the map grows from round to round.
    for (const engine::Ref<engine::Object>& o : madePoints_) {
        engine::Object* object = o.Get();
        if (!object) continue;
        // The waypoint is taken off the map before its object is destroyed, while the component
        // can still be found through it.
        if (map)
            if (NavPoint* waypoint = object->GetComponent<NavPoint>())
                std::erase_if(map->waypoints, [waypoint](const engine::Ref<NavPoint>& r) { return r.Get() == waypoint; });
        if (world) world->Destroy(object);
    }
    madePoints_.clear();
    if (generator) generator->spawnPoints.clear();
    if (level) level->spawnPoints.clear();
}

// Makes one object that is both waypoint and spawn point and enters it in each list that
// RemoveSpawnPoints later empties. A new list added here needs its counterpart there.
void MultiplayerRun::AddSpawnPoint(engine::Vector3 position, const std::string& tag, const std::string& allowedTag) {
    engine::World* world = engine::World::Current();
    LevelManager* level = CurrentLevel();
    NavMap* map = level ? level->map.Get() : nullptr;
    if (!world) return;
    // Under the map's object when there is a map, otherwise at the top of the world. The tag
    // doubles as the object's name.
    engine::Object* object = map ? world->CreateChild(*map->GetObject(), tag) : world->CreateObject(tag);
    object->tag = tag;
    object->GetTransform().SetPosition(position);
    auto* waypoint = object->AddComponent<NavPoint>();
    waypoint->allowedTags.push_back(allowedTag);
    if (map) {
        waypoint->SetMap(map);
        map->waypoints.emplace_back(waypoint);
    }
    auto* point = object->AddComponent<SpawnPoint>();
    point->waypoint = waypoint;
    point->type = SpawnPoint::Type::Any;
    // The side follows the world position, not the arena's centre; x = 0 counts as left.
    point->side = position.x <= 0 ? SpawnPoint::Side::Left : SpawnPoint::Side::Right;
    point->manager = level;
    if (SpawnGenerator* generator = CurrentGenerator()) generator->spawnPoints.emplace_back(point);
    if (level) level->spawnPoints.emplace_back(point);
    // Remembered so that the next round can destroy the whole object, not just its spawn point
    // component.
    madePoints_.emplace_back(object);
}

// ---------------------------------------------------------------------------
// statistics

void MultiplayerRun::OnPlayerTakeDamage(Player* player, Impact*, std::vector<Damage>& damages) {
    PlayerStats* stats = GetPlayerStats(player);
    if (!stats) return;
    auto count = [](float& tally, const Damage& d) {
        // The absolute value makes the tally grow whichever sign the amount has.
        tally += std::abs(d.amount);
        engine::Log::Info(d.type);
        engine::Log::Info(std::to_string(std::abs(d.amount)));
    };
    for (const Damage& d : damages) {
        Entity* sender = d.sender.Get();
        if (!sender) continue;
        const std::string& name = sender->GetObject()->name;
        if (Contains(name, "Dudoz")) {
            // Another player's hit: its first dash or light counts, once.
            if (Contains(d.type, "Dash")) {
                count(stats->degatsDash, d);
                // Ends the whole list, not just this entry: two dash entries of 5 in one hit add
                // 5, and zone entries after them are not counted.
                break;
            }
            if (Contains(d.type, "Light")) {
                count(stats->degatsBeam, d);
                break;
            }
        } else if (Contains(name, "Zone") && Contains(d.type, "Hurt")) {
            // No break here, so several zone entries in one hit add up: 2 and 3 give 5.
            count(stats->degatsDangerZone, d);
        }
    }
}

void MultiplayerRun::OnPlayerDash(Player* player) {
    if (PlayerStats* stats = GetPlayerStats(player)) ++stats->numberDash;
}

// ---------------------------------------------------------------------------
// for scene events

void MultiplayerRun::EnableAllPlayersControls() {
    PlayerManager* roster = Existing<PlayerManager>();
    if (!roster) return;
    // The manager is passed as a parameter, not captured: parameters are copied into the coroutine
    // and outlive this call, while captures would vanish with the temporary lambda.
    roster->StartRoutine([](engine::Ref<PlayerManager> self) -> engine::Routine {
        co_await engine::WaitSeconds{0.25};
        co_await engine::WaitWhile{[] { return GameManager::StateIs(GameState::Pause); }};
        // Checked again after the waits, as the manager may have been destroyed meanwhile.
        PlayerManager* r = self.Get();
        if (!r) co_return;
        for (const engine::Ref<Player>& p : r->activePlayers)
            if (Player* player = p.Get())
                if (PlayerControls* controls = player->controls.Get()) controls->ActivateAll(true);
    }(roster));
}

// Puts the change off to the end of the frame and drops it if the entity is gone by then. Without
// a roster to run the routine, nothing is applied.
void MultiplayerRun::ApplyVariantNextFrame(Entity* entity, EntityVariant::Variant variant) {
    PlayerManager* roster = Existing<PlayerManager>();
    if (!roster || !entity) return;
    roster->StartRoutine([](engine::Ref<Entity> target, EntityVariant::Variant v) -> engine::Routine {
        co_await engine::EndOfFrame{};
        if (Entity* e = target.Get())
            if (EntityVariant* variants = e->variant.Get()) variants->ApplyVariant(v, true);
    }(entity, variant));
}

}  // namespace morvex
