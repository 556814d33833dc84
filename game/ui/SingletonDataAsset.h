#pragma once
// SingletonDataAsset<T>: a data asset of which the game uses one instance,
// reached through Entity().
//
// Entity(): the held instance; otherwise every asset of type T found in the
// resources (T::FindAssets(), or the finder a test sets). With several, the
// error "<T> is duplicate！" (full-width mark) is logged and the first is
// kept; the kept one is initialised once (InitIfNeeded) and held for the rest
// of the process. With none, the error "<T> is null!" is logged, null is
// returned and the next call looks again. The held instance and the finder
// are statics, reset between tests.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "game/base/TypeNames.h"
#include "game/ui/InitializableDataAsset.h"

namespace morvex {

template <class T>
class SingletonDataAsset : public InitializableDataAsset {
public:
    using Finder = std::function<std::vector<std::shared_ptr<T>>()>;

    static T* Entity() {
        EnsureReset();
        if (_entity) return _entity.get();
        std::vector<std::shared_ptr<T>> found = finder_ ? finder_() : T::FindAssets();
        std::erase(found, nullptr);
        if (found.empty()) {
            engine::Log::Error(TypeNameOf<T>() + " is null!");
            return nullptr;
        }
        if (found.size() > 1) engine::Log::Error(TypeNameOf<T>() + " is duplicate\xEF\xBC\x81");
        _entity = found.front();
        _entity->InitIfNeeded();
        return _entity.get();
    }

    // The held instance, without looking for one.
    static T* Held() { return _entity.get(); }
    // Where Entity() looks; null puts T::FindAssets() back.
    static void SetFinder(Finder finder) {
        EnsureReset();
        finder_ = std::move(finder);
    }

private:
    static void EnsureReset() {
        static engine::StaticReset reset{"SingletonDataAsset<" + TypeNameOf<T>() + ">", [] {
                                             _entity.reset();
                                             finder_ = nullptr;
                                         }};
    }
    static inline std::shared_ptr<T> _entity;
    static inline Finder finder_;
};

}  // namespace morvex
