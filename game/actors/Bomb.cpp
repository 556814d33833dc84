/*
 * Runs a drop that blows up on selection and passes its kills on to the main player. ApplyEffects
 * loads the entity's attack area with the explosion skill's damages and scale before OnSelected
 * starts the attack that uses it. Kills come back through onKillEvent, which is listened to only
 * between OnEnable and OnDisable. OnHasKilled shares the static victims list with IsVictim, so
 * other code can ask about a victim while the player's kill call is running.
 */
#include "game/actors/Bomb.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/actors/MeleeAttackSkill.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"
#include "game/story/CutsceneManager.h"

namespace morvex {

namespace {
// The list is static and belongs to no single bomb, so disabling or destroying one doesn't empty
// it; this registers the clearing.
engine::StaticReset resetVictims{"Bomb.victims", [] { Bomb::victims.clear(); }};

Entity* MainPlayerEntity() {
    Player* main = PlayerManager::HasInstance() ? PlayerManager::Instance()->mainPlayer.Get() : nullptr;
    return main ? main->entity.Get() : nullptr;
}
}  // namespace

void Bomb::Describe(engine::TypeBuilder<Bomb>& t) {
    t.Base<Drop>();
    t.Field("bombExplodeAudio", &Bomb::bombExplodeAudio);
    t.Method("DieAndDespawn", &Bomb::DieAndDespawn);
}

bool Bomb::IsVictim(const Entity* e) {
    return e && std::any_of(victims.begin(), victims.end(), [e](const engine::Ref<Entity>& v) { return v.Get() == e; });
}

// ---------------------------------------------------------------------------
// hooks

void Bomb::OnEnable() {
    Drop::OnEnable();
    ListenToKills(true);
}

void Bomb::OnDisable() {
    Drop::OnDisable();
    ListenToKills(false);
}

void Bomb::ListenToKills(bool on) {
    Entity* e = entity.Get();
    if (!e) return;
    // Removing before adding keeps a single subscription however often this runs with on true; a
    // doubled one would credit each kill twice.
    e->onKillEvent.Remove(this, &Bomb::OnHasKilled);
    if (on) e->onKillEvent.Add(this, &Bomb::OnHasKilled);
}

// ---------------------------------------------------------------------------
// steps

ExplosionSkill* Bomb::Explosion() const {
    const Entity* e = entity.Get();
    return e ? e->GetSkill<ExplosionSkill>("") : nullptr;
}

void Bomb::ApplyEffects() {
    Drop::ApplyEffects();
    Entity* e = entity.Get();
    Impact* area = e ? e->impact.Get() : nullptr;
    ExplosionSkill* explosion = Explosion();
    // Without an area or an explosion skill the area keeps its own damages and scale.
    if (!area || !explosion) return;
    area->damages = Damage::Copy(explosion->damages);
    const float s = explosion->explosionScale;
    area->GetTransform().SetLocalScale({s, s, s});
}

void Bomb::OnSelected(GaugeManager*) {
    Entity* e = entity.Get();
    if (!e) return;
    engine::Log::Info("Bomb OnSelected " + std::to_string(e->GetObject()->Serial()));
    // Comes before the attack so that a waiting AttackAnimation can't restart the "Attack"
    // animation in the middle of the blast.
    StopAllRoutines();
    e->Attack("Attack");
    e->SetTimeScale(1);
    if (engine::Animator* anim = e->animator()) anim->Play("Attack");
    if (CameraShake* shake = shakeOnSelection.Get())
        if (CameraManager* camera = CameraManager::Instance()) camera->Shake(shake);
    if (CutsceneManager* cutscenes = CutsceneManager::Instance()) cutscenes->ScreenFX(e->secondaryColor, 1);
    if (bombExplodeAudio)
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(bombExplodeAudio.value, false, 0, 0.25f);
}

void Bomb::OnHasKilled(Entity*, Entity* victim) {
    Entity* player = MainPlayerEntity();
    if (!player || !victim) return;
    // Listed before the player's call, because listeners ask IsVictim from inside it. A kill
    // nested in that call adds its own entry: with A listed, a nested B makes the list A, B, and
    // B's return leaves A for the outer call.
    victims.emplace_back(victim);
    engine::Ref<Entity> listed(victim);
    player->OnHasKilled(victim);
    // Also drops references that went null, such as a victim destroyed during the call.
    std::erase_if(victims, [&](const engine::Ref<Entity>& v) { return !v || v == listed; });
}

void Bomb::DieAndDespawn() {
    if (Entity* e = entity.Get()) e->Despawn(true);
}

engine::Routine Bomb::AttackAnimation(float seconds) {
    co_await engine::WaitSeconds{seconds};
    // Fetched after the wait, since the entity may be gone by then.
    Entity* e = entity.Get();
    if (engine::Animator* anim = e ? e->animator() : nullptr) anim->Play("Attack");
}

}  // namespace morvex
