#pragma once
// MagicSlash: each time it is enabled its sprite takes a random turn about z
// and, one time in two, a mirror on x, so repeated slashes do not look alike.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/render/SpriteRenderer.h"

namespace morvex {

class MagicSlash : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    static void Describe(engine::TypeBuilder<MagicSlash>& t);

protected:
    void OnEnable() override;
};

}  // namespace morvex
