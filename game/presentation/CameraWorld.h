#pragma once
// CameraWorld: what the camera reads of the current world: whether there is
// one, its environment level and that level's camera rig, and whether the
// world keeps its camera in bounds. One place, so the camera classes agree
// on which world is current. Main thread only.

#include <functional>

namespace morvex {

class GameWorld;
class LevelCamera;
class LevelManager;

struct CameraWorld {
    // The current world, or null. Reads `currentWorldSource` when set (the
    // game manager's current world once it holds one; tests set their own).
    static GameWorld* Current();
    static bool HasCurrentWorld() { return Current() != nullptr; }
    // The current world's environment level manager, or null.
    static LevelManager* EnvironmentManager();
    // That manager's camera rig, or null.
    static LevelCamera* EnvironmentCamera();
    // A world's own rig: its environment level's, else its base level's (the
    // one the world travel switches), or null.
    static LevelCamera* RigOf(GameWorld* world);
    // The current world's own rig, or null.
    static LevelCamera* WorldCamera() { return RigOf(Current()); }
    // True when `manager` is the current world's environment level.
    static bool IsEnvironmentLevel(const LevelManager* manager);
    static bool KeepCameraInBounds();

    static inline std::function<GameWorld*()> currentWorldSource;
};

}  // namespace morvex
