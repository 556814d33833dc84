#pragma once
// ScriptMarks: the points of a run the game raises as they happen ("state
// Menu", "page main", "wave 2 start", "world 10002", "game over"), which the
// segments of an input script wait for (ScriptedInputSource). The game raises
// them in its own code paths, so `morvex --input-script` and the tests follow
// the same marks. Building a mark's name costs a string: ask Listening() first.
//
//   if (ScriptMarks::Listening()) ScriptMarks::Raise("wave " + std::to_string(n) + " start");
//
// The engine knows nothing of the game, so the game also installs here what a
// replay asks of it: the state compared at the marks (field by field, in a
// fixed order), and the live camera that turns aim stored as world points into
// pixels. Both are cleared by Statics::ResetAll.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine::input {

// The state of a run as named values, in the order they are compared.
using StateFields = std::vector<std::pair<std::string, std::string>>;

class ScriptMarks {
public:
    static bool Listening();
    static void Raise(std::string_view name);
    // One listener per owner; a second Listen by the same owner replaces the first.
    static void Listen(const void* owner, std::function<void(std::string_view)> listener);
    static void Unlisten(const void* owner);

    static void SetStateProbe(std::function<void(StateFields&)> probe);
    // Fills `out` (cleared first); false when no game installed a probe.
    static bool ProbeState(StateFields& out);

    // World point (x, y) to screen pixels, or nothing when no camera shows the play.
    static void SetAimProjection(std::function<std::optional<Vector2>(Vector2)> worldToScreen);
    static std::optional<Vector2> WorldToScreen(Vector2 world);
};

}  // namespace engine::input
