#pragma once
// SceneInputLinks: hands the touch inputs and the player controls of the
// scene it sits in (the Game scene) to the managers kept in the System
// scene, which cannot name them in content: GameManager's gameInput,
// guiInput (given the interface camera at once) and mechanics, and the
// controller manager's guiInput (its touch feedback starts listening). Runs
// when enabled; on disable it clears the links that still point at its own.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class PlayerControls;
class TouchInput;

class SceneInputLinks : public engine::Component {
public:
    engine::Ref<TouchInput> gameInput;
    engine::Ref<TouchInput> guiInput;
    engine::Ref<PlayerControls> mechanics;

    void Link();

    static void Describe(engine::TypeBuilder<SceneInputLinks>& t);

protected:
    void OnEnable() override { Link(); }
    void OnDisable() override;
};

}  // namespace morvex
