#pragma once
// Ref<T>: a weak handle to anything that can die (objects, components, and
// whatever else derives from Trackable). It reads null once its target is
// destroyed; with a deferred destroy that is the end of the frame, not the
// Destroy() call. Raw pointers live inside one call only; anything kept past
// it is a Ref.
//
// Pooled things are recycled rather than destroyed. A Ref made with
// Ref<T>::Stamped() also checks the target's generation, which the pool bumps
// on every recycle, so a stale handle to a re-spawned object reads null.

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

struct LifeToken {
    bool alive = true;
    uint32_t generation = 0;
};

class Trackable {
public:
    Trackable() : token_(std::make_shared<LifeToken>()) {}
    Trackable(const Trackable&) : token_(std::make_shared<LifeToken>()) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() { token_->alive = false; }

    bool IsAlive() const { return token_->alive; }
    uint32_t Generation() const { return token_->generation; }
    const std::shared_ptr<LifeToken>& Token() const { return token_; }

    // Invalidates every stamped Ref to this thing (pools call it on recycle).
    void BumpGeneration() { ++token_->generation; }

protected:
    void MarkDead() { token_->alive = false; }

private:
    std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), token_(other.token_), generation_(other.generation_), stamped_(other.stamped_) {}

    // A generation-checked handle: null once the target is recycled or destroyed.
    static Ref Stamped(T* target) {
        Ref r(target);
        r.stamped_ = true;
        return r;
    }

    T* Get() const {
        if (!token_ || !token_->alive) return nullptr;
        if (stamped_ && token_->generation != generation_) return nullptr;
        return ptr_;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Identity of the target, alive or not (for maps keyed by handle).
    const void* Address() const { return ptr_; }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        if (target) {
            token_ = target->Token();
            generation_ = token_->generation;
        } else {
            token_.reset();
            generation_ = 0;
        }
    }

    template <class U>
    Ref<U> Cast() const {
        Ref<U> r(dynamic_cast<U*>(Get()));
        r.stamped_ = stamped_;
        r.generation_ = generation_;
        return r;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
    uint32_t generation_ = 0;
    bool stamped_ = false;
};

}  // namespace engine
