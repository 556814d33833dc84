#include "game/player/LightRepel.h"

#include "engine/core/Statics.h"

namespace morvex {

namespace {
engine::StaticReset resetLightRepel{"LightRepel.onActive", [] { LightRepel::onActive.Clear(); }};
}  // namespace

void LightRepel::OnEnable() { onActive.Invoke(); }

}  // namespace morvex
