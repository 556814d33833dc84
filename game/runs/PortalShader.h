#pragma once
// PortalShader: the GLSL program of a portal's interior and spiral,
// registered with the engine's shaders as "Morvex/Portal" (sources in code,
// like the built-ins). RegisterRunsTypes() registers it, and it is
// registered again after every statics reset, so materials named in content
// (render/materials/PortalInterior, PortalSpiral) find it.
//
// Material: "_MainTex" (the destination live, from the destination camera's
// render texture), "_PreviewTex" (the destination's still picture),
// "_PreviewBlend" (0 the still picture, 1 the live view), "_Color" (the
// interior's colour and alpha), "_BorderColor" (the rim of the disc),
// "_MaskFade" (0 a soft-edged disc, 1 gone), "_Tint" (multiplied in; the
// spiral's colour). The disc is the quad's inscribed circle, so the square
// texture edges never show. Alpha blending.

#include <memory>

#include "engine/render/Shader.h"

namespace morvex {

class PortalShader {
public:
    static constexpr const char* kName = "Morvex/Portal";

    static std::shared_ptr<engine::Shader> Get();
    static void Register();
};

}  // namespace morvex
