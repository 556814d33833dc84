#include "game/ui/LocalizationData.h"

#include "engine/core/Statics.h"

namespace morvex {

namespace {
bool currentFontRightToLeft = false;
engine::StaticReset resetDirection{"LocalizationData", [] { currentFontRightToLeft = false; }};
}  // namespace

bool LocalizationData::IsCurrentFontRightToLeft() { return currentFontRightToLeft; }

void LocalizationData::SetCurrentFontRightToLeft(bool rightToLeft) { currentFontRightToLeft = rightToLeft; }

}  // namespace morvex
