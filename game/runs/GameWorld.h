#pragma once
// GameWorld: one world of the game: a level scene and an optional environment
// scene, loaded through GameManager::LoadLevel. The world takes each of its
// scenes as it arrives (UpdateLoading) and is loaded once it holds them all.
// Worlds are templates holding one (templates/worlds/NAME.json), published by
// the worlds registry; a phase names its world by id, and the world keeps the
// phase that last took it. Worlds sharing an environment are one place.
//
// The id is authored: content refuses a world without one (statistics and
// unlocks are keyed by it).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/runs/RunPhases.h"
#include "game/ui/TranslatedText.h"

namespace engine {
class Camera;
}

namespace morvex {

class LevelManager;
class Music;
class SceneInfo;

class GameWorld : public engine::Component {
public:
    // An Air world lets the player fly freely and limits spells.
    enum class Type { Ground = 0, Temple = 1, Air = 2 };

    // The level scene's name: the rules' own when the phase that took the
    // world has rules naming one (a phase can play the world on another
    // level), else the world's.
    const std::string& levelName() const;
    void levelName(std::string value) { _levelName = std::move(value); }
    const RunPhases::Phase* phase() const { return _phase; }
    void phase(const RunPhases::Phase* value) { _phase = value; }

    // Takes the scene when it is this world's level or environment scene, and
    // shows its root unless the world loads hidden.
    void UpdateLoading(SceneInfo* sceneInfo);
    // With an environment: both scenes taken; without: the level scene.
    bool IsLoaded() const;
    bool isLoaded() const { return IsLoaded(); }
    // Activates the level root (with a level manager) and shows the world's
    // entities; activates the environment root when it is inactive.
    void Show();
    // With hideBaseLevel and a level manager: hides the world's entities and
    // the level root. Always deactivates the environment root.
    void Hide(bool hideBaseLevel);
    // Moves the environment root there, and the level root with moveBaseLevel.
    void SetPosition(engine::Vector3 position, bool moveBaseLevel);
    // On unloading: the environment camera stops rendering to its texture and
    // the world's entities despawn with their animation.
    void Reset();
    // The main camera of the environment's rig, else of the level's; none.
    engine::Camera* MainCamera() const;
    bool HasEnvironment() const { return !environmentName.empty(); }

    // fields --------------------------------------------------------------
    int id = 0;
    Type type = Type::Temple;
    engine::Color color{1, 1, 1, 1};
    std::string icon, illustration, portalPreview;  // sprite and texture paths
    TranslatedText title, description;
    std::string _levelName;
    std::string environmentName;
    engine::Color portalColor{1, 1, 1, 1};
    engine::Color portalAddLightColor{0, 0, 0, 0};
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
    void CheckContent(const engine::ContentErrorSink& error) const;

private:
    // Points into the current run's phases; rebound by the run and the director.
    const RunPhases::Phase* _phase = nullptr;
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::GameWorld::Type> {
    static constexpr engine::EnumName<morvex::GameWorld::Type> values[] = {{"Ground", morvex::GameWorld::Type::Ground},
                                                                           {"Temple", morvex::GameWorld::Type::Temple},
                                                                           {"Air", morvex::GameWorld::Type::Air}};
};
