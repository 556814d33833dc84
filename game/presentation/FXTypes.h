#pragma once
// Registers the visual effects' components (the effects manager, sprite
// effects and their quads, lights, zones, one-shot effects, trails, shakes
// and the decor components) with the type registry, bases first, so content
// can name them and delayed calls and animation events reach them by method
// name. Safe to call more than once.

namespace morvex {

void RegisterFXTypes();

}  // namespace morvex
