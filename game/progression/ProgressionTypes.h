#pragma once
// Registers the progression types content names.

namespace morvex {

void RegisterProgressionTypes();

}  // namespace morvex
