#pragma once
// LightBeamShader: the GLSL program light beams draw with, registered with the
// engine's shaders as "Morvex/LightBeam" (engine/render/Shader.h; like the
// built-ins, its sources live in code). RegisterPlayerTypes() registers it,
// and it is registered again after every statics reset, so materials named
// in content (render/materials/LightBeam) find it.
//
// What it reads (written by LightBeamMesh):
//   uv1.xy  (uv)  the strip's texture coordinates: the three layers
//   uv2.xy  (uv2) across the whole beam 0..1; along it 0 at the base, 0.5 on
//           the body, 1 at the tip: the control texture's mask
//   uv3.xy  (uv3) the beam in units of its width and reach: the noise
// Material: "_Layer1Tex" .. "_Layer3Tex", "_NoiseTex", "_ControlTex";
// colours "_Layer1Color" .. "_Layer3Color"; vectors "_Layer1Offset",
// "_Layer2Offset", "_Layer3Offset", "_NoiseOffset", "_ControlOffset", each
// (scroll speed x, y, tiling x, y), a zero tiling reading as 1; "_Time", the
// seconds the scrolls have run. The three layers add up, the noise and the
// control mask weigh them; additive blending, so a beam only lightens what
// is behind it.

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace morvex {

class LightBeamShader {
public:
    static constexpr const char* kName = "Morvex/LightBeam";

    // The registered shader (registered again when missing).
    static std::shared_ptr<engine::Shader> Get();
    // Registers the shader now and after every statics reset.
    static void Register();
};

}  // namespace morvex
