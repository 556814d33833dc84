#pragma once
// ReplayProbe: what a replayed input script asks of the running game
// (engine/input/ScriptMarks): the state compared at its marks and checks
// (state, world, wave, score, kills, each active player's position, life and
// gauges, the alive monsters), and the live camera that turns aim stored as
// world points into pixels. Installed by BuildGame, so `morvex
// --input-script` and the tests compare the same fields.

namespace morvex {

void InstallReplayProbe();

}  // namespace morvex
