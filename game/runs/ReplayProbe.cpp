/*
 * Describes the running game as named text fields and turns world points into screen pixels for
 * the engine's script marks. InstallReplayProbe hands both functions to ScriptMarks, which calls
 * them from then on. Probe reads the managers afresh on each call and writes fallback values for
 * whatever is absent; the kill counter is the one thing it carries over between calls.
 */
#include "game/runs/ReplayProbe.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/Object.h"
#include "engine/input/ScriptMarks.h"
#include "engine/render/Camera.h"
#include "game/actors/Entity.h"
#include "game/actors/GaugeManager.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/LevelCamera.h"
#include "game/runs/GameRun.h"
#include "game/runs/GameWorld.h"
#include "game/runs/RunManager.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"

namespace morvex {

namespace {

// Rounds to two decimals, so 1.234 becomes "1.23" and smaller differences mostly vanish from the
// fields. snprintf cuts longer text to fit the buffer.
std::string Fixed(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}

std::string At(engine::Vector3 p) { return Fixed(p.x) + "," + Fixed(p.y); }

Player* MainPlayer() { return PlayerManager::HasInstance() ? PlayerManager::Instance()->mainPlayer.Get() : nullptr; }

// Where the entity is: its centre point (the body moves under its root).
engine::Vector3 Place(Entity* e) {
    engine::Object* centre = e->CenterPoint();
    return centre ? centre->GetTransform().Position() : e->GetTransform().Position();
}

// Accepts null, so callers can pass an entity they have not checked.
bool Alive(Entity* e) { return e && e->GetObject()->ActiveInHierarchy() && !e->IsDead(); }

// The main player's kills, heard from its event: the probe is asked at the
// marks only, so it listens from the first time it sees the player.
struct Kills {
    engine::Ref<Player> heard;
    int count = 0;
    int Of(Player* main) {
        if (main && heard.Get() != main) {
            heard = main;
            count = 0;
            // Removing the old handler first keeps a single one on this player, even if they were
            // the main player before; two would count each kill twice.
            main->onPlayerKills.Remove(nullptr, "replay");
            main->onPlayerKills.Add(nullptr, "replay", [this](Player*, Entity*) { ++count; });
        }
        return main ? count : 0;
    }
};

void Probe(engine::input::StateFields& out) {
    // Static because the event handler keeps a pointer to it and the count must last from one call
    // to the next.
    static Kills kills;
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    GameRun* run = RunManager::CurrentRun();
    Player* main = MainPlayer();
    out.emplace_back("state", game ? std::string(ToString(game->state())) : "none");
    out.emplace_back("world", game && game->currentWorld ? std::to_string(game->currentWorld->id) : "none");
    out.emplace_back("wave", std::to_string(run ? run->currentWave : 0));
    out.emplace_back("score", Fixed(main ? main->score() : 0));
    out.emplace_back("kills", std::to_string(kills.Of(main)));
    out.emplace_back("alive", Alive(main ? main->entity.Get() : nullptr) ? "true" : "false");
    if (PlayerManager::HasInstance()) {
        int n = 0;
        for (const engine::Ref<Player>& p : PlayerManager::Instance()->activePlayers) {
            // Numbers follow the position in activePlayers and count empty or dead entries too, so
            // player 2 keeps that name when player 1 dies.
            const std::string who = "player " + std::to_string(++n);
            Entity* e = p ? p->entity.Get() : nullptr;
            out.emplace_back(who + " at", Alive(e) ? At(Place(e)) : "none");
            if (!Alive(e)) continue;
            for (const auto& [name, gauge] : e->gaugesWithName)
                if (GaugeManager* g = gauge.Get()) out.emplace_back(who + " " + name, Fixed(g->amount));
        }
    }
    SpawnGenerator* generator = SpawnManager::HasInstance() ? SpawnManager::Instance()->currentGenerator.Get() : nullptr;
    // The monsters' places as one hash: a wave holds a hundred of them.
    uint64_t places = 0xcbf29ce484222325ull;
    int monsters = 0;
    if (generator)
        for (const engine::Ref<Entity>& r : generator->alive)
            if (Entity* e = r.Get(); Alive(e)) {
                ++monsters;
                // FNV-1a over the position text, byte by byte. The order of the alive list
                // matters: the same monsters in another order give another hash. The semicolon
                // marks where one position ends, and the unsigned cast keeps bytes above 127 from
                // being sign-extended.
                for (char c : At(Place(e)) + ";") places = (places ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
            }
    // Sixteen hex digits for 64 bits, plus the terminating zero.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(places));
    out.emplace_back("monsters", std::to_string(monsters));
    // With no living monster the hash is still its start value, so "none" is written instead.
    out.emplace_back("monsters at", monsters ? hex : "none");
}

// The pixel the game's aim reads for a world point: through the rig's main
// camera onto the GUI camera's screen, at the main character's depth.
std::optional<engine::Vector2> Aim(engine::Vector2 world) {
    CameraManager* cameras = CameraManager::HasInstance() ? CameraManager::Instance() : nullptr;
    LevelCamera* rig = cameras ? cameras->gameCamera.Get() : nullptr;
    engine::Camera* gui = cameras ? cameras->guiCamera.Get() : nullptr;
    // Both cameras are needed for the projection; without either there is no pixel to give.
    if (!rig || !gui) return std::nullopt;
    Player* main = MainPlayer();
    Entity* e = main ? main->entity.Get() : nullptr;
    // Uses the main character's depth, since under a perspective camera the same x and y fall on
    // different pixels at different depths. Without a character it takes 0.
    const float z = e ? e->GetTransform().Position().z : 0;
    const engine::Vector3 screen = gui->WorldToScreenPoint(rig->GetGUIWorldPoint({world.x, world.y, z}));
    return engine::Vector2{screen.x, screen.y};
}

}  // namespace

void InstallReplayProbe() {
    engine::input::ScriptMarks::SetStateProbe(Probe);
    engine::input::ScriptMarks::SetAimProjection(Aim);
}

}  // namespace morvex
