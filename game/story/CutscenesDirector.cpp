/*
 * Starts a cutscene as a state of the animator and watches it frame by frame from a routine that
 * ends in the caller's callback. The static reference follows the component's life: set on wake,
 * cleared on destruction. One handle holds the running routine, so at most one cutscene is being
 * followed at a time.
 */
#include "game/story/CutscenesDirector.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"

namespace morvex {

namespace {
engine::StaticReset resetInstance{"CutscenesDirector", [] {
                                      CutscenesDirector::instance.Reset();
                                      CutscenesDirector::editMode = false;
                                  }};
}  // namespace

void CutscenesDirector::Describe(engine::TypeBuilder<CutscenesDirector>& t) {
    t.Field("animationToPlay", &CutscenesDirector::animationToPlay);
    t.Field("animator", &CutscenesDirector::animator);
    t.Field("shrinePurification", &CutscenesDirector::shrinePurification);
}

void CutscenesDirector::OnWake() { instance = this; }

void CutscenesDirector::OnDestroy() {
    // Another director may have woken since and taken the reference, which must then stay.
    if (instance.Get() == this) instance.Reset();
}

bool CutscenesDirector::HasAnimation(const std::string& animation) const {
    const engine::Animator* a = animator.Get();
    return a && !animation.empty() && a->HasState(0, engine::Animator::StringToHash(animation));
}

bool CutscenesDirector::PlayAnimation(const std::string& animation, std::function<void()> callback) {
    if (!HasAnimation(animation)) {
        engine::Log::Warning("CutscenesDirector: no cutscene \"" + animation + "\" to play");
        return false;
    }
    StopPlaying();
    animationToPlay = animation;
    animator->Play(animation);
    playing_ = StartRoutine(PlayRoutine(animation, std::move(callback)));
    return true;
}

engine::Routine CutscenesDirector::PlayRoutine(std::string animation, std::function<void()> callback) {
    for (;;) {
        // Waiting first gives the animator a frame to enter the new state, and lets PlayAnimation
        // store the handle before this routine can clear it.
        co_await engine::NextFrame{};
        engine::Animator* a = animator.Get();
        if (!a) co_return;
        const engine::AnimatorStateInfo info = a->GetCurrentStateInfo(0);
        // Another state took over (the clip's own exit) or the clip ran out.
        if (!info.IsName(animation) || (!info.loop && info.normalizedTime >= 1)) break;
    }
    // Cleared before the callback, which may start another cutscene: its StopPlaying would
    // otherwise stop this very routine, and clearing afterwards would lose the new handle.
    playing_ = {};
    if (callback) callback();
}

void CutscenesDirector::Reset() {
    if (engine::Object* shrine = shrinePurification.Get()) shrine->SetActive(false);
}

}  // namespace morvex
