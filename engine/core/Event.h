#pragma once
// Event<Args...>: the game's multicast notifications (`onX` fields).
//
// - Subscriptions have an identity: owner plus member function, or owner plus
//   a key string. Add appends (adding twice gives two calls, as a multicast
//   delegate does); Remove takes away the last matching subscription, so the
//   usual "Remove then Add" always leaves exactly one.
// - Dispatch runs over a snapshot taken when it starts: a handler added during
//   the dispatch is not called by it; a handler removed during it is skipped.
// - An owner that is a Trackable (object, component) is checked before each
//   call: handlers of destroyed owners are dropped, never called.
// - Listeners add themselves in OnEnable and remove themselves in OnDisable.
// Not thread-safe: main thread only.

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Member-function subscription: identity is (owner, method).
    template <class O, class... P>
    void Add(O* owner, void (O::*method)(P...)) {
        AddEntry(owner, MethodKey(method), LifeOf(owner), [owner, method](Args... args) { (owner->*method)(args...); });
    }
    template <class O, class... P>
    void Remove(O* owner, void (O::*method)(P...)) {
        RemoveEntry(owner, MethodKey(method));
    }

    // Keyed subscription: identity is (owner, key). `owner` may be null for a
    // free-standing listener; a Trackable owner is life-checked.
    template <class O>
    void Add(O* owner, std::string_view key, Handler handler) {
        AddEntry(owner, "k:" + std::string(key), LifeOf(owner), std::move(handler));
    }
    void Add(std::nullptr_t, std::string_view key, Handler handler) {
        AddEntry(nullptr, "k:" + std::string(key), nullptr, std::move(handler));
    }
    void Remove(const void* owner, std::string_view key) { RemoveEntry(owner, "k:" + std::string(key)); }

    // Removes every subscription of an owner.
    void RemoveAll(const void* owner) {
        auto& list = Writable();
        for (auto it = list.begin(); it != list.end();) {
            if ((*it)->owner == owner) {
                (*it)->removed = true;
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }

    bool HasListeners() const {
        if (!entries_) return false;
        for (auto& e : *entries_)
            if (!e->removed && (!e->life || e->life->alive)) return true;
        return false;
    }
    int Count() const { return entries_ ? static_cast<int>(entries_->size()) : 0; }

    void Clear() {
        if (!entries_) return;
        for (auto& e : *entries_) e->removed = true;
        entries_.reset();
    }

    template <class... A>
    void Invoke(A&&... args) {
        if (!entries_ || entries_->empty()) return;
        auto snapshot = entries_;  // shared: writes during dispatch copy the list
        bool sawDead = false;
        for (auto& e : *snapshot) {
            if (e->removed) continue;
            if (e->life && !e->life->alive) {
                sawDead = true;
                continue;
            }
            e->handler(args...);
        }
        if (sawDead) DropDead();
    }
    template <class... A>
    void operator()(A&&... args) {
        Invoke(std::forward<A>(args)...);
    }

private:
    struct Entry {
        const void* owner;
        std::string key;
        std::shared_ptr<LifeToken> life;
        Handler handler;
        bool removed = false;
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    template <class M>
    static std::string MethodKey(M method) {
        std::string key = "m:";
        key.append(reinterpret_cast<const char*>(&method), sizeof(method));
        return key;
    }
    template <class O>
    static std::shared_ptr<LifeToken> LifeOf(O* owner) {
        if constexpr (std::is_base_of_v<Trackable, O>)
            return owner ? owner->Token() : nullptr;
        else
            return nullptr;
    }

    // Copy-on-write: a dispatch in progress keeps its own snapshot.
    List& Writable() {
        if (!entries_)
            entries_ = std::make_shared<List>();
        else if (entries_.use_count() > 1)
            entries_ = std::make_shared<List>(*entries_);
        return *entries_;
    }
    void AddEntry(const void* owner, std::string key, std::shared_ptr<LifeToken> life, Handler handler) {
        Writable().push_back(std::make_shared<Entry>(Entry{owner, std::move(key), std::move(life), std::move(handler)}));
    }
    void RemoveEntry(const void* owner, const std::string& key) {
        if (!entries_) return;
        auto& list = Writable();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if ((*it)->owner == owner && (*it)->key == key) {
                (*it)->removed = true;
                list.erase(std::next(it).base());
                return;
            }
        }
    }
    void DropDead() {
        auto& list = Writable();
        std::erase_if(list, [](const std::shared_ptr<Entry>& e) { return e->life && !e->life->alive; });
    }

    std::shared_ptr<List> entries_;
};

}  // namespace engine
