#pragma once
// PlayerControls: binds input to the main player's skills. Only what is read
// so far: the current aiming angle (the frame-rate governor watches it), the
// player, the stick and button handlers of the on-screen controls, whether
// touches drive them, and the bound answer to grabs.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class EventSkill;
class JoystickHandler;
class Player;
class SecondaryButtonHandler;

class PlayerControls : public engine::Component {
public:
    engine::Ref<Player> player;  // set by the roster; none until then
    engine::Ref<JoystickHandler> joystick;
    engine::Ref<JoystickHandler> movement;
    engine::Ref<SecondaryButtonHandler> secondary;
    engine::Ref<SecondaryButtonHandler> special;
    engine::Ref<SecondaryButtonHandler> action;
    engine::Ref<SecondaryButtonHandler> qte;
    bool canUseTouch = false;
    engine::Ref<EventSkill> eventSkill;
    float currentAngle = 0;  // degrees

    static void Describe(engine::TypeBuilder<PlayerControls>& t);
};

}  // namespace morvex
