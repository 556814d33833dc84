#pragma once
// TouchInput: the touch events of one camera. Once per frame (while `cam` is
// set) it reads at most two fingers, the mouse button as finger -1 when no
// finger touches (own `useMouse`), and the mouse hover (GameParameters'
// `useMouse`), casts each through `cam` mask by mask (2D before 3D) and raises
// at most one event per touch followed at once by onTouchEvent with the same
// hit. Down registers a finger; move, stationary, up and cancel are raised
// only for registered fingers; the hover raises only over and leave.
//
// - Every InputHit carries its own copy of the touch it was cast for, so a
//   kept hit never changes under its holder.
// - A registered finger that vanished unseen (lifted while `detectTouches`
//   was off or the input inactive) is released with an up event (its down
//   hit) in the next frame that reads touches, so the next touch with its id
//   is a fresh down.
// - With `useTouch` off the input deactivates its object at start.
// - Touch positions are screen pixels plus `touchOffset`; hits beyond 50
//   world units along the ray are not seen. NaN and infinite positions hit
//   nothing.
// Main thread only; `detectTouches` resets with the harness.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "engine/input/Touch.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Camera;
class Collider;
class Object;
}  // namespace engine

namespace morvex {

using TouchPhase = engine::input::TouchPhase;

// One touch as the game reads it.
struct SingleTouch {
    TouchPhase phase = TouchPhase::Began;
    engine::Vector3 position{0, 0, 0};
    int32_t fingerId = 0;  // -1: the mouse button
};

// One ray-cast attempt of a touch or of the mouse: a plain value, copied by
// whoever keeps it.
struct InputHit {
    int dimension = 2;  // 2: 2D physics, 3: 3D physics
    uint32_t layerMask = 0;
    bool collided = false;
    engine::Ref<engine::Object> target;
    SingleTouch touch;
    engine::Vector3 point{0, 0, 0};  // 2D casts: the touch in the camera's world, z 0
    engine::Vector3 viewPosition{0, 0, 0};
    engine::Vector2 screenPosition{0, 0};
    engine::Ref<engine::Collider> collider3D, collider2D;
    engine::RaycastHit3D hit3D;
    engine::RaycastHit2D hit2D;
    std::vector<engine::RaycastHit3D> hits3D;  // all-hits casts only
    std::vector<engine::RaycastHit2D> hits2D;
    float time = 0;  // scaled game time at creation

    InputHit() = default;
    InputHit(const SingleTouch& touch, engine::Vector3 viewPosition, uint32_t layerMask, const engine::RaycastHit3D& hit);
    InputHit(const SingleTouch& touch, engine::Vector3 point, engine::Vector3 viewPosition, uint32_t layerMask,
             const engine::RaycastHit2D& hit);
    InputHit(const SingleTouch& touch, engine::Vector3 viewPosition, uint32_t layerMask,
             std::vector<engine::RaycastHit3D> hits);
    InputHit(const SingleTouch& touch, engine::Vector3 point, engine::Vector3 viewPosition, uint32_t layerMask,
             std::vector<engine::RaycastHit2D> hits);

    void UpdateWithHit3D(const engine::RaycastHit3D& hit);
    void UpdateWithHit2D(const engine::RaycastHit2D& hit);

private:
    void Init(const SingleTouch& t, engine::Vector3 view, uint32_t mask, int dim);
};

// Where and when one touch went through its states; nothing in the game
// makes one, it is kept for tools.
struct TouchHandler {
    enum class State : int { touchDown = 0, touchMove = 1, touchStay = 2, touchUp = 3, touchCancel = 4 };
    static constexpr int kStates = 5;

    int touchHashCode = 0;
    std::array<double, kStates> times{};  // local wall-clock time, seconds since the epoch
    std::array<engine::Vector2, kStates> screenPosition{};
    std::array<engine::Vector3, kStates> worldPosition{};
    std::array<engine::Ref<engine::Object>, kStates> target{};

    TouchHandler(int hashCode, engine::Vector2 screen, engine::Vector3 world, engine::Object* target);
    void Set(State state, engine::Vector2 screen, engine::Vector3 world, engine::Object* target);
};

class TouchInput : public engine::Component {
public:
    using TouchEvent = engine::Event<const InputHit&>;
    static constexpr int kMaxTouches = 2;
    static constexpr float kRayDistance = 50;

    // fields --------------------------------------------------------------
    TouchPhase touchPhase = TouchPhase::Began;
    engine::Ref<engine::Camera> cam;
    engine::Vector2 touchOffset{0, 0};
    std::vector<int> layerMaskOrder;  // layer masks (bit sets) tried in order
    std::vector<std::string> debugTouches;
    bool raycast2D = true;
    bool raycast3D = true;
    bool raycastAll = false;
    bool useMouse = false;
    static inline bool detectTouches = true;
    engine::Ref<engine::Collider> lastHit;

    TouchEvent onTouchEvent, onTouchDown, onTouchMove, onTouchOver, onTouchLeave, onTouchStationary, onTouchUp,
        onTouchCancel;

    std::vector<std::pair<int, InputHit>> currentTouches;  // finger id -> down hit
    std::vector<int> dimensions;
    std::vector<const SingleTouch*> touches;
    std::array<SingleTouch, kMaxTouches> touchesCache{};
    SingleTouch touchOver;

    // operations ------------------------------------------------------------
    void SendTouchDownEvent(const InputHit& hit) { Send(onTouchDown, hit); }
    void SendTouchStationaryEvent(const InputHit& hit) { Send(onTouchStationary, hit); }
    void SendTouchOverEvent(const InputHit& hit) { Send(onTouchOver, hit); }
    void SendTouchLeaveEvent(const InputHit& hit) { Send(onTouchLeave, hit); }
    void SendTouchMoveEvent(const InputHit& hit) { Send(onTouchMove, hit); }
    void SendTouchCancelEvent(const InputHit& hit) { Send(onTouchCancel, hit); }
    void SendTouchUpEvent(const InputHit& hit) { Send(onTouchUp, hit); }
    void SendTouchEvent(const InputHit& hit) { Send(onTouchEvent, hit); }

    static InputHit PerformRaycast(const SingleTouch& touch, const engine::Ray& ray, engine::Vector3 point,
                                   engine::Vector3 viewPosition, uint32_t layerMask, int dimension);
    static InputHit PerformRaycastAll(const SingleTouch& touch, const engine::Ray& ray, engine::Vector3 point,
                                      engine::Vector3 viewPosition, uint32_t layerMask, int dimension);
    bool CanRegisterDownTouch(const InputHit& hit) const { return !FindTouch(hit.touch.fingerId); }
    bool CanRegisterOtherTouches(const InputHit& hit) const { return FindTouch(hit.touch.fingerId) != nullptr; }
    const InputHit* FindTouch(int fingerId) const;

    void UpdateInputs();
    void UpdateDimensions();
    void DetectInputs();

    static void Describe(engine::TypeBuilder<TouchInput>& t);

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    static void Send(TouchEvent& e, const InputHit& hit) {
        if (e.HasListeners()) e.Invoke(hit);
    }
    void ReleaseVanishedFingers();
    void RemoveTouch(int fingerId);
    void Detect(const SingleTouch& touch);
    static engine::StaticReset statics_;
};

}  // namespace morvex
