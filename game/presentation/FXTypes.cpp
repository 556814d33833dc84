#include "game/presentation/FXTypes.h"

#include "engine/core/Fields.h"
#include "engine/render/RenderTypes.h"
#include "game/presentation/AmbiantFX.h"
#include "game/presentation/FXManager.h"
#include "game/presentation/LightFX.h"
#include "game/presentation/LightingManager.h"
#include "game/presentation/QuadFX.h"
#include "game/presentation/QuadFXRenderer.h"
#include "game/presentation/SpriteFX.h"
#include "game/presentation/TextureMaps.h"

namespace morvex {

void RegisterFXTypes() {
    engine::RegisterRenderTypes();
    engine::RegisterType<FXManager>("FXManager");
    engine::RegisterType<TextureMaps>("TextureMaps");
    engine::RegisterType<SpriteFX>("SpriteFX");
    engine::RegisterType<QuadFX>("QuadFX");
    engine::RegisterType<QuadFXRenderer>("QuadFXRenderer");
    engine::RegisterType<LightFX>("LightFX");
    engine::RegisterType<AmbiantFX>("AmbiantFX");
    engine::RegisterType<LightingManager>("LightingManager");
}

}  // namespace morvex
