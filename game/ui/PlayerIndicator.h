#pragma once
// PlayerIndicator: a HUD counter of a player's score: the value as a whole
// number (rounded up) and a round icon whose "_Angle" arc shows the part of
// the value past the last whole number.
//
// UpdateValueDisplay(false) shows the value at once; with true the shown
// value (deferedValue) catches up one frame later, so a burst of changes in
// one frame is drawn once.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"

namespace engine {
class Renderer;
class TextMesh;
}  // namespace engine

namespace morvex {

class Player;

class PlayerIndicator : public engine::Component {
public:
    // authored ---------------------------------------------------------------
    engine::Ref<engine::TextMesh> pointsTextMesh;
    engine::Ref<engine::Renderer> icon;  // its material's "_Angle" draws the arc

    // live -------------------------------------------------------------------
    engine::Ref<Player> player;  // the one shown; none shows 0
    float deferedValue = 0;

    // The player's score, 0 without a player.
    float Value() const;
    void UpdateValueDisplay(bool defered);

    static void Describe(engine::TypeBuilder<PlayerIndicator>& t);

private:
    engine::Routine CatchUp();
    engine::RoutineHandle catchUp_;
};

}  // namespace morvex
