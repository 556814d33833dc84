/*
 * Connects a component to its world: requests go through the owning object to the world's routine
 * scheduler, delayed calls and enable handling, while the component keeps its own flags and list
 * slots. SetEnabled sets the flag first and then has the world act on it. Methods called by name
 * are looked up in the type registry at the moment of the request. Routine, key and cancel calls
 * do nothing without an object; GetTransform, and Invoke once it has found its method, need one.
 */
#include "engine/core/Component.h"

#include "engine/core/DelayedCalls.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() {
    if (!routines_.empty() && object_) object_->GetWorld()->Routines().StopAll(*this);
    // Destroy disables first, so this only guards teardown paths.
    if (object_) object_->GetWorld()->LeaveLists(*this);
}

void Component::AddListSlot(int list) {
    if (SlotIn(list)) return;
    // The count starts at 3 for the running lists, so joined kinds fill slots 3, 4 and 5. A fourth
    // kind is logged and refused, and the component is then never a member of that list.
    if (listCount_ == kMaxLists) {
        Log::Error("A component joins at most " + std::to_string(kMaxLists - kRunningLists) + " lists; list " +
                   std::to_string(list) + " refused");
        return;
    }
    lists_[listCount_++].list = list;
}

Component::ListSlot* Component::SlotIn(int list) {
    for (int i = 0; i < listCount_; ++i)
        if (lists_[i].list == list) return &lists_[i];
    return nullptr;
}

// Strict ordering for sort and merge; both components need an object. Scene order wins over age:
// scene order 1 with serial 9 comes before scene order 2 with serial 3. An object without a scene
// counts as order 0.
bool Component::FrameOrderLess(const Component* a, const Component* b) {
    const Object& oa = *a->object_;
    const Object& ob = *b->object_;
    const int sa = oa.GetScene() ? oa.GetScene()->Order() : 0, sb = ob.GetScene() ? ob.GetScene()->Order() : 0;
    if (sa != sb) return sa < sb;
    if (oa.Serial() != ob.Serial()) return oa.Serial() < ob.Serial();
    return a->orderInObject_ < b->orderInObject_;
}

Transform& Component::GetTransform() const { return object_->GetTransform(); }

const std::string& Component::Name() const {
    // Static, because the returned reference must outlive the call.
    static const std::string none;
    return object_ ? object_->name : none;
}

bool Component::CompareTag(std::string_view tag) const { return object_ && object_->tag == tag; }

World* Component::GetWorld() const { return object_ ? object_->GetWorld() : nullptr; }

std::string Component::TypeName() const {
    const TypeInfo* t = Types::Of(*this);
    return t ? t->name : "Component";
}

bool Component::IsActiveAndEnabled() const { return enabled_ && !destroyed_ && object_ && object_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    if (!object_ || !object_->ActiveInHierarchy()) return;
    World& w = *object_->GetWorld();
    // On an active object only. Disabling goes to the world only after OnEnable has run, so
    // OnDisable never comes without its partner.
    if (enabled)
        w.WakeAndEnable(*this);
    else if (enabledCalled_)
        w.DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!object_) return {};
    return object_->GetWorld()->Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllRoutines() {
    if (object_) object_->GetWorld()->Routines().StopAll(*this);
}

bool Component::Invoke(std::string_view method, float delay, TimeBase base) { return Invoke(method, delay, MethodArg{}, base); }

bool Component::Invoke(std::string_view method, float delay, const MethodArg& arg, TimeBase base) {
    const TypeInfo* type = Types::Of(*this);
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    if (!m) {
        Log::Warning("Trying to Invoke method: " + TypeName() + "." + std::string(method) + " couldn't be called (no such registered method) on '" + Name() + "'");
        return false;
    }
    auto call = m->call;
    // The lambda holds a bare this. That works because the queue keeps the owner's life token and
    // checks it before running the call.
    object_->GetWorld()->Delayed().Schedule(*this, std::string(method), [this, call, arg] { call(*this, arg); }, delay, base);
    return true;
}

void Component::InvokeKey(std::string key, std::function<void()> call, float delay, TimeBase base) {
    if (!object_) return;
    auto& delayed = object_->GetWorld()->Delayed();
    // Must come before key is moved from. Method names and keys share one namespace per component,
    // so this also drops pending Invoke calls whose method name equals the key.
    delayed.Cancel(*this, key);
    delayed.Schedule(*this, std::move(key), std::move(call), delay, base);
}

void Component::CancelInvoke(std::string_view methodOrKey) {
    if (object_) object_->GetWorld()->Delayed().Cancel(*this, methodOrKey);
}

void Component::CancelInvoke() {
    if (object_) object_->GetWorld()->Delayed().CancelAll(*this);
}

bool Component::IsInvoking(std::string_view methodOrKey) const {
    return object_ && object_->GetWorld()->Delayed().IsPending(*this, methodOrKey);
}

bool Component::IsInvoking() const { return object_ && object_->GetWorld()->Delayed().IsPending(*this); }

bool Component::CallMethod(std::string_view method, const MethodArg& arg) {
    const TypeInfo* type = Types::Of(*this);
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    if (!m) {
        Log::Warning("'" + Name() + "' (" + TypeName() + ") has no method named " + std::string(method));
        return false;
    }
    m->call(*this, arg);
    return true;
}

}  // namespace engine
