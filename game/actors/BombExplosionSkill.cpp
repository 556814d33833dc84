/*
 * Carries one explosion effect from arming to blast. StartProcess spawns it and starts its growth,
 * animation events schedule Die, Explode and PlaySound by name, and SetOff fires the effect. The
 * isSuicide flag picks the path: the armed effect goes off with the monster as sender, or a fresh
 * death effect replaces it with the monster's current target as sender. The explosion reference
 * means "still armed", so it is cleared as soon as the effect is fired or despawned.
 */
#include "game/actors/BombExplosionSkill.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/base/Recyclable.h"
#include "game/player/SpellsManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/BombExplosionFX.h"
#include "game/presentation/CameraManager.h"
#include "game/story/CutsceneManager.h"

namespace morvex {

void BombExplosionSkill::Describe(engine::TypeBuilder<BombExplosionSkill>& t) {
    t.Base<MeleeAttackSkill>();
    t.Field("explosionScale", &BombExplosionSkill::explosionScale);
    t.Field("explosionGrowthAmount", &BombExplosionSkill::explosionGrowthAmount);
    t.Field("suicideExplosionPrefab", &BombExplosionSkill::suicideExplosionPrefab);
    t.Field("deathExplosionPrefab", &BombExplosionSkill::deathExplosionPrefab);
    t.Field("friendlyFire", &BombExplosionSkill::friendlyFire);
    t.Field("anticipationDuration", &BombExplosionSkill::anticipationDuration);
    t.Field("explosionDelay", &BombExplosionSkill::explosionDelay);
    t.Field("bombExplosionAudioClip", &BombExplosionSkill::bombExplosionAudioClip);
    t.Field("audioDelay", &BombExplosionSkill::audioDelay);
    // These four names are the strings passed to Invoke in this file, so a renamed method needs
    // both places changed.
    t.Method("CheckFXChange", &BombExplosionSkill::CheckFXChange);
    t.Method("Explode", &BombExplosionSkill::Explode);
    t.Method("PlaySound", &BombExplosionSkill::PlaySound);
    t.Method("Die", &BombExplosionSkill::Die);
}

void BombExplosionSkill::StartProcess() {
    // A restart while an effect is still armed would otherwise overwrite the only reference to it.
    if (explosion) DespawnExplosion();
    InitExplosion();
    isAnticipatingExplosion = false;
    isSuicide = false;
    // Growth accumulates in initialExplosionScale, so the authored explosionScale stays intact for
    // the next start.
    initialExplosionScale = explosionScale;
    StartRoutine(ExplosionGrowth());
    Invoke("CheckFXChange", 0.5f);
}

void BombExplosionSkill::InitExplosion() {
    Entity* e = entity.Get();
    BombExplosionFX* fx = e ? SpecialFX::Spawn<BombExplosionFX>(suicideExplosionPrefab.Get(), e->CenterPoint(), explosionScale,
                                                                 engine::Color{0, 0, 0, 0})
                            : nullptr;
    explosion = fx;
    // With no entity or no spawned effect, explosion stays null and listeners aren't told.
    if (!fx) return;
    fx->SetImpactValues(e, damages, false, true);
    onSpawnExplosion.Invoke(fx->impact.Get());
}

void BombExplosionSkill::DespawnExplosion() {
    BombExplosionFX* fx = explosion.Get();
    // The reference is cleared even when the effect is already gone, so nothing later treats it as
    // armed.
    explosion = nullptr;
    if (!fx) return;
    // Out of sight first: its impact must not touch anything on its way out.
    fx->GetTransform().SetPosition({9999, 9999, 9999});
    fx->Despawn();
}

engine::Routine BombExplosionSkill::ExplosionGrowth() {
    while (true) {
        co_await engine::NextFrame{};
        BombExplosionFX* fx = explosion.Get();
        Entity* e = entity.Get();
        // Skips the frame but keeps the loop alive, so an effect armed again later picks up the
        // accumulated scale. Starting at 1 with 0.01 per second, two seconds of growth give about
        // 1.02.
        if (!fx || !e) continue;
        float growth = explosionGrowthAmount * e->DeltaTime(true, true);
        fx->SetScale(initialExplosionScale + growth);
        initialExplosionScale += growth;
    }
}

void BombExplosionSkill::CheckFXChange() {
    Entity* e = entity.Get();
    BombExplosionFX* fx = explosion.Get();
    // A missing effect also counts as changed and is armed again; without an entity there is
    // nothing to arm on.
    if (!e || (fx && fx->GetParent() == e->CenterPoint())) return;
    InitExplosion();
}

void BombExplosionSkill::OnAnimationEvent(Entity* source, std::string eventName) {
    if (!isPerforming()) return;
    MeleeAttackSkill::OnAnimationEvent(source, eventName);
    // Checked again because the base handler may have ended the skill, and nothing should be
    // scheduled after that.
    if (!isPerforming()) return;
    if (eventName == "Die") {
        Invoke("Explode", explosionDelay);
        // On the suicide path the anticipation has already queued the sound, so queuing it here
        // would play it twice. With the default values the sound comes 0.5 s after the
        // anticipation event and Die after 2 s.
        if (!isSuicide) Invoke("PlaySound", audioDelay);
    } else if (eventName == "ExplodeAnticipation" && !isAnticipatingExplosion) {
        isAnticipatingExplosion = true;
        Invoke("Die", anticipationDuration);
        Invoke("PlaySound", audioDelay);
    }
}

void BombExplosionSkill::Die() {
    // Set before the kill, so that anything the death triggers, up to Explode, already sees a
    // suicide.
    isSuicide = true;
    if (Entity* e = entity.Get()) e->Die(true);
}

void BombExplosionSkill::PlaySound() {
    if (!bombExplosionAudioClip) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(bombExplosionAudioClip.value, false, 0, 0.25f);
}

void BombExplosionSkill::Explode() {
    Entity* e = entity.Get();
    if (isSuicide) {
        // The armed effect is reused at whatever size it has grown to.
        SetOff(explosion.Get(), e);
        return;
    }
    // Must come before the new effect is stored, or the armed one would be left behind with no
    // reference. The replacement takes over the grown scale, for example 1.02 rather than 1.
    DespawnExplosion();
    BombExplosionFX* fx =
        SpecialFX::Spawn<BombExplosionFX>(deathExplosionPrefab.Get(), e ? e->CenterPoint() : nullptr, initialExplosionScale, engine::Color{0, 0, 0, 0});
    explosion = fx;
    if (fx) onSpawnExplosion.Invoke(fx->impact.Get());
    SetOff(fx, e ? e->CurrentTarget() : nullptr);
}

void BombExplosionSkill::SetOff(BombExplosionFX* fx, Entity* sender) {
    // A null effect means no blast, and no flash or shake either.
    if (!fx) return;
    fx->SetImpactValues(sender, damages, false, true);
    if (CutsceneManager* cutscenes = CutsceneManager::Instance()) cutscenes->ScreenFX(fx->explosionColor, 0.8f);
    if (SpellsManager* spells = SpellsManager::Instance())
        if (CameraShake* shake = spells->perfectRepelShake.Get())
            if (CameraManager* camera = CameraManager::Instance()) camera->Shake(shake);
    fx->End(true);
    // The effect now finishes by itself; if it still counted as armed, End would move it away and
    // despawn it in mid-blast.
    explosion = nullptr;
}

void BombExplosionSkill::End(bool sendDoneEvent) {
    // An explosion left armed would hang on the monster until its next start.
    if (explosion) DespawnExplosion();
    MeleeAttackSkill::End(sendDoneEvent);
}

void BombExplosionSkill::CopyFrom(Skill& source) {
    MeleeAttackSkill::CopyFrom(source);
    auto* bomb = dynamic_cast<BombExplosionSkill*>(&source);
    // A source of another skill type passes on only the base settings. The running scale isn't
    // copied, as StartProcess sets it again from explosionScale.
    if (!bomb) return;
    explosionScale = bomb->explosionScale;
    suicideExplosionPrefab = bomb->suicideExplosionPrefab;
    deathExplosionPrefab = bomb->deathExplosionPrefab;
    friendlyFire = bomb->friendlyFire;
    anticipationDuration = bomb->anticipationDuration;
    explosionGrowthAmount = bomb->explosionGrowthAmount;
    bombExplosionAudioClip = bomb->bombExplosionAudioClip;
    audioDelay = bomb->audioDelay;
}

}  // namespace morvex
