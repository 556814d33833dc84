#pragma once
// CameraRenderSettings: one camera's own fog and ambient light. Just before
// its camera draws, the scene's global settings are saved and this camera's
// are applied; right after, the saved ones are put back, so every camera
// without this component draws with the scene's settings. Linked lights are
// on only while this camera renders. With scaleWithDepth the camera's
// orthographic size follows its depth, as a perspective camera's view would
// widen with distance.
//
// The engine has no halo or flare strength: those two values are kept for
// the content but change nothing.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/render/CameraHooks.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine

namespace morvex {

class CameraScaleFactor;

class CameraRenderSettings : public engine::Component, public engine::CameraHooks {
public:
    enum class FogMode : int32_t { Exponential = 0, ExponentialSquared = 1, Linear = 2 };

    // The depth at which the size rule gives `orthoSize`.
    float GetZPositionWithOrthoSize(float orthoSize) const;
    // Takes the engine's current global settings as this camera's own.
    void Reset();

    // fields -----------------------------------------------------------------
    bool fog = false;
    FogMode fogMode = FogMode::Exponential;
    engine::Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    engine::Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    float haloStrength = 0.5f;
    float flareStrength = 1;
    bool scaleWithDepth = false;
    float orthographicSize = 5;
    float zStartPoint = 0;
    float fov = 35;
    bool depthBuffer = false;
    std::vector<engine::Ref<engine::Light>> linkedLights;
    float baseOrthographicSize = 5;
    engine::Ref<CameraScaleFactor> cameraScaler;

    // the scene's settings while this camera draws
    bool _global_fog = false;
    FogMode _global_fogMode = FogMode::Exponential;
    engine::Color _global_fogColor;
    float _global_fogDensity = 0;
    float _global_fogStartDistance = 0;
    float _global_fogEndDistance = 0;
    engine::Color _global_ambientLight;
    float _global_haloStrength = 0;
    float _global_flareStrength = 0;

    bool dirty = false;
    bool active = false;
    float _baseOrthographicSize = 0;
    engine::Ref<engine::Camera> camera;

    static void Describe(engine::TypeBuilder<CameraRenderSettings>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPreCull(engine::Camera& camera) override;
    void OnPreRender(engine::Camera& camera) override;
    void OnPostRender(engine::Camera& camera) override;

private:
    void SaveGlobalSettings();
    void ApplyOwnSettings();
    void RestoreGlobalSettings();
    void ScaleWithDepth(engine::Camera& cam);
    void SetLinkedLights(bool on);
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::CameraRenderSettings::FogMode> {
    using M = morvex::CameraRenderSettings::FogMode;
    static constexpr engine::EnumName<M> values[] = {
        {"Exponential", M::Exponential}, {"ExponentialSquared", M::ExponentialSquared}, {"Linear", M::Linear}};
};
