#pragma once
// LevelLoader: loads a level scene through the scene loader, with done and
// progress callbacks that do nothing. Its Unload does nothing.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class GameManager;

class LevelLoader : public engine::Component {
public:
    engine::Ref<GameManager> game;  // taken when it wakes

    void Load(const std::string& levelName);
    void Unload(const std::string& levelName);

    static void Describe(engine::TypeBuilder<LevelLoader>& t);

protected:
    void OnWake() override;
};

}  // namespace morvex
