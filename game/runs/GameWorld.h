#pragma once
// GameWorld: one world of the game: a level scene and an optional environment
// scene, loaded through GameManager::LoadLevel. The world takes each of its
// scenes as it arrives (UpdateLoading) and is loaded once it holds them all.
// Only what the core needs so far; phases, portals and colours come with the
// runs.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class LevelManager;
class Music;
class SceneInfo;

class GameWorld : public engine::Component {
public:
    // An Air world lets the player fly freely and limits spells.
    enum class Type { Ground = 0, Temple = 1, Air = 2 };

    // The level scene's name.
    const std::string& levelName() const { return _levelName; }

    // Takes the scene when it is this world's level or environment scene, and
    // shows its root unless the world loads hidden.
    void UpdateLoading(SceneInfo* sceneInfo);
    // With an environment: both scenes taken; without: the level scene.
    bool IsLoaded() const;
    // The environment camera stops rendering to its texture.
    void Reset();
    bool HasEnvironment() const { return !environmentName.empty(); }

    // fields --------------------------------------------------------------
    Type type = Type::Temple;
    std::string _levelName;
    std::string environmentName;
    bool hideOnLoad = false;
    bool silenced = false;
    bool autoStartMusic = false;
    bool keepCameraInBounds = false;
    engine::Color environmentColor{1, 1, 1, 1};  // pushed into the bodies' material while current
    engine::Ref<Music> music;  // played when the world becomes current, with autoStartMusic

    // loaded scenes and their level managers (not serialised)
    engine::Ref<SceneInfo> scene;
    engine::Ref<SceneInfo> envScene;
    engine::Ref<LevelManager> manager;
    engine::Ref<LevelManager> envManager;

    static void Describe(engine::TypeBuilder<GameWorld>& t);
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::GameWorld::Type> {
    static constexpr engine::EnumName<morvex::GameWorld::Type> values[] = {{"Ground", morvex::GameWorld::Type::Ground},
                                                                           {"Temple", morvex::GameWorld::Type::Temple},
                                                                           {"Air", morvex::GameWorld::Type::Air}};
};
