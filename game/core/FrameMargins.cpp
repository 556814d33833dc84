/*
 * Deactivates its own object on wake; Describe registers no fields.
 */
#include "game/core/FrameMargins.h"

#include "engine/core/Object.h"

namespace morvex {

void FrameMargins::OnWake() { GetObject()->SetActive(false); }

void FrameMargins::Describe(engine::TypeBuilder<FrameMargins>&) {}

}  // namespace morvex
