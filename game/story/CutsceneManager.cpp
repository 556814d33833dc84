/*
 * Drives full-screen colour layers, light dimming, slow motion and the launch of spawn orbs. Each
 * timed effect stops its running routine before starting a new one. Fades and flashes all pass
 * through SetScreenColor, which stores the layer's colour, updates its renderer and raises the
 * opaque and transparent events. Colour effects and slow motion advance on unscaled time, so a
 * frozen game does not hold them up, while the light fade follows game time.
 */
#include "game/story/CutsceneManager.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/core/GameManager.h"
#include "game/presentation/MoonEffects.h"
#include "game/runs/GameWorld.h"
#include "game/runs/SpawnPoint.h"

namespace morvex {

void CutsceneManager::FadeToColor(const std::string& legend, Screen screen, bool prioritary, engine::Color color, float duration,
                                  engine::Color textColor) {
    Fade(legend, screen, prioritary, color, duration, textColor, false);
}

void CutsceneManager::FadeToHollowedColor(const std::string& legend, Screen screen, bool prioritary, engine::Color color, float duration,
                                          engine::Color textColor) {
    Fade(legend, screen, prioritary, color, duration, textColor, true);
}

void CutsceneManager::Fade(const std::string& legend, Screen screen, bool prioritary, engine::Color color, float duration,
                           engine::Color textColor, bool hollowed) {
    FadeLayer& layer = Layer(screen);
    // While a priority fade is running, a fade without priority is dropped entirely, before it can
    // touch the layer's look or legend.
    if (layer.prioritary && layer.fade.IsRunning() && !prioritary) return;
    // Set before any colour change, because SetScreenColor picks the sprite and the events by this
    // flag.
    layer.hollowed = hollowed;
    layer.legend = legend;
    layer.textColor = textColor;
    StopRoutine(layer.fade);
    if (duration <= 0 || !IsActiveAndEnabled()) {
        layer.prioritary = false;
        SetScreenColor(screen, color);
        return;
    }
    RefreshScreen(screen);  // the new look shows from the first frame
    layer.prioritary = prioritary;
    // Starts from the colour the layer has now, so a fade that interrupts another does not jump.
    layer.fade = StartRoutine(FadeRoutine(screen, layer.color, color, duration));
}

engine::Routine CutsceneManager::FadeRoutine(Screen screen, engine::Color from, engine::Color to, float duration) {
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::UnscaledDeltaTime();
        // The step that reaches the duration is left to the code after the loop, so the fade ends
        // on the exact target colour whatever the curve's last value is.
        if (elapsed < duration) SetScreenColor(screen, engine::Lerp(from, to, fadeCurve.Evaluate(elapsed / duration)));
    }
    // Cleared first, so that a fade requested by a listener of the final colour change is not
    // turned away by the priority check.
    Layer(screen).prioritary = false;
    SetScreenColor(screen, to);
}

void CutsceneManager::ScreenFX(engine::Color color, float alpha) {
    StopRoutine(screenFlash);
    SetScreenColor(Screen::World, engine::Color::White());
    color.a = alpha;
    if (IsActiveAndEnabled()) screenFlash = StartRoutine(ScreenFXRoutine(color));
}

// Leaves the white set by ScreenFX up for two frames, then shows the given colour and fades it out
// linearly over 2 seconds. Only the alpha moves: from 0.8 it is at 0.6 after half a second.
engine::Routine CutsceneManager::ScreenFXRoutine(engine::Color color) {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    SetScreenColor(Screen::World, color);
    engine::Color clear = color;
    clear.a = 0;
    float elapsed = 0;
    while (elapsed < 2) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::UnscaledDeltaTime();
        SetScreenColor(Screen::World, engine::Lerp(color, clear, std::min(elapsed / 2, 1.0f)));
    }
    SetScreenColor(Screen::World, clear);
}

// ---------------------------------------------------------------------------
// the layers on screen

