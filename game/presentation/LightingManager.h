#pragma once
// LightingManager: the lighting of one area of a level with the engine's own
// lights (engine/render/Light.h) and the scene's ambient light. One manager is
// active at a time: enabling one makes it active and fades its lights in from
// black (and the ambient from black to its target), and fades the previously
// active manager's lights out to black (switched off at the end). Only the
// active manager drives the ambient. Disabling a manager changes nothing.
//
// Fades are a routine resumed at the end of each frame in game time, over
// `lightingChangeDelay`; the last step reaches the end values. A delay of 0
// (or less) applies the end values at once. A restart (a new ambient target
// on the active manager, a fade in or out) replays the light fades from the
// start colours of their last fade in or out.
//
// The engine's render settings hold the ambient colour; its intensity is
// sceneAmbientIntensity here.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "engine/render/Light.h"

namespace morvex {

class LightingManager : public engine::Component {
public:
    // One managed light's fade.
    struct LightFade {
        engine::Ref<engine::Light> light;
        engine::Color color;  // the authored colour, taken when the record is made
        engine::Color startColor;
        engine::Color endColor;

        void InitFadeIn();   // from the light's current colour to its authored one
        void InitFadeOut();  // from the light's current colour to black
        void SetStartEndColors(engine::Color start, engine::Color end);
        // Colour = lerp(start, end, t); the light is on exactly when it is not black.
        void UpdateColor(float t);
    };

    // statics -----------------------------------------------------------------
    static inline engine::Ref<LightingManager> activeManager;
    static inline float sceneAmbientIntensity = 1;

    // authored ----------------------------------------------------------------
    engine::Color ambientColor = engine::Color::Black();
    float ambientIntensity = 1;
    std::vector<engine::Ref<engine::Light>> managedLights;
    float lightingChangeDelay = 1;

    // state -------------------------------------------------------------------
    std::vector<LightFade> lights;
    std::vector<float> lightsIntensity;
    bool lightingCoroutineRunning = false;
    bool isActiveManager = false;

    static void SetActiveManager(LightingManager* manager);
    void FadeIn();
    void FadeOut();

    engine::Color AmbientColor() const { return ambientColor; }
    void AmbientColor(engine::Color value) { SetAmbientColor(value); }
    void SetAmbientColor(engine::Color value);
    float AmbientIntensity() const { return ambientIntensity; }
    void AmbientIntensity(float value) { SetAmbientIntensity(value); }
    void SetAmbientIntensity(float value);

    static void Describe(engine::TypeBuilder<LightingManager>& t);

protected:
    void OnWake() override;
    void OnEnable() override;

private:
    void RestartLighting();
    void ApplyLighting(engine::Color fromColour, float fromIntensity, float t);
    engine::Routine LightingRoutine();
};

}  // namespace morvex
