// The sacrifice effect of the spell reactions: what the player sees and
// hears while a sacrifice lasts.

#include "engine/core/Object.h"
#include "game/actors/Body.h"
#include "game/actors/Entity.h"
#include "game/base/Recycler.h"
#include "game/player/LightSacrifice.h"
#include "game/player/SpellsManager.h"
#include "game/presentation/Audio.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraManager.h"
#include "game/progression/BuildUpgrades.h"

namespace morvex {

void SpellsManager::ActivateSacrificeEffect(SacrificeUpgrade* sacrifice, Entity* entity) {
    if (!sacrifice || !entity) return;
    AudioManager* audio = AudioManager::Instance();
    if (audio && sacrificeStart.value) audio->PlaySound(sacrificeStart.value, false, 0, 0.25f);
    if (Body* body = entity->body()) {
        body->selfGlowColor = sacrifice->glowColor;
        body->selfGlow = true;
    }
    if (CameraShake* shake = sacrificeShake.Get(); shake && CameraManager::HasInstance()) CameraManager::Instance()->Shake(shake);
    const engine::Vector3 at = entity->GetTransform().Position();
    if (Recyclable* prefab = lightSacrificePrefab.Get()) {
        lightSacrifice = Recycler::Spawn<LightSacrifice>(prefab, at);
        if (LightSacrifice* light = lightSacrifice.Get()) light->SetColor(sacrifice->color);
    }
    if (Recyclable* prefab = sacrifice->stancePrefab.Get()) stance = Recycler::Spawn(prefab, at);
    if (audio && sacrificeLoop.value) sacrificeLoopAudio = audio->PlaySound(sacrificeLoop.value, true, 0, 0.25f);
}

void SpellsManager::DeactivateSacrificeEffect(SacrificeUpgrade*, Entity* entity) {
    if (LightSacrifice* light = lightSacrifice.Get()) light->Stop();
    lightSacrifice = nullptr;
    if (Audio* loop = sacrificeLoopAudio.Get()) loop->FadeOutAndStop();
    sacrificeLoopAudio = nullptr;
    if (engine::Object* object = stance.Get()) Recycler::Despawn(object);
    stance = nullptr;
    // The start lit the body; nothing else would put the glow out.
    if (Body* body = entity ? entity->body() : nullptr) body->selfGlow = false;
}

}  // namespace morvex