void CutsceneManager::OnWake() {
    Singleton<CutsceneManager>::OnWake();
    // Sprites already assigned are kept. A missing or empty texture yields none, and RefreshScreen
    // then leaves the renderer's own sprite in place.
    auto make = [](const std::shared_ptr<engine::Texture>& texture) -> std::shared_ptr<engine::Sprite> {
        if (!texture || texture->Width() <= 0) return nullptr;
        return engine::Sprite::Create(texture, {}, {0.5f, 0.5f}, static_cast<float>(texture->Width()));
    };
    if (!filledSprite) filledSprite = make(filledTexture);
    if (!hollowedSprite) hollowedSprite = make(hollowedTexture);
}

void CutsceneManager::OnEnable() {
    for (Screen screen : {Screen::GUI, Screen::World}) {
        // Written directly rather than through SetScreenColor, so resetting the layers raises no
        // events.
        Layer(screen).color = engine::Color::Clear();
        RefreshScreen(screen);
    }
    if (engine::Component* light = attackLight.Get()) light->SetEnabled(false);
}

engine::SpriteRenderer* CutsceneManager::GetScreenFade(Screen screen) const {
    return (screen == Screen::GUI ? screenFadeGUI : screenFadeWorld).Get();
}

// Events follow changes of alpha only; a new tint at the same alpha raises none. They come after
// the refresh, so listeners find the layer already updated.
void CutsceneManager::SetScreenColor(Screen screen, engine::Color color) {
    FadeLayer& layer = Layer(screen);
    const float before = layer.color.a;
    layer.color = color;
    RefreshScreen(screen);
    if (before == color.a) return;
    // A filled layer reports transparency once, on leaving alpha 1, whereas a hollowed one does so
    // at each change of alpha and never reports opaque. The exact comparison with 1 works because
    // a fade finishes on its target colour itself.
    if (before == 1 || layer.hollowed) onScreenGetsTransparent.Invoke(screen);
    if (color.a == 1 && !layer.hollowed) onScreenGetsOpaque.Invoke(screen);
}

void CutsceneManager::RefreshScreen(Screen screen) {
    engine::SpriteRenderer* renderer = GetScreenFade(screen);
    if (!renderer) return;
    const FadeLayer& layer = Layer(screen);
    if (const std::shared_ptr<engine::Sprite>& look = layer.hollowed ? hollowedSprite : filledSprite) renderer->sprite = look;
    renderer->color = layer.color;
    renderer->SetEnabled(layer.color.a > 0);
    // Comes after the sprite is chosen, since the scale is worked out from that sprite's size.
    FitScreen(*renderer);
}

void CutsceneManager::FitScreen(engine::SpriteRenderer& renderer) {
    // Full screen on the camera the layer hangs under, whatever its aspect.
    engine::Camera* camera = renderer.GetObject()->GetComponentInParent<engine::Camera>();
    const engine::Sprite* sprite = renderer.sprite.get();
    if (!camera || !sprite || !camera->orthographic) return;
    const engine::Vector2 size = sprite->SizeInUnits();
    if (size.x <= 0 || size.y <= 0) return;
    // The orthographic size is half the view's height. With a size of 5, an aspect of 1.6 and a
    // sprite of 1 by 1 unit, the scale becomes 16 by 10.
    const float height = 2 * camera->orthographicSize;
    const engine::Vector3 scale{height * camera->Aspect() / size.x, height / size.y, 1};
    engine::Transform& t = renderer.GetTransform();
    // This runs every late frame for a visible layer, so the transform is written only when the
    // scale differs.
    if (t.LocalScale() != scale) t.SetLocalScale(scale);
}

void CutsceneManager::OnLateFrame() {
    // A resized window or a new interface scale: a layer on screen covers it still.
    for (Screen screen : {Screen::GUI, Screen::World})
        if (engine::SpriteRenderer* renderer = GetScreenFade(screen); renderer && renderer->IsEnabled()) FitScreen(*renderer);
}

void CutsceneManager::FadeLights(float intensityFactor, float duration) {
    StopRoutine(lightsFade);
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    GameWorld* world = game ? game->currentWorld.Get() : nullptr;
    if (!world || !world->envManager) return;
    if (duration <= 0 || !IsActiveAndEnabled()) {
        lightsIntensityFactor = intensityFactor;
        return;
    }
    lightsFade = StartRoutine(LightsRoutine(intensityFactor, duration));
}

