#pragma once
// RegisterCoreTypes: the application core's components (start-up, state
// machine, switches, governors, scene loading, the pooled entity, the small
// helpers) under the names content uses. Called by game/Game.cpp and the test
// harness, after the base and actor types; calling it again changes nothing.

namespace morvex {

void RegisterCoreTypes();

}  // namespace morvex
