/*
 * Records the touches reported by a TouchInput, one hit list per finger, from its down hit to its
 * up. touchCodes keeps the fingers in the order they went down, which defines the latest touch.
 * EnableTouch must have attached the handler before anything arrives. TouchFeedbackListener adds a
 * spawned effect to each down.
 */
#include "game/input/GUITouchHandler.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "game/base/Recyclable.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerControls.h"
#include "game/presentation/CameraManager.h"

namespace morvex {

void GUITouchHandler::Describe(engine::TypeBuilder<GUITouchHandler>& t) {
    t.Field("touchInput", &GUITouchHandler::touchInput);
    t.Field("SaveMoveEvents", &GUITouchHandler::SaveMoveEvents);
}

void GUITouchHandler::OnEnable() { EnableTouch(); }
void GUITouchHandler::OnDisable() { DisableTouch(); }

void GUITouchHandler::EnableTouch() {
    // Guards against registering the handlers twice, as OnEnable and a direct call may both come
    // here.
    if (_touchEnabled) return;
    if (TouchInput* input = touchInput.Get()) {
        input->onTouchDown.Add(this, &GUITouchHandler::OnTouchDown);
        input->onTouchMove.Add(this, &GUITouchHandler::OnToucheMove);
        input->onTouchUp.Add(this, &GUITouchHandler::OnTouchUp);
        input->onTouchCancel.Add(this, &GUITouchHandler::OnTouchCancel);
        input->onTouchEvent.Add(this, &GUITouchHandler::OnTouchEvent);
        input->onTouchOver.Add(this, &GUITouchHandler::OnTouchOver);
        input->onTouchLeave.Add(this, &GUITouchHandler::OnTouchLeave);
        listened_ = input;
    }
    // Set even without a touchInput; one assigned later is attached only after a DisableTouch and
    // a new EnableTouch.
    _touchEnabled = true;
    // Invoked last, so its listeners find the handler already enabled and attached.
    onTouchEnable.Invoke(this);
}

void GUITouchHandler::DisableTouch() {
    if (!_touchEnabled) return;
    // Detaches from the input that was attached, which need not be the current touchInput.
    if (TouchInput* input = listened_.Get()) {
        input->onTouchDown.Remove(this, &GUITouchHandler::OnTouchDown);
        input->onTouchMove.Remove(this, &GUITouchHandler::OnToucheMove);
        input->onTouchUp.Remove(this, &GUITouchHandler::OnTouchUp);
        input->onTouchCancel.Remove(this, &GUITouchHandler::OnTouchCancel);
        input->onTouchEvent.Remove(this, &GUITouchHandler::OnTouchEvent);
        input->onTouchOver.Remove(this, &GUITouchHandler::OnTouchOver);
        input->onTouchLeave.Remove(this, &GUITouchHandler::OnTouchLeave);
    }
    listened_ = nullptr;
    _touchEnabled = false;
    onTouchDisable.Invoke(this);
}

// The pointer leads into touchEvents, so do not keep it across a down or an up: adding or erasing
// a list may move the others.
std::vector<InputHit>* GUITouchHandler::Hits(int fingerId) {
    for (TouchList& list : touchEvents)
        if (list.fingerId == fingerId) return &list.hits;
    return nullptr;
}

// With finger 3 down and then finger 5, the latest is 5; once 5 lifts, it is 3 again.
std::vector<InputHit>* GUITouchHandler::LatestTouch() { return touchCodes.empty() ? nullptr : Hits(touchCodes.back()); }

const InputHit* GUITouchHandler::LatestHit() {
    std::vector<InputHit>* hits = LatestTouch();
    return hits && !hits->empty() ? &hits->back() : nullptr;
}

engine::Vector2 GUITouchHandler::InterfaceWorld(engine::Vector2 screen) const {
    engine::Camera* c = nullptr;
    // The touch input's own camera comes first, then the GUI camera. With neither, the screen
    // point is returned unconverted.
    if (TouchInput* input = touchInput.Get()) c = input->cam.Get();
    if (!c && CameraManager::HasInstance())
        if (CameraManager* cameras = CameraManager::Instance()) c = cameras->guiCamera.Get();
    if (!c) return screen;
    engine::Vector3 p = c->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {p.x, p.y};
}

// Prefers the player of the given controls and falls back to the game's player; null when there is
// neither.
Player* GUITouchHandler::PlayerOf(const PlayerControls* controls) {
    if (controls)
        if (Player* p = controls->player.Get()) return p;
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    return game ? game->player() : nullptr;
}

bool GUITouchHandler::TouchDrives(const PlayerControls* controls) { return controls && controls->canUseTouch; }

void GUITouchHandler::OnTouchEvent(const InputHit&) {}
void GUITouchHandler::OnTouchOver(const InputHit&) {}
void GUITouchHandler::OnTouchLeave(const InputHit&) {}
void GUITouchHandler::OnTouchCancel(const InputHit&) {}

void GUITouchHandler::OnTouchDown(const InputHit& hit) {
    ++touchesDownCount;
    std::vector<InputHit>* hits = Hits(hit.touch.fingerId);
    if (!hits) {
        TouchList& list = touchEvents.emplace_back();
        list.fingerId = hit.touch.fingerId;
        // Takes over a vector returned by an earlier up, reusing its memory instead of allocating
        // for each touch.
        if (!spare_.empty()) {
            list.hits = std::move(spare_.back());
            spare_.pop_back();
        }
        hits = &list.hits;
    }
    hits->clear();  // a finger left by a cancel starts afresh
    touchCodes.push_back(hit.touch.fingerId);
    // The down hit is always at index 0, which KeepMove relies on.
    hits->push_back(hit);
}

void GUITouchHandler::KeepMove(const InputHit& hit) {
    std::vector<InputHit>* hits = Hits(hit.touch.fingerId);
    // A move from a finger with no recorded down is dropped.
    if (!hits) return;
    if (!SaveMoveEvents) {
        // Keeps just the down hit and the newest move: with two hits the old move is popped before
        // the new one is pushed, and a lone down hit stays.
        if (hits->size() > 1) hits->pop_back();
    } else if (hits->size() > kMaxKeptHits) {
        // The list grows to kMaxKeptHits + 1 hits and then holds that size, losing one and gaining
        // one per move.
        hits->erase(hits->begin() + 1);  // the oldest move; the down hit stays
    }
    hits->push_back(hit);
}

void GUITouchHandler::OnToucheMove(const InputHit& hit) { KeepMove(hit); }
void GUITouchHandler::OnTouchStationary(const InputHit& hit) { KeepMove(hit); }

void GUITouchHandler::OnTouchUp(const InputHit& hit) {
    --touchesDownCount;
    int id = hit.touch.fingerId;
    for (auto it = touchEvents.begin(); it != touchEvents.end(); ++it)
        if (it->fingerId == id) {
            // Emptied before it goes to spare_; clear keeps the capacity, which is what makes the
            // vector worth reusing.
            it->hits.clear();
            spare_.push_back(std::move(it->hits));
            touchEvents.erase(it);
            // The erase invalidates the iterator, so the loop has to end here.
            break;
        }
    if (auto code = std::find(touchCodes.begin(), touchCodes.end(), id); code != touchCodes.end()) touchCodes.erase(code);
}

void TouchFeedbackListener::Describe(engine::TypeBuilder<TouchFeedbackListener>& t) {
    t.Base<GUITouchHandler>();
    t.Field("feedbackPrefab", &TouchFeedbackListener::feedbackPrefab);
}

void TouchFeedbackListener::OnTouchDown(const InputHit& hit) {
    // The base call does the finger bookkeeping; without it this listener would have no hits to
    // keep moves for.
    GUITouchHandler::OnTouchDown(hit);
    if (Recyclable* prefab = feedbackPrefab.Get()) Recycler::Spawn(prefab, hit.point, engine::Quaternion(1, 0, 0, 0));
}

}  // namespace morvex
