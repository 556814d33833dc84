#pragma once
// ControllerInputSettings: the switches of the controller-input service,
// given when it is created and changeable while it runs.

namespace engine::input {

struct ControllerInputSettings {
    int playerCount = 4;
    // Joysticks one player may hold; automatic assignment stops there.
    int maxJoysticksPerPlayer = 1;
    // Give free joysticks to players as they connect (and after each change).
    bool autoAssignJoysticks = true;
    // Automatic assignment only to players marked playing.
    bool assignJoysticksToPlayingPlayersOnly = false;
    // Stick values nearer 0 than this read 0 (a resting stick is never exactly 0).
    float axisDeadZone = 0.1f;
    // An axis drives a button action once its value passes this.
    float buttonThreshold = 0.5f;
    // Mouse axes: action value per pixel of movement.
    float mouseAxisScale = 0.1f;
};

}  // namespace engine::input
