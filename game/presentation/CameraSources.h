#pragma once
// CameraSources: what the game camera reads of subsystems that are built
// after it: the player roster and its characters, the controls, the
// controllers' rumble, cutscenes, portals and the wave generator. Each answer
// is a hook that the owning subsystem installs when it stands; until then the
// camera sees no roster, no players, a still stick, no controller, no cutscene,
// no portal crossing and no wave generator. Hooks are reset with the statics.
// Main thread only.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace morvex {

// One player as the camera follows it: the player's character and its mover,
// read afresh on every call.
class CameraPlayer {
public:
    virtual ~CameraPlayer() = default;
    // The player's entity exists (not missing, not destroyed).
    virtual bool HasEntity() const = 0;
    // The entity's mover flies freely (its freeMovement flag).
    virtual bool FreeMovement() const = 0;
    // World position of the entity's centre point.
    virtual engine::Vector3 CenterPoint() const = 0;
    // The mover's speed before time scaling.
    virtual float UnscaledSpeed() const = 0;
};

struct CameraSources {
    // player roster --------------------------------------------------------
    static inline std::function<bool()> playerRosterExists;
    // The main player (the device's user), or null.
    static inline std::function<std::shared_ptr<CameraPlayer>()> mainPlayer;
    // The first of the players taking part in the current game, or null.
    static inline std::function<std::shared_ptr<CameraPlayer>()> firstActivePlayer;
    static inline std::function<int()> activePlayersCount;
    static inline std::function<int()> connectedPlayersCount;
    // Fills `out` (emptied first) with the world positions of the entities of
    // the living players, in roster order.
    static inline std::function<void(std::vector<engine::Vector3>& out)> alivePlayerPositions;

    // controls -------------------------------------------------------------
    // The movement stick's deflection inside the unit disc.
    static inline std::function<engine::Vector2()> movementStick;
    // An axis of the main controller player, -1..1 ("CameraHorizontal", ...).
    static inline std::function<float(std::string_view axis)> mainControllerAxis;
    // Rumble of every connected player: left, right, duration, fade-out, haptic type.
    static inline std::function<void(float, float, float, float, int)> setRumble;

    // runs and story -------------------------------------------------------
    static inline std::function<bool()> cutsceneIsPlaying;
    static inline std::function<bool()> goingThroughPortal;
    // Whether a wave generator is current, and how many entities it spawned.
    static inline std::function<bool()> hasCurrentGenerator;
    static inline std::function<int()> spawnedEntitiesCount;

    // answers, neutral while a hook is missing -------------------------------
    static bool PlayerRosterExists();
    static std::shared_ptr<CameraPlayer> MainPlayer();
    static std::shared_ptr<CameraPlayer> FirstActivePlayer();
    static int ActivePlayersCount();
    static int ConnectedPlayersCount();
    // A view valid until the next call (one buffer, kept for its capacity).
    static const std::vector<engine::Vector3>& AlivePlayerPositions();
    static engine::Vector2 MovementStick();
    static float MainControllerAxis(std::string_view axis);
    static void SetRumble(float left, float right, float duration, float fadeOut, int hapticType);
    static bool CutsceneIsPlaying();
    static bool GoingThroughPortal();
    static bool HasCurrentGenerator();
    static int SpawnedEntitiesCount();

    // Every hook back to missing.
    static void Reset();
};

}  // namespace morvex
