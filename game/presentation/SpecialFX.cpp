/*
 * Runs a pooled effect through its Start, Idle and End phases while it follows an optional parent
 * object. Enabling begins the phase chosen by startState; Idle can time its own end, and End plays
 * the closing animation and can schedule the despawn. OnLateFrame copies the parent's placement
 * and ends the effect when the parent goes inactive. Disabling stops the effect's voices and
 * resets the phase and parent, so the next use starts afresh.
 */
#include "game/presentation/SpecialFX.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/presentation/AudioManager.h"

// Stands before the member code because a template specialisation must be declared ahead of any
// use that would instantiate it.
template <>
struct engine::EnumNames<morvex::SpecialFX::State> {
    static constexpr engine::EnumName<morvex::SpecialFX::State> values[] = {
        {"Start", morvex::SpecialFX::State::Start}, {"Idle", morvex::SpecialFX::State::Idle}, {"End", morvex::SpecialFX::State::End}};
};

namespace morvex {

namespace {

constexpr float kDespawnDelay = 5;  // what the end animation has to play

}  // namespace

// ---------------------------------------------------------------------------
// spawning and placement

SpecialFX* SpecialFX::Spawn(Recyclable* prefab, engine::Object* parent, float scale, engine::Color color) {
    engine::Object* object = Recycler::Spawn(prefab, {0, 0, 0});
    if (!object) return nullptr;
    SpecialFX* fx = object->GetComponent<SpecialFX>();
    if (!fx) {
        engine::Log::Warning(object->Path() + ": spawned as an effect but carries no SpecialFX");
        return nullptr;
    }
    fx->parent = parent;
    fx->applyParentRotation = true;
    fx->ApplyParentTransform();
    fx->SetScale(scale);
    // Clear stands for "no tint" here, so it turns into white instead of making the effect
    // invisible.
    fx->SetColor(color == engine::Color::Clear() ? engine::Color::White() : color);
    return fx;
}

void SpecialFX::SetParent(engine::Object* newParent, bool applyRotations) {
    parent = newParent;
    applyParentRotation = applyRotations;
    ApplyParentTransform();
}

void SpecialFX::SetScale(float scale) { GetTransform().SetLocalScale({scale, scale, scale}); }

void SpecialFX::SetColor(engine::Color color) {
    for (const auto& ref : spriteRenderers)
        if (engine::SpriteRenderer* r = ref.Get()) r->color = color;
    for (const auto& ref : particleSystems)
        if (engine::ParticleSystem* p = ref.Get()) p->startColor = color;
}

void SpecialFX::ApplyParentTransform() {
    engine::Object* p = parent.Get();
    // With no active parent the effect stays where it was last placed.
    if (!p || !p->ActiveInHierarchy()) return;
    engine::Transform& t = GetTransform();
    t.SetPosition(p->GetTransform().Position());
    if (applyParentRotation) t.SetRotation(p->GetTransform().Rotation());
    if (flipWithParent) {
        const float parentX = p->GetTransform().LocalScale().x, ownX = t.LocalScale().x;
        // Under a parent with x scale -1, an own x of 2 becomes -2. The signs then agree, so the
        // next frame does not flip it back. A zero on either side changes nothing.
        if ((parentX < 0 && ownX > 0) || (parentX > 0 && ownX < 0)) t.SetLocalScale({-ownX, t.LocalScale().y, t.LocalScale().z});
    }
}

// ---------------------------------------------------------------------------
// phases

void SpecialFX::OnEnable() {
    animator = GetComponent<engine::Animator>();
    StopPendingEnd();
    forceEnd = false;
    // State::Start matches neither branch: the effect then waits for a call to Idle or End.
    if (startState == State::End)
        endCoroutine = StartRoutine(EndAtEndOfFrame());
    else if (startState == State::Idle)
        Idle();
    if (GameManager* manager = GameManager::Instance()) manager->onGameStateChange.Add(this, &SpecialFX::OnGameStateChange);
}

void SpecialFX::OnDisable() {
    // Each voice's stop event takes it out of the list.
    while (!sounds.empty()) {
        const size_t before = sounds.size();
        if (Audio* voice = sounds.back().Get()) voice->Stop(true);
        // If stopping did not shorten the list, because the voice is gone or raised no event, the
        // entry is dropped by hand; otherwise the loop would never finish.
        if (sounds.size() == before) sounds.pop_back();
    }
    if (GameManager::HasInstance())
        if (GameManager* manager = GameManager::Instance()) manager->onGameStateChange.Remove(this, &SpecialFX::OnGameStateChange);
    currentState = State::Start;
    parent = nullptr;
    endCoroutine = {};
}

void SpecialFX::StopPendingEnd() {
    CancelInvoke("Despawn");
    StopRoutine(endCoroutine);
}

engine::Routine SpecialFX::EndAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    // Ends without scheduling a despawn, so the object stays active until something else removes
    // it.
    End(false);
    endCoroutine = {};
}

