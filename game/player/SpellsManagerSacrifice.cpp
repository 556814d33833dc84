// The sacrifice effect of the spell reactions: what the player sees and
// hears while a sacrifice lasts.

#include "engine/core/Object.h"
#include "game/actors/Body.h"
#include "game/actors/Entity.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/player/LightSacrifice.h"
#include "game/player/SpellsManager.h"
#include "game/presentation/Audio.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraManager.h"
#include "game/progression/BuildUpgrades.h"
#include "game/story/CutsceneManager.h"

namespace morvex {

namespace {

constexpr float kStep = 0.1f;        // game seconds between the start's steps
constexpr float kSlowed = 0.25f;     // the time scale as the sacrifice takes hold
constexpr float kColourFade = 2.0f;  // unscaled seconds of the GUI colour's fade

CutsceneManager* GuiScreen() { return CutsceneManager::HasInstance() ? CutsceneManager::Instance() : nullptr; }

engine::Color Transparent(engine::Color c) { return {c.r, c.g, c.b, 0}; }

}  // namespace

void SpellsManager::ActivateSacrificeEffect(SacrificeUpgrade* sacrifice, Entity* entity) {
    if (!sacrifice || !entity) return;
    sacrificeActive_ = true;
    if (IsActiveAndEnabled()) StartRoutine(SacrificeStartRoutine(sacrifice, entity));
}

engine::Routine SpellsManager::SacrificeStartRoutine(SacrificeUpgrade* sacrifice, engine::Ref<Entity> entity) {
    PlayClip(sacrificeStart);
    if (Body* body = entity->body()) {
        body->selfGlowColor = sacrifice->glowColor;
        body->selfGlow = true;
    }
    Shake(sacrificeShake.Get());
    if (Recyclable* prefab = lightSacrificePrefab.Get()) {
        lightSacrifice = Recycler::Spawn<LightSacrifice>(prefab, entity->GetTransform().Position());
        if (LightSacrifice* light = lightSacrifice.Get()) light->SetColor(sacrifice->color);
    }
    co_await engine::WaitSeconds{kStep};
    // Ended within the first step: the end already faded the interface out;
    // a white flash now would stay on it.
    if (!sacrificeActive_) co_return;

    if (CutsceneManager* screen = GuiScreen()) screen->FadeToColor("", CutsceneManager::Screen::GUI, false, engine::Color::White(), 0);
    co_await engine::EndOfFrame{};
    co_await engine::EndOfFrame{};  // the next frame's end

    // A sacrifice already over leaves nothing behind it.
    if (sacrificeActive_) {
        if (Recyclable* prefab = sacrifice->stancePrefab.Get(); prefab && entity)
            stance = Recycler::Spawn(prefab, entity->GetTransform().Position());
        if (CutsceneManager* screen = GuiScreen()) {
            screen->FadeToHollowedColor("", CutsceneManager::Screen::GUI, false, sacrifice->color, 0);
            screen->FadeToHollowedColor("", CutsceneManager::Screen::GUI, false, Transparent(sacrifice->color), kColourFade);
        }
        if (AudioManager* audio = AudioManager::Instance(); audio && sacrificeLoop.value)
            sacrificeLoopAudio = audio->PlaySound(sacrificeLoop.value, true, 0, 0.25f);
    }
    co_await engine::WaitSeconds{kStep};

    TimeScaleGuard guard;
    GameManager::timeScale(kSlowed);
    co_await engine::WaitSeconds{kStep};
    GameManager::timeScale(1);
    guard.armed = false;
}

void SpellsManager::DeactivateSacrificeEffect(SacrificeUpgrade* sacrifice, Entity* entity) {
    sacrificeActive_ = false;
    if (LightSacrifice* light = lightSacrifice.Get()) light->Stop();
    lightSacrifice = nullptr;
    if (Audio* loop = sacrificeLoopAudio.Get()) loop->FadeOutAndStop();
    sacrificeLoopAudio = nullptr;
    // The start lit the body; nothing else would put the glow out.
    if (Body* body = entity ? entity->body() : nullptr) body->selfGlow = false;
    if (!sacrifice) return;
    if (CutsceneManager* screen = GuiScreen()) screen->FadeToColor("", CutsceneManager::Screen::GUI, false, sacrifice->color, 0);
    if (IsActiveAndEnabled()) {
        StartRoutine(SacrificeEndRoutine(sacrifice));
    } else if (engine::Object* object = stance.Get()) {
        Recycler::Despawn(object);
        stance = nullptr;
    }
}

engine::Routine SpellsManager::SacrificeEndRoutine(SacrificeUpgrade* sacrifice) {
    co_await engine::EndOfFrame{};
    if (engine::Object* object = stance.Get()) Recycler::Despawn(object);
    stance = nullptr;
    if (CutsceneManager* screen = GuiScreen())
        screen->FadeToHollowedColor("", CutsceneManager::Screen::GUI, false, Transparent(sacrifice->color), kColourFade);
}

}  // namespace morvex
