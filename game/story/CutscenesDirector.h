#pragma once
// CutscenesDirector: the director of the scene's cutscene animations: the one
// in the scene (`instance`, null when none), the name of the animation it is
// to play ("CreditsOption" for the credits), and the playing of a cutscene:
// a state of its animator, played to its end in game time, then a callback.
// While `editMode` is on, wave cutscenes are skipped.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace morvex {

class CutscenesDirector : public engine::Component {
public:
    // The director in the open scenes; reset with the statics.
    static inline engine::Ref<CutscenesDirector> instance;
    static inline bool editMode = false;

    std::string animationToPlay;
    engine::Ref<engine::Animator> animator;  // its states are the cutscenes
    engine::Ref<engine::Object> shrinePurification;  // shown by a cutscene, hidden by Reset

    // Plays the named cutscene and calls back at its end (a newer cutscene
    // drops the older one's callback). False, and no callback, when the
    // director has no animator or no such state: the caller goes on without.
    bool PlayAnimation(const std::string& animation, std::function<void()> callback);
    bool HasAnimation(const std::string& animation) const;
    // Hides the shrine-purification object; a playing cutscene goes on.
    void Reset();
    bool IsPlaying() const { return playing_.IsRunning(); }

    static void Describe(engine::TypeBuilder<CutscenesDirector>& t);

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    engine::Routine PlayRoutine(std::string animation, std::function<void()> callback);
    // Stops the playing cutscene without calling back.
    void StopPlaying() { playing_.Stop(); }
    engine::RoutineHandle playing_;
};

}  // namespace morvex
