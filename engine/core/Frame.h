#pragma once
// The frame: one deterministic order, the same headless and windowed. Every
// other header points here instead of repeating it.
//
//  1. Input     input is polled (systems at FramePhase::Input); application
//               events (pause, focus, quit) are dispatched to components.
//  2. Fixed     zero or more fixed steps at the fixed game-time delta (0.02 s):
//               fixed-step hooks, then physics systems (step, triggers and
//               collision callbacks), then routines waiting for a fixed step.
//  3. Start     start hooks of components enabled since the last frame.
//  4. Frame     frame hooks.
//  5. Routines  routines whose wait has ended (next frame, game seconds, real
//               seconds, conditions).
//  6. Delayed   delayed calls that are due.
//  7. Late      late-frame hooks (camera placement, then the camera rig's
//               clamp, then effects that follow their parents), then Late systems.
//  8. Render    rendering systems, with camera hooks.
//  9. End       routines waiting for the end of the frame, then deferred destroys.
//
// Within one phase, components run in scene order (the persistent scene
// first, then scenes in the order they were created), then object creation
// order, then component order on the object. Nothing on an inactive object or
// a disabled component runs; a component gets frame, late and fixed hooks only
// after its start hook ran. Each phase visits the world's running list
// (ComponentList.h): a component disabled or deactivated during a phase is
// skipped from then on; one enabled during a phase runs from the next phase.

namespace engine {

enum class FramePhase { None, Input, Fixed, Start, Frame, Routines, Delayed, Late, Render, End };

// Where engine modules plug in their own per-frame work (see World::AddSystem).
enum class SystemPhase {
    Input,     // phase 1, before application events
    Physics,   // phase 2, once per fixed step after the fixed-step hooks
    Late,      // phase 7, after the late-frame hooks
    Render,    // phase 8
    EndFrame,  // phase 9, after deferred destroys
};

}  // namespace engine
