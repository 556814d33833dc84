/*
 * Copies a component's blend, fog, illumination and colour values into its material as named
 * shader properties, and registers the authored ones with the type system.
 */
#include "game/presentation/SpriteExtended.h"

#include "engine/core/Fields.h"

namespace morvex {

void SpriteExtended::UpdateMaterial() {
    // Both the flag and the pointer must be set; otherwise nothing is written and the values just
    // stay in their fields.
    if (!hasMaterial || !material) return;
    material->SetTexture("_SecondaryTex", secondarySprite);
    material->SetFloat("_Blend", blend);
    material->SetFloat("_FogBlend", fog);
    material->SetFloat("_SelfIllumin", selfIllumination);
    material->SetColor("_MainColor", mainColor);
    material->SetColor("_SecondaryColor", secondaryColor);
    material->SetColor("_Add", addColor);
    material->SetColor("_Light", lightColor);
}

// The runtime members, such as material and hasMaterial, are not registered.
void SpriteExtended::Describe(engine::TypeBuilder<SpriteExtended>& t) {
    t.Field("mainColor", &SpriteExtended::mainColor);
    t.Field("secondaryColor", &SpriteExtended::secondaryColor);
    t.Field("addColor", &SpriteExtended::addColor);
    t.Field("lightColor", &SpriteExtended::lightColor);
    t.Field("blend", &SpriteExtended::blend);
    t.Field("selfIllumination", &SpriteExtended::selfIllumination);
    t.Field("fog", &SpriteExtended::fog);
    t.Field("spriteRenderer", &SpriteExtended::spriteRenderer);
}

}  // namespace morvex
