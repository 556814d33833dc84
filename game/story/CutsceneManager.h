#pragma once
// CutsceneManager: the scene singleton of the two full-screen fade layers
// (GUI and World) and of the screen effects the whole game uses.
//
// For now it holds what the effects ask of it: each layer's colour, which of
// its two images shows (filled or hollowed) and its legend, with fades over
// unscaled time along the fade curve; prioritary fades; the light-intensity
// factor fade of the current world's environment; the level's moon and the
// relay of moon orb launches; the slow motion of hits.
//
// Drawing: each layer is a sprite renderer under the interface camera
// (screenFadeGUI over everything, screenFadeWorld over the world but under
// the interface), showing filledSprite or hollowedSprite (a frame round a
// clear middle), fitted to the camera's view (again each frame while it
// shows, so a resized window stays covered) and enabled only while its
// alpha is above 0. Every colour change goes through SetScreenColor, which
// raises onScreenGetsOpaque when a filled layer reaches alpha 1 and
// onScreenGetsTransparent when it leaves 1; a hollowed layer is never
// opaque and reports every alpha change as transparent.
//
// FadeToColor / FadeToHollowedColor: ignored while a prioritary fade runs
// unless this one is prioritary; else the layer shows that image, its running
// fade stops, and a duration of 0 sets the colour at once (no longer
// prioritary), otherwise it fades from its current colour over `duration`.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "game/base/Singleton.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class Texture;
}  // namespace engine

namespace morvex {

class MoonEffects;
class SpawnPoint;

class CutsceneManager : public Singleton<CutsceneManager> {
public:
    enum class Screen { GUI = 0, World = 1 };

    struct FadeLayer {
        engine::Color color{0, 0, 0, 0};
        bool hollowed = false;  // the hollowed image shows instead of the filled one
        bool prioritary = false;
        std::string legend;
        engine::Color textColor = engine::Color::White();
        engine::RoutineHandle fade;
    };

    // authored ----------------------------------------------------------------
    engine::AnimationCurve fadeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Ref<MoonEffects> moonEffects;
    // Progress of a slow motion (0 to 1) to the engine's global time scale.
    engine::AnimationCurve slowmoCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    // The two layers' renderers, under the interface camera, and their looks.
    engine::Ref<engine::SpriteRenderer> screenFadeGUI, screenFadeWorld;
    std::shared_ptr<engine::Sprite> filledSprite, hollowedSprite;
    // Without a sprite, the look is made on wake from its image, one unit
    // across, pivot in the middle.
    std::shared_ptr<engine::Texture> filledTexture, hollowedTexture;
    // A light component (the game's LightFX in the scene), off when the
    // manager is enabled; the run director's hit-stop switches it on.
    engine::Ref<engine::Component> attackLight;

    // state -------------------------------------------------------------------
    FadeLayer layers[2];
    bool colorFadingIsLocked = false;  // set while a video covers the screen
    float lightsIntensityFactor = 1;  // what the environment's lights are scaled by
    engine::RoutineHandle lightsFade;
    engine::RoutineHandle screenFlash;
    engine::RoutineHandle slowmoRoutine;

    FadeLayer& Layer(Screen screen) { return layers[static_cast<int>(screen) & 1]; }

    // events ------------------------------------------------------------------
    engine::Event<Screen> onScreenGetsOpaque;
    engine::Event<Screen> onScreenGetsTransparent;

    // Sets the layer's colour at once, draws it only above alpha 0 and raises
    // the layer events when its alpha changed.
    void SetScreenColor(Screen screen, engine::Color color);
    engine::SpriteRenderer* GetScreenFade(Screen screen) const;

    void FadeToColor(const std::string& legend, Screen screen, bool prioritary, engine::Color color, float duration,
                     engine::Color textColor = engine::Color::White());
    void FadeToHollowedColor(const std::string& legend, Screen screen, bool prioritary, engine::Color color, float duration,
                             engine::Color textColor = engine::Color::White());
    // Moves lightsIntensityFactor from 1 to `intensityFactor` over `duration`
    // of game time, when the current world has an environment level manager.
    void FadeLights(float intensityFactor, float duration);

    // A full-screen flash on the world layer: white at once, two frames later
    // `color` at `alpha`, then transparent over 2 s of unscaled time. A new
    // flash stops the running one.
    void ScreenFX(engine::Color color, float alpha);

    // The engine's global time scale at 0 at once; after 0.2 s of real time
    // it follows slowmoCurve over `duration` of unscaled time, set at the end
    // of each frame, and stays at the last value. A new slow motion restarts
    // a running one. Nothing is set while the game is paused, so a pause
    // keeps the game still.
    void SlowMotion(float duration);

    void LaunchSpawnOrbsFromMoon(SpawnPoint* spawnPoint, std::function<void(SpawnPoint*)> callback, float orbSize);
    void LaunchSpawnOrbsFromMoon(const std::vector<SpawnPoint*>& spawnPoints, std::function<void(SpawnPoint*)> callback, float orbSize);

    static void Describe(engine::TypeBuilder<CutsceneManager>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    // Layers on screen are fitted to their camera's view again.
    void OnLateFrame() override;

private:
    // The layer's renderer shows its look and colour, fitted to its camera.
    void RefreshScreen(Screen screen);
    void FitScreen(engine::SpriteRenderer& renderer);
    void Fade(const std::string& legend, Screen screen, bool prioritary, engine::Color color, float duration, engine::Color textColor,
              bool hollowed);
    engine::Routine FadeRoutine(Screen screen, engine::Color from, engine::Color to, float duration);
    engine::Routine LightsRoutine(float intensityFactor, float duration);
    engine::Routine ScreenFXRoutine(engine::Color color);
    engine::Routine SlowMotionRoutine(float duration);
};

}  // namespace morvex
