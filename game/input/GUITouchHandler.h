#pragma once
// GUITouchHandler: the base of every screen element driven by touches. While
// touch handling is on (controlEnabled) it hears the down, move, up, cancel,
// touch, over and leave events of its TouchInput (not stationary: a subclass
// calls OnTouchStationary itself) and keeps, per finger, the hits it produced,
// the down hit first. Overrides of the hooks run the base first.
//
// - Without SaveMoveEvents a list is the down hit and the latest move; with
//   it the down hit and at most the latest kMaxKeptHits, so a held finger
//   never grows memory. Lists are reused, not freed.
// - A down of a finger that still has a list (a cancel left it) starts a
//   fresh list; touchCodes lists the finger once more.
// - Up counts down (also for a finger whose down this element missed), drops
//   the list and the first occurrence of the id. A cancel keeps everything.
// - Switching handling off keeps lists, codes and the count.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/base/ExtendedBehaviour.h"
#include "game/input/TouchInput.h"

namespace morvex {

class Player;
class PlayerControls;

class GUITouchHandler : public ExtendedBehaviour {
public:
    static constexpr size_t kMaxKeptHits = 64;

    struct TouchList {
        int fingerId = 0;
        std::vector<InputHit> hits;
    };

    // fields --------------------------------------------------------------
    engine::Ref<TouchInput> touchInput;
    std::vector<TouchList> touchEvents;
    std::vector<int> touchCodes;
    int touchesDownCount = 0;
    bool SaveMoveEvents = false;
    engine::Event<GUITouchHandler*> onTouchEnable;
    engine::Event<GUITouchHandler*> onTouchDisable;

    bool controlEnabled() const { return _touchEnabled; }
    void controlEnabled(bool on) {
        if (on)
            EnableTouch();
        else
            DisableTouch();
    }
    void EnableTouch();
    void DisableTouch();

    // The finger's hits, or null when it has none.
    std::vector<InputHit>* Hits(int fingerId);
    // The hits of the finger that went down last, or null.
    std::vector<InputHit>* LatestTouch();
    const InputHit* LatestHit();

    // hooks -----------------------------------------------------------------
    virtual void OnTouchEvent(const InputHit& hit);
    virtual void OnTouchOver(const InputHit& hit);
    virtual void OnTouchLeave(const InputHit& hit);
    virtual void OnTouchDown(const InputHit& hit);
    virtual void OnToucheMove(const InputHit& hit);
    virtual void OnTouchStationary(const InputHit& hit);
    virtual void OnTouchUp(const InputHit& hit);
    virtual void OnTouchCancel(const InputHit& hit);

    static void Describe(engine::TypeBuilder<GUITouchHandler>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The interface-world point of a screen position: through the input's
    // camera, else the camera manager's interface camera (z dropped).
    engine::Vector2 InterfaceWorld(engine::Vector2 screen) const;
    // The controls' player, else the main player; none without either.
    static Player* PlayerOf(const PlayerControls* controls);
    static bool TouchDrives(const PlayerControls* controls);
    // The mouse pointer read as a touch (finger -1), not a finger on a screen:
    // mouse use changes how the pointer drives the controls, never a finger.
    static bool FromMouse(const InputHit& hit) { return hit.touch.fingerId < 0; }

private:
    void KeepMove(const InputHit& hit);
    bool _touchEnabled = false;
    engine::Ref<TouchInput> listened_;  // the input the hooks were added to, for the matching removal
    std::vector<std::vector<InputHit>> spare_;  // dropped lists, kept for their buffers
};

// Spawns a pooled effect where each touch goes down.
class TouchFeedbackListener : public GUITouchHandler {
public:
    engine::Ref<class Recyclable> feedbackPrefab;
    void OnTouchDown(const InputHit& hit) override;
    static void Describe(engine::TypeBuilder<TouchFeedbackListener>& t);
};

}  // namespace morvex
