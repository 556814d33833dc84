/*
 * Forwards a quad's two draw callbacks to the sprite effect that owns it, and does nothing once
 * that owner is gone.
 */
#include "game/presentation/QuadFX.h"

#include "game/presentation/SpriteFX.h"

namespace morvex {

void QuadFX::OnWillRenderObject() {
    SpriteFX* owner = parent.Get();
    if (!owner) return;
    owner->CheckSpriteChange();
    owner->OnWillRender();
}

void QuadFX::OnRenderObject() {
    if (SpriteFX* owner = parent.Get()) owner->OnRender();
}

}  // namespace morvex
