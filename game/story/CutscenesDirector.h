#pragma once
// CutscenesDirector: the director of the scene's cutscene animations. So far
// what the cursor reads of it: the one in the scene (`instance`, null when
// none) and the name of the animation it is to play ("CreditsOption" for
// the credits).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class CutscenesDirector : public engine::Component {
public:
    // The director in the open scenes; reset with the statics.
    static inline engine::Ref<CutscenesDirector> instance;

    std::string animationToPlay;

    static void Describe(engine::TypeBuilder<CutscenesDirector>& t);

protected:
    void OnWake() override;
    void OnDestroy() override;
};

}  // namespace morvex
