/*
 * Keeps members in frame order without moving any of them during a visit. Leaving only nulls an
 * entry and joining only appends to a side list; Settle, run when an outermost visit opens, closes
 * the holes and merges the newcomers.
 */
#include "engine/core/ComponentList.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

namespace detail {
int NextComponentListId() {
    static std::atomic<int> next{3};  // 0-2 are the world's running lists (Component.h)
    return next++;
}
}  // namespace detail

void ComponentList::Join(Component& c, int slot) {
    // Encodes the place in joined_ as -2 and below: the third newcomer gets -4, and Leave recovers
    // -2 - (-4) = 2.
    c.lists_[slot].index = -2 - static_cast<int>(joined_.size());
    joined_.push_back(&c);
}

void ComponentList::Leave(Component& c, int slot) {
    int& index = c.lists_[slot].index;
    if (index >= 0) {
        items_[static_cast<size_t>(index)] = nullptr;
        ++holes_;
    } else if (index <= -2) {
        joined_[static_cast<size_t>(-2 - index)] = nullptr;
        ++joinedHoles_;
    }
    // Makes a second Leave harmless, since -1 matches neither branch.
    index = -1;
}

void ComponentList::Settle() {
    if (holes_ == 0 && joined_.empty()) return;
    if (holes_ > 0) std::erase(items_, nullptr);
    holes_ = 0;
    if (joinedHoles_ > 0) std::erase(joined_, nullptr);
    joinedHoles_ = 0;
    if (!joined_.empty()) {
        std::sort(joined_.begin(), joined_.end(), Component::FrameOrderLess);
        // Merge from the back, in place: no buffer, and new objects (the
        // usual case) simply land at the end.
        size_t i = items_.size(), j = joined_.size(), k = i + j;
        items_.resize(k);
        // Once j is 0, the remaining items already sit in their final places.
        while (j > 0) {
            if (i > 0 && Component::FrameOrderLess(joined_[j - 1], items_[i - 1]))
                items_[--k] = items_[--i];
            else
                items_[--k] = joined_[--j];
        }
        joined_.clear();
    }
    // Erasing and merging moved entries, so the stored indices must be renewed before the next
    // Leave.
    for (size_t k = 0; k < items_.size(); ++k) items_[k]->SlotIn(id_)->index = static_cast<int>(k);
}

}  // namespace engine