void SpecialFX::Idle() {
    // Calling Idle again while idle sets no trigger but starts the wait over.
    StopPendingEnd();
    if (currentState == State::Start) {
        if (engine::Animator* a = animator.Get()) {
            a->SetTrigger("Idle");
            a->ResetTrigger("End");
        }
        currentState = State::Idle;
    }
    // With a duration of 0 or less the effect idles until something else ends it.
    if (idleDuration > 0) endCoroutine = StartRoutine(EndAfterIdle());
}

engine::Routine SpecialFX::EndAfterIdle() {
    co_await engine::WaitSeconds{idleDuration};
    End(true);
    endCoroutine = {};
}

void SpecialFX::End(bool despawn) {
    // Done even when the effect has already ended, so a leftover Idle trigger cannot pull the
    // animator out of its end.
    if (engine::Animator* a = animator.Get()) a->ResetTrigger("Idle");
    if (currentState == State::End) return;
    // Set before onEnd is raised, so a listener that calls End again returns at the check above
    // and the event is not repeated.
    currentState = State::End;
    StopPendingEnd();
    onEnd.Invoke(this);
    forceEnd = false;
    // A listener, or the parent's deactivation, may have left the object inactive; there is then
    // no animation to play and no despawn to schedule.
    if (!GetObject()->ActiveInHierarchy()) return;
    if (engine::Animator* a = animator.Get()) a->SetTrigger("End");
    if (despawn) {
        CancelInvoke("Despawn");
        Invoke("Despawn", kDespawnDelay);
    }
}

void SpecialFX::DespawnAnimation() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Despawn");
}

void SpecialFX::Despawn() {
    parent = nullptr;
    // Without a game manager the object is only switched off, not handed to the recycler.
    if (GameManager::HasInstance())
        Recycler::Despawn(GetObject());
    else
        GetObject()->SetActive(false);
}

void SpecialFX::Show(engine::Object* newParent) {
    // Switching off and on runs OnDisable and OnEnable, which restarts an effect that is already
    // showing. The parent is set afterwards because OnDisable clears it.
    GetObject()->SetActive(false);
    GetObject()->SetActive(true);
    SetParent(newParent, true);
}

void SpecialFX::Hide() { GetObject()->SetActive(false); }

void SpecialFX::OnLateFrame() {
    engine::Object* p = parent.Get();
    if (forceEnd || (p && !p->ActiveInHierarchy())) {
        End(true);
        // Letting go of the parent leaves the closing animation at the last position, and keeps a
        // parent that becomes active again from dragging it along.
        parent = nullptr;
        forceEnd = false;
    }
    ApplyParentTransform();
}

void SpecialFX::OnGameStateChange(GameState state) {
    // Game over skips the End phase and its delay.
    if (state == GameState::GameOver) Despawn();
}

// ---------------------------------------------------------------------------
// sounds

void SpecialFX::PlaySound(engine::AudioClipPtr clip) {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    AudioRef voice = audio->PlaySound(std::move(clip), false, 0, 0.25f);
    if (Audio* v = voice.Get()) {
        sounds.push_back(voice);
        // This subscription is what takes the voice out of `sounds` when it stops, whether by
        // itself or through OnDisable.
        v->onStop.Add(this, &SpecialFX::StopSound);
    }
}

void SpecialFX::StopSound(Audio* voice) {
    if (!voice) return;
    voice->onStop.Remove(this, &SpecialFX::StopSound);
    for (auto it = sounds.rbegin(); it != sounds.rend(); ++it) {
        if (it->Address() == voice) {  // the pool may have taken the voice back already
            // A reverse iterator's base points one element further on, so it is advanced first:
            // for index 2 of 3, base() is the end, while next(it).base() is index 2.
            sounds.erase(std::next(it).base());
            return;
        }
    }
}

void SpecialFX::Describe(engine::TypeBuilder<SpecialFX>& t) {
    t.Field("startState", &SpecialFX::startState);
    t.Field("idleDuration", &SpecialFX::idleDuration);
    t.Field("forceEnd", &SpecialFX::forceEnd);
    t.Field("flipWithParent", &SpecialFX::flipWithParent);
    t.Field("spriteRenderers", &SpecialFX::spriteRenderers);
    t.Field("particleSystems", &SpecialFX::particleSystems);
    t.Field("applyParentRotation", &SpecialFX::applyParentRotation);
    // End schedules this method with the same string, so keep the two equal when renaming.
    t.Method("Despawn", &SpecialFX::Despawn);
    t.Method("DespawnAnimation", &SpecialFX::DespawnAnimation);
    t.Method("Hide", &SpecialFX::Hide);
}

}  // namespace morvex
