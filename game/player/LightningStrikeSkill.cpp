/*
 * Runs one skill along two paths, chosen by whether a player owns the casting entity. For a
 * player, StartProcess takes over controls and touches, Process slows the game and counts real
 * time, and OnTouchDown spends charges until either runs out; End undoes the takeover. For others
 * a spell is created and the inherited ranged attack is started. The flag holdsTheGame_ tells End
 * which path was taken.
 */
#include "game/player/LightningStrikeSkill.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/base/Recyclable.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/input/JoystickHandler.h"
#include "game/input/SecondaryButtonHandler.h"
#include "game/input/TouchInput.h"
#include "game/player/LightningStrike.h"
#include "game/player/Player.h"
#include "game/player/PlayerControls.h"
#include "game/player/PlayerManager.h"
#include "game/player/SpellsManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/LevelCamera.h"
#include "game/story/CutsceneManager.h"

namespace morvex {

namespace {

constexpr float kSlowTimeScale = 0.1f;
constexpr float kFadeDuration = 0.25f;
constexpr float kWaitBeforeEnd = 0.5f;  // real seconds

void FadeWorld(float alpha) {
    if (!CutsceneManager::HasInstance()) return;
    if (CutsceneManager* cutscenes = CutsceneManager::Instance())
        cutscenes->FadeToColor("", CutsceneManager::Screen::World, false, engine::Color(0, 0, 0, alpha), kFadeDuration);
}

// Every handler off, as PlayerControls::DisableAll does, but the active spell
// stays: it is this very skill, and taking it off would end the cast as it
// starts.
void ControlsOff(PlayerControls* controls) {
    if (!controls) return;
    if (JoystickHandler* j = controls->joystick.Get()) j->Disable();
    if (JoystickHandler* j = controls->movement.Get()) j->Disable();
    for (auto* ref : {&controls->secondary, &controls->special, &controls->action, &controls->qte})
        if (SecondaryButtonHandler* b = ref->Get()) b->Disable();
}

void ControlsOn(PlayerControls* controls) {
    if (controls) controls->EnableAll(0, false);
}

// The world point under a screen point, on the plane at depth z, through the
// current world's main camera; the screen point itself without a camera.
engine::Vector3 ScreenToWorld(engine::Vector2 screen, float z) {
    CameraManager* cameras = CameraManager::HasInstance() ? CameraManager::Instance() : nullptr;
    LevelCamera* level = cameras ? cameras->gameCamera.Get() : nullptr;
    engine::Camera* camera = level ? level->mainCamera.Get() : nullptr;
    if (!camera) return {screen.x, screen.y, z};
    // The camera wants a distance, not a world z: a camera at z -10 and a plane at z -1 give a
    // depth of 9.
    const float depth = std::abs(z - camera->GetTransform().Position().z);
    return camera->ScreenToWorldPoint({screen.x, screen.y, depth});
}

}  // namespace

void LightningStrikeSkill::Describe(engine::TypeBuilder<LightningStrikeSkill>& t) {
    t.Base<RangedAttackSkill>();
    t.Field("damages", &LightningStrikeSkill::damages);
    t.Field("charges", &LightningStrikeSkill::charges);
}

PlayerControls* LightningStrikeSkill::Controls() const {
    Player* p = PlayerManager::FindPlayerWithEntity(entity.Get());
    if (!p) return nullptr;
    // The player's own controls win; the game's shared ones stand in when there are none. The
    // result is null when no player owns the entity, which ControlsOff and ControlsOn accept.
    if (PlayerControls* own = p->controls.Get()) return own;
    return GameManager::HasInstance() ? GameManager::Instance()->mechanics.Get() : nullptr;
}

void LightningStrikeSkill::StartProcess() {
    if (!PlayerManager::FindPlayerWithEntity(entity.Get())) {
        StrikeAtTargetThroughSpell();
        return;
    }
    // Set before anything is taken, so an end at any later point gives it back.
    holdsTheGame_ = true;
    ControlsOff(Controls());
    ListenToTouches(true);
    chargesLeft = charges;
    processRoutine = StartRoutine(Process());
}

void LightningStrikeSkill::StrikeAtTargetThroughSpell() {
    Entity* e = entity.Get();
    Entity* aimed = e ? e->CurrentTarget() : nullptr;
    if (!aimed) {
        End(true);
        return;
    }
    target = aimed->GetObject();
    engine::Object* centre = aimed->CenterPoint();
    targetPosition = (centre ? centre->GetTransform() : aimed->GetTransform()).Position();
    // The spell is made before the attack starts, so it is already there when the cast's event
    // comes.
    if (GenerateActionSkill<LightningStrikeSpell>(targetPosition))
        RangedAttackSkill::StartProcess();
    else
        End(true);
}

engine::Routine LightningStrikeSkill::Process() {
    float elapsed = 0;
    FadeWorld(0.5f);
    while (elapsed < duration && chargesLeft > 0) {
        // Outside Play the clock stands still, so a pause costs the player nothing. The scale is
        // set again each frame in Play, and the unscaled delta keeps duration in real seconds: at
        // a scale of 0.1, 3 scaled seconds would last 30.
        if (GameManager::HasInstance() && GameManager::Instance()->state() == GameState::Play) {
            GameManager::Instance()->gameTimeScale(kSlowTimeScale);
            elapsed += engine::Time::UnscaledDeltaTime();
        }
        co_await engine::EndOfFrame{};
    }
    FadeWorld(0);
    ControlsOn(Controls());
    // Real seconds, because the slowdown lasts until End: half a second of game time would take 5
    // seconds here.
    co_await engine::WaitRealSeconds{kWaitBeforeEnd};
    End(true);
}

void LightningStrikeSkill::OnTouchDown(const InputHit& hit) {
    if (chargesLeft <= 0) return;
    Entity* e = entity.Get();
    auto* pooled = [&]() -> Recyclable* {
        engine::Object* prefab = GetPrefab(0);
        return prefab ? prefab->GetComponent<Recyclable>() : nullptr;
    }();
    // One unit below the caster's z, so a caster at z 0 gives -1, the same value used without a
    // caster.
    const float z = e ? e->GetTransform().Position().z - 1 : -1;
    engine::Vector3 at = ScreenToWorld(hit.screenPosition, z);
    at.z = z;
    if (engine::Object* strike = pooled ? Recycler::Spawn(pooled, at, engine::Quaternion(1, 0, 0, 0)) : nullptr) {
        LightningStrike* bolt = strike->GetComponent<LightningStrike>();
        Impact* impact = bolt && bolt->impact ? bolt->impact.Get() : strike->GetComponent<Impact>();
        if (impact) {
            // A pooled strike may still carry values from its last use, so sender, target and
            // damages are all written anew.
            impact->sender = e;
            impact->target = nullptr;
            impact->damages = Damage::Copy(damages);
        }
    }
    if (e) e->Animate("CastSpell", "Attack");
    if (SpellsManager::HasInstance()) SpellsManager::Instance()->SimpleRepelShake();
    --chargesLeft;
}

void LightningStrikeSkill::ListenToTouches(bool listen) {
    TouchInput* touches = GameManager::HasInstance() ? GameManager::Instance()->guiInput.Get() : nullptr;
    if (!touches) return;
    // Removing first keeps a repeated call from adding a second listener, which would spend two
    // charges a touch.
    touches->onTouchDown.Remove(this, &LightningStrikeSkill::OnTouchDown);
    if (listen) touches->onTouchDown.Add(this, &LightningStrikeSkill::OnTouchDown);
}

void LightningStrikeSkill::End(bool sendDoneEvent) {
    if (holdsTheGame_) {
        // Cleared at once, so a repeated or nested End does not reset a time scale or fade that
        // was set since. A monster's cast leaves the flag false and skips all this.
        holdsTheGame_ = false;
        ControlsOn(Controls());
        if (GameManager::HasInstance()) GameManager::Instance()->gameTimeScale(1);
        ListenToTouches(false);
        FadeWorld(0);
    }
    // Without this an early end would leave Process running, free to slow the game again and to
    // end a later cast.
    processRoutine.Stop();
    RangedAttackSkill::End(sendDoneEvent);
}

void LightningStrikeSkill::CopyFrom(Skill& source) {
    RangedAttackSkill::CopyFrom(source);
    if (auto* other = dynamic_cast<LightningStrikeSkill*>(&source)) damages = Damage::Copy(other->damages);
}

// ---------------------------------------------------------------------------
// spell

void LightningStrikeSpell::OnAnimationEvent(Entity* source, std::string eventName) {
    Spell::OnAnimationEvent(source, eventName);
    if (eventName == "UseResourcesEvent" && !isControlledByTouch) GenerateLightingStrike();
}

void LightningStrikeSpell::GenerateLightingStrike() {
    SpawnPrefab(0, targetPosition);
    End(true);
}

}  // namespace morvex
