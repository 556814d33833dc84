/*
 * Turns engine touches and the mouse into touch events with the object under them. On a frame,
 * UpdateInputs collects pointers to reused records, UpdateDimensions picks 2D and 3D casting, and
 * Detect casts a ray for a record until a hit is accepted. currentTouches joins the frames: a
 * finger enters it with its down hit and leaves on up, cancel or disappearance, and it changes
 * before the matching event goes out. For a finger the specific event is sent first and the
 * general one from SendTouchEvent after it. InputHit carries one result, and TouchHandler keeps
 * time, place and target per state.
 */
#include "game/input/TouchInput.h"

#include <chrono>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "game/core/GameParameters.h"

namespace morvex {

namespace {
// detectTouches is static and outlives any one input, so a false left behind would silence later
// inputs without this reset.
engine::StaticReset reset{"TouchInput", [] { TouchInput::detectTouches = true; }};

bool Finite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

double WallClockNow() {
    using namespace std::chrono;
    // Seconds since the system clock's epoch; this runs on while the game is paused and can jump
    // when the clock is set.
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

// ---------------------------------------------------------------------------
// InputHit

void InputHit::Init(const SingleTouch& t, engine::Vector3 view, uint32_t mask, int dim) {
    touch = t;
    screenPosition = {t.position.x, t.position.y};
    viewPosition = view;
    dimension = dim;
    layerMask = mask;
    time = static_cast<float>(engine::Time::GameTime());
}

InputHit::InputHit(const SingleTouch& t, engine::Vector3 view, uint32_t mask, const engine::RaycastHit3D& hit) {
    Init(t, view, mask, 3);
    UpdateWithHit3D(hit);
}

InputHit::InputHit(const SingleTouch& t, engine::Vector3 p, engine::Vector3 view, uint32_t mask,
                   const engine::RaycastHit2D& hit) {
    Init(t, view, mask, 2);
    point = p;
    UpdateWithHit2D(hit);
}

InputHit::InputHit(const SingleTouch& t, engine::Vector3 view, uint32_t mask, std::vector<engine::RaycastHit3D> hits)
    : hits3D(std::move(hits)) {
    Init(t, view, mask, 3);
    // The first entry stands for the whole list in target and collider3D; an empty list leaves
    // them as they were.
    if (!hits3D.empty()) UpdateWithHit3D(hits3D.front());
}

InputHit::InputHit(const SingleTouch& t, engine::Vector3 p, engine::Vector3 view, uint32_t mask,
                   std::vector<engine::RaycastHit2D> hits)
    : hits2D(std::move(hits)) {
    Init(t, view, mask, 2);
    point = p;
    if (!hits2D.empty()) UpdateWithHit2D(hits2D.front());
}

void InputHit::UpdateWithHit3D(const engine::RaycastHit3D& hit) {
    hit3D = hit;
    collider3D = hit.collider;
    engine::Collider* c = hit.collider.Get();
    target = c ? c->GetObject() : nullptr;
    // A miss has no collider, so it ends with a null target and collided false; the same holds for
    // 2D below.
    collided = c != nullptr;
}

void InputHit::UpdateWithHit2D(const engine::RaycastHit2D& hit) {
    hit2D = hit;
    collider2D = hit.collider;
    engine::Collider* c = hit.collider.Get();
    target = c ? c->GetObject() : nullptr;
    collided = c != nullptr;
}

// ---------------------------------------------------------------------------
// TouchHandler

TouchHandler::TouchHandler(int hashCode, engine::Vector2 screen, engine::Vector3 world, engine::Object* t)
    : touchHashCode(hashCode) {
    Set(State::touchDown, screen, world, t);
}

void TouchHandler::Set(State state, engine::Vector2 screen, engine::Vector3 world, engine::Object* t) {
    auto i = static_cast<size_t>(state);
    // This is wall clock time, while InputHit::time is game time, so the two must not be
    // subtracted from each other. A state entered again overwrites its slot.
    times[i] = WallClockNow();
    screenPosition[i] = screen;
    worldPosition[i] = world;
    target[i] = t;
}

// ---------------------------------------------------------------------------
// TouchInput

void TouchInput::Describe(engine::TypeBuilder<TouchInput>& t) {
    t.Field("cam", &TouchInput::cam);
    t.Field("touchOffset", &TouchInput::touchOffset);
    t.Field("layerMaskOrder", &TouchInput::layerMaskOrder);
    t.Field("raycast2D", &TouchInput::raycast2D);
    t.Field("raycast3D", &TouchInput::raycast3D);
    t.Field("raycastAll", &TouchInput::raycastAll);
    t.Field("useMouse", &TouchInput::useMouse);
}

void TouchInput::OnStart() {
    GameParameters* parameters = GameParameters::HasInstance() ? GameParameters::Instance() : nullptr;
    if (!parameters || !parameters->useTouch) {
        // Only the input goes: its object also holds the player controls and
        // the handlers that the keyboard, mouse and pads drive.
        SetEnabled(false);
        return;
    }
    touchesCache.fill(SingleTouch{});
    if (!cam) cam = GetObject()->GetComponent<engine::Camera>();
    touches.reserve(kMaxTouches + 1);
    dimensions.reserve(2);
}

void TouchInput::OnFrame() {
    // Without a camera the frame is skipped whole, so registered fingers stay registered until one
    // is there.
    if (!cam) return;
    UpdateInputs();
    UpdateDimensions();
    DetectInputs();
}

// The pointer leads into currentTouches and is void after an entry is added or removed; copy the
// hit first if it must last.
const InputHit* TouchInput::FindTouch(int fingerId) const {
    for (const auto& [id, hit] : currentTouches)
        if (id == fingerId) return &hit;
    return nullptr;
}

void TouchInput::RemoveTouch(int fingerId) {
    for (auto it = currentTouches.begin(); it != currentTouches.end(); ++it)
        if (it->first == fingerId) {
            currentTouches.erase(it);
            return;
        }
}

void TouchInput::UpdateInputs() {
    touches.clear();
    debugTouches.clear();
    // With detection off the lists stay empty and the registry is kept; fingers that lift
    // meanwhile are released on the first frame read after it is on again.
    if (!detectTouches) return;
    ReleaseVanishedFingers();
    int count = std::min(engine::input::Input::TouchCount(), kMaxTouches);
    for (int i = 0; i < count; ++i) {
        engine::input::Touch t = engine::input::Input::GetTouch(i);
        SingleTouch& record = touchesCache[static_cast<size_t>(i)];
        record.phase = t.phase;
        record.position = {t.position.x + touchOffset.x, t.position.y + touchOffset.y, 0};
        record.fingerId = t.fingerId;
        // The list holds addresses of reused records, so its entries are good for this frame
        // alone.
        touches.push_back(&record);
        debugTouches.emplace_back(engine::input::TouchPhaseName(t.phase));
    }
    engine::Vector2 mouse = engine::input::Input::MousePosition();
    engine::Vector3 mousePosition{mouse.x + touchOffset.x, mouse.y + touchOffset.y, 0};
    // This is the game-wide useMouse, which adds the hover record; the input's own useMouse field
    // below lets the button act as a finger.
    if (GameParameters::HasInstance() && GameParameters::Instance()->useMouse) {
        touchOver.phase = TouchPhase::Moved;
        touchOver.position = mousePosition;
        touches.push_back(&touchOver);
    }
    using engine::input::Input;
    // Real touches take precedence, and with none reported slot 0 of the cache is free for the
    // mouse.
    if (Input::TouchCount() == 0 && useMouse &&
        (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0))) {
        SingleTouch& record = touchesCache[0];
        record.phase = TouchPhase::Moved;
        if (Input::GetMouseButtonDown(0)) record.phase = TouchPhase::Began;
        if (Input::GetMouseButtonUp(0)) record.phase = TouchPhase::Ended;
        record.fingerId = -1;
        record.position = mousePosition;
        touches.push_back(&record);
        debugTouches.emplace_back(engine::input::TouchPhaseName(record.phase));
    }
}

// A registered finger the engine no longer reports lifted while this input
// did not read: its up is raised now with its down hit, so the id is free.
void TouchInput::ReleaseVanishedFingers() {
    using engine::input::Input;
    for (size_t i = 0; i < currentTouches.size();) {
        int id = currentTouches[i].first;
        bool present = false;
        if (id == -1) {
            // This must match the mouse test in UpdateInputs. The frame of the button's up still
            // counts as present, so that up goes through Detect with a fresh hit.
            present = Input::TouchCount() == 0 && useMouse &&
                      (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0));
        } else {
            for (int k = 0, n = Input::TouchCount(); k < n && !present; ++k) present = Input::GetTouch(k).fingerId == id;
        }
        if (present) {
            ++i;
            continue;
        }
        // The hit is moved out and erased before the events, so a listener finds the id free. The
        // index stays: with ids 4 and 7 and 4 gone, 7 moves to index 0 and is looked at next.
        InputHit hit = std::move(currentTouches[i].second);
        currentTouches.erase(currentTouches.begin() + static_cast<std::ptrdiff_t>(i));
        hit.touch.phase = TouchPhase::Ended;
        SendTouchUpEvent(hit);
        SendTouchEvent(hit);
    }
}

void TouchInput::UpdateDimensions() {
    dimensions.clear();
    // 2D comes first, so for the same mask a 2D hit that is accepted wins over a 3D one.
    if (raycast2D) dimensions.push_back(2);
    if (raycast3D) dimensions.push_back(3);
}

void TouchInput::DetectInputs() {
    for (const SingleTouch* touch : touches) Detect(*touch);
}

InputHit TouchInput::PerformRaycast(const SingleTouch& touch, const engine::Ray& ray, engine::Vector3 point,
                                    engine::Vector3 viewPosition, uint32_t layerMask, int dimension) {
    // A ray with an infinite or undefined part is not cast but counts as a miss, so the touch
    // still passes through the event logic.
    bool usable = Finite(ray.origin) && Finite(ray.direction);
    if (dimension == 2)
        return InputHit(touch, point, viewPosition, layerMask,
                        usable ? engine::Physics2D::GetRayIntersection(ray, kRayDistance, layerMask) : engine::RaycastHit2D{});
    return InputHit(touch, viewPosition, layerMask,
                    usable ? engine::Physics3D::Raycast(ray, kRayDistance, layerMask) : engine::RaycastHit3D{});
}

InputHit TouchInput::PerformRaycastAll(const SingleTouch& touch, const engine::Ray& ray, engine::Vector3 point,
                                       engine::Vector3 viewPosition, uint32_t layerMask, int dimension) {
    bool usable = Finite(ray.origin) && Finite(ray.direction);
    if (dimension == 2) {
        std::vector<engine::RaycastHit2D> hits;
        if (usable) hits = engine::Physics2D::GetRayIntersectionAll(ray, kRayDistance, layerMask);
        return InputHit(touch, point, viewPosition, layerMask, std::move(hits));
    }
    std::vector<engine::RaycastHit3D> hits;
    if (usable) hits = engine::Physics3D::RaycastAll(ray, kRayDistance, layerMask);
    return InputHit(touch, viewPosition, layerMask, std::move(hits));
}

void TouchInput::Detect(const SingleTouch& touch) {
    engine::Camera* camera = cam.Get();
    if (!camera) return;
    engine::Vector3 screen{touch.position.x, touch.position.y, 0};
    engine::Ray ray;
    ray.origin = camera->ScreenToWorldPoint(screen);
    ray.direction = camera->ScreenToWorldPoint({screen.x, screen.y, 1}) - ray.origin;
    engine::Vector3 point = ray.origin;
    // The reported point is flattened to the z 0 plane, while the ray keeps its own depth in its
    // origin.
    point.z = 0;
    engine::Vector3 view = camera->ScreenToViewportPoint(screen);
    // Told apart by address, because the hover record carries phase Moved just like a dragging
    // finger.
    const bool hover = &touch == &touchOver;

    // Mask order is priority. With masks A and B and both dimensions the casts go A 2D, A 3D, B
    // 2D, B 3D, and for a finger the first accepted one ends the search.
    for (int mask : layerMaskOrder) {
        for (int dimension : dimensions) {
            auto layerMask = static_cast<uint32_t>(mask);
            InputHit hit = raycastAll ? PerformRaycastAll(touch, ray, point, view, layerMask, dimension)
                                      : PerformRaycast(touch, ray, point, view, layerMask, dimension);
            touchPhase = touch.phase;
            bool handled = false;
            if (touch.phase == TouchPhase::Began) {
                // A registered finger seen going down again lifted unseen: its
                // old touch ends before the new one starts.
                if (const InputHit* old = FindTouch(touch.fingerId); old && !hover) {
                    // Copied, because RemoveTouch destroys the entry that old points to.
                    InputHit up = *old;
                    RemoveTouch(touch.fingerId);
                    up.touch.phase = TouchPhase::Ended;
                    SendTouchUpEvent(up);
                    SendTouchEvent(up);
                }
                if (CanRegisterDownTouch(hit)) {
                    currentTouches.emplace_back(touch.fingerId, hit);
                    SendTouchDownEvent(hit);
                    handled = true;
                }
            }
            if (touch.phase == TouchPhase::Stationary && CanRegisterOtherTouches(hit)) {
                SendTouchStationaryEvent(hit);
                handled = true;
            }
            if (hover) {
                if (hit.collider2D != lastHit) SendTouchOverEvent(hit);
                if (lastHit) {
                    engine::Ref<engine::Collider> own = hit.collider2D;
                    hit.collider2D = lastHit;
                    SendTouchLeaveEvent(hit);
                    hit.collider2D = own;
                }
                lastHit = hit.collider2D;
            } else if (touch.phase == TouchPhase::Moved && CanRegisterOtherTouches(hit)) {
                // The else before this keeps hovering from raising move events.
                SendTouchMoveEvent(hit);
                handled = true;
            }
            if (touch.phase == TouchPhase::Cancelled && CanRegisterOtherTouches(hit)) {
                RemoveTouch(touch.fingerId);
                SendTouchCancelEvent(hit);
                handled = true;
            }
            if (touch.phase == TouchPhase::Ended && CanRegisterOtherTouches(hit)) {
                RemoveTouch(touch.fingerId);
                SendTouchUpEvent(hit);
                SendTouchEvent(hit);
                // An up sends both of its events itself and ends the search, so later masks cannot
                // raise a second one.
                return;
            }
            if (handled) {
                SendTouchEvent(hit);
                return;
            }
        }
    }
}

}  // namespace morvex
