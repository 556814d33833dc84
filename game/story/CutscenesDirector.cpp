#include "game/story/CutscenesDirector.h"

#include "engine/core/Fields.h"
#include "engine/core/Statics.h"

namespace morvex {

namespace {
engine::StaticReset resetInstance{"CutscenesDirector", [] { CutscenesDirector::instance.Reset(); }};
}  // namespace

void CutscenesDirector::Describe(engine::TypeBuilder<CutscenesDirector>& t) {
    t.Field("animationToPlay", &CutscenesDirector::animationToPlay);
}

void CutscenesDirector::OnWake() { instance = this; }

void CutscenesDirector::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

}  // namespace morvex
