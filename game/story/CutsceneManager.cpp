#include "game/story/CutsceneManager.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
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
    if (layer.prioritary && layer.fade.IsRunning() && !prioritary) return;
    layer.hollowed = hollowed;
    layer.legend = legend;
    layer.textColor = textColor;
    StopRoutine(layer.fade);
    if (duration <= 0 || !IsActiveAndEnabled()) {
        layer.color = color;
        layer.prioritary = false;
        return;
    }
    layer.prioritary = prioritary;
    layer.fade = StartRoutine(FadeRoutine(screen, layer.color, color, duration));
}

engine::Routine CutsceneManager::FadeRoutine(Screen screen, engine::Color from, engine::Color to, float duration) {
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::UnscaledDeltaTime();
        Layer(screen).color = engine::Lerp(from, to, fadeCurve.Evaluate(elapsed / duration));
    }
    Layer(screen).color = to;
    Layer(screen).prioritary = false;
}

void CutsceneManager::ScreenFX(engine::Color color, float alpha) {
    StopRoutine(screenFlash);
    FadeLayer& world = Layer(Screen::World);
    world.color = engine::Color::White();
    color.a = alpha;
    if (IsActiveAndEnabled()) screenFlash = StartRoutine(ScreenFXRoutine(color));
}

engine::Routine CutsceneManager::ScreenFXRoutine(engine::Color color) {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    Layer(Screen::World).color = color;
    engine::Color clear = color;
    clear.a = 0;
    float elapsed = 0;
    while (elapsed < 2) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::UnscaledDeltaTime();
        Layer(Screen::World).color = engine::Lerp(color, clear, elapsed / 2);
    }
    Layer(Screen::World).color = clear;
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
    StopRoutine(slowmoRoutine);
    // Without a routine to bring it back, the game is not frozen at all.
    if (!IsActiveAndEnabled()) return;
    SetTimeScaleUnlessPaused(0);
    slowmoRoutine = StartRoutine(SlowMotionRoutine(duration));
}

engine::Routine CutsceneManager::SlowMotionRoutine(float duration) {
    SlowMotionGuard guard;
    co_await engine::WaitRealSeconds{kSlowMotionFreeze};
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine::Time::UnscaledDeltaTime();
        SetTimeScaleUnlessPaused(slowmoCurve.Evaluate(elapsed / duration));
        co_await engine::EndOfFrame{};
    }
    guard.armed = false;  // the curve's last value stays
}

void CutsceneManager::Describe(engine::TypeBuilder<CutsceneManager>& t) {
    t.Field("fadeCurve", &CutsceneManager::fadeCurve);
    t.Field("slowmoCurve", &CutsceneManager::slowmoCurve);
    t.Field("moonEffects", &CutsceneManager::moonEffects);
}

}  // namespace morvex
