#pragma once
// PlayerIndicator: a HUD counter of a player's score (or credits, by `type`):
// the value as a whole number (rounded up) and a round icon whose "_Angle"
// arc shows the part of the value past the last whole number. The score
// manager places score labels at its feedbackPoint.
//
// UpdateValueDisplay(false) shows the value at once; with true the shown
// value (deferedValue) catches up one frame later, so a burst of changes in
// one frame is drawn once.
//
// `gui` (the counter's drawing, apart from the indicator's own object) is
// hidden when the indicator is enabled and then shown exactly while the
// state is Play with one active player: never on the title screen or the
// menus, nor in local multiplayer.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "game/base/GameState.h"

namespace engine {
class Object;
class Renderer;
class TextMesh;
}  // namespace engine

namespace morvex {

class Player;

class PlayerIndicator : public engine::Component {
public:
    enum class Type : int32_t { Score = 0, Credits = 1 };

    // authored ---------------------------------------------------------------
    engine::Ref<engine::TextMesh> pointsTextMesh;
    engine::Ref<engine::Renderer> icon;  // its material's "_Angle" draws the arc
    engine::Ref<engine::Object> feedbackPoint;
    engine::Ref<engine::Object> gui;  // shown and hidden as a whole
    Type type = Type::Score;

    // live -------------------------------------------------------------------
    engine::Ref<Player> player;  // the one shown; none shows 0
    float deferedValue = 0;

    // The player's score (or credits), 0 without a player.
    float Value() const;
    void UpdateValueDisplay(bool defered);

    static void Describe(engine::TypeBuilder<PlayerIndicator>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStateChange(GameState state);
    engine::Routine CatchUp();
    engine::RoutineHandle catchUp_;
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::PlayerIndicator::Type> {
    using T = morvex::PlayerIndicator::Type;
    static constexpr engine::EnumName<T> values[] = {{"Score", T::Score}, {"Credits", T::Credits}};
};
