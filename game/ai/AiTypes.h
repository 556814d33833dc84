#pragma once

namespace morvex {

// Names the planning and navigation components for content.
void RegisterAiTypes();

}  // namespace morvex
