#include "game/player/PlayerControls.h"

#include "engine/core/Fields.h"
#include "game/input/JoystickHandler.h"
#include "game/input/SecondaryButtonHandler.h"
#include "game/player/EventSkill.h"

namespace morvex {

void PlayerControls::Describe(engine::TypeBuilder<PlayerControls>& t) {
    t.Field("joystick", &PlayerControls::joystick);
    t.Field("movement", &PlayerControls::movement);
    t.Field("secondary", &PlayerControls::secondary);
    t.Field("special", &PlayerControls::special);
    t.Field("action", &PlayerControls::action);
    t.Field("qte", &PlayerControls::qte);
    t.Field("canUseTouch", &PlayerControls::canUseTouch);
}

}  // namespace morvex