// Starts from a factor of 1 whatever the current one is: towards 0.2 over 2 seconds, it stands at
// 0.6 after one second.
engine::Routine CutsceneManager::LightsRoutine(float intensityFactor, float duration) {
    float elapsed = 0;
    while (elapsed < duration) {
        lightsIntensityFactor = engine::Lerp(1.0f, intensityFactor, elapsed / duration);
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
    }
    lightsIntensityFactor = intensityFactor;
}

void CutsceneManager::LaunchSpawnOrbsFromMoon(SpawnPoint* spawnPoint, std::function<void(SpawnPoint*)> callback, float orbSize) {
    if (!spawnPoint) return;
    LaunchSpawnOrbsFromMoon(std::vector<SpawnPoint*>{spawnPoint}, std::move(callback), orbSize);
}

void CutsceneManager::LaunchSpawnOrbsFromMoon(const std::vector<SpawnPoint*>& spawnPoints, std::function<void(SpawnPoint*)> callback,
                                              float orbSize) {
    // Without moon effects no orb is launched and the callback is not called.
    if (MoonEffects* moon = moonEffects.Get()) moon->LaunchSpawnPointsOrbs(spawnPoints, std::move(callback), orbSize);
}

// ---------------------------------------------------------------------------
// slow motion

namespace {
constexpr double kSlowMotionFreeze = 0.2;  // seconds of real time

// The pause owns the time scale while it lasts.
void SetTimeScaleUnlessPaused(float scale) {
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    if (game && game->isPaused) return;
    engine::Time::SetTimeScale(scale);
}

// Puts the time scale back to 1 when a slow motion is stopped before its
// end (the manager disabled, or a new one): it lives in the routine's frame.
struct SlowMotionGuard {
    bool armed = true;
    ~SlowMotionGuard() {
        if (armed) SetTimeScaleUnlessPaused(1);
    }
};
}  // namespace

void CutsceneManager::SlowMotion(float duration) {
    // Must come before the freeze: stopping a running slow motion makes its guard set the scale to
    // 1, which would undo a 0 set earlier.
    StopRoutine(slowmoRoutine);
    // Without a routine to bring it back, the game is not frozen at all.
    if (!IsActiveAndEnabled()) return;
    SetTimeScaleUnlessPaused(0);
    slowmoRoutine = StartRoutine(SlowMotionRoutine(duration));
}

engine::Routine CutsceneManager::SlowMotionRoutine(float duration) {
    SlowMotionGuard guard;
    // Waits in real time, because the time scale is 0 here and game time stands still.
    co_await engine::WaitRealSeconds{kSlowMotionFreeze};
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine::Time::UnscaledDeltaTime();
        // The curve is read at the elapsed share of the duration: 0.5 of 2 seconds reads it at
        // 0.25. The last step can read slightly past 1.
        SetTimeScaleUnlessPaused(slowmoCurve.Evaluate(elapsed / duration));
        co_await engine::EndOfFrame{};
    }
    guard.armed = false;  // the curve's last value stays
}

// Lists the curves, references and artwork; running state such as the light factor and the
// routines is not described.
void CutsceneManager::Describe(engine::TypeBuilder<CutsceneManager>& t) {
    t.Field("fadeCurve", &CutsceneManager::fadeCurve);
    t.Field("slowmoCurve", &CutsceneManager::slowmoCurve);
    t.Field("moonEffects", &CutsceneManager::moonEffects);
    t.Field("screenFadeGUI", &CutsceneManager::screenFadeGUI);
    t.Field("screenFadeWorld", &CutsceneManager::screenFadeWorld);
    t.Field("filledSprite", &CutsceneManager::filledSprite);
    t.Field("hollowedSprite", &CutsceneManager::hollowedSprite);
    t.Field("filledTexture", &CutsceneManager::filledTexture);
    t.Field("hollowedTexture", &CutsceneManager::hollowedTexture);
    t.Field("attackLight", &CutsceneManager::attackLight);
}

}  // namespace morvex
