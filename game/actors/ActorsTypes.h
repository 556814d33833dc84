#pragma once
// RegisterActorsTypes: the actors' components (Entity, Impact, Orb) under the
// names content uses; pooled templates copy only registered components.
// Called by game/Game.cpp and the test harness; calling it again changes nothing.

namespace morvex {

void RegisterActorsTypes();

}  // namespace morvex
