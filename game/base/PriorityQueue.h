#pragma once
// PriorityQueue: values sorted by priority, lowest first (or highest first when
// built with desc = true). Values of equal priority leave in the order they
// came (first in, first out). Values are compared with == by Replace and
// written with operator<< (or std::to_string) by ToString.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace morvex {

// Orders from highest to lowest.
template <class T>
struct ReverseComparer {
    bool operator()(const T& a, const T& b) const { return b < a; }
};

// A binary heap of (priority, arrival) pairs in one vector, so a queue that
// is cleared and filled again (a search per frame) allocates nothing once it
// has grown.
template <class TPriority, class TValue>
class PriorityQueue {
public:
    explicit PriorityQueue(bool desc = false) : desc_(desc) {}

    void Enqueue(TValue value, TPriority priority) {
        heap_.push_back({std::move(priority), next_++, std::move(value)});
        std::push_heap(heap_.begin(), heap_.end(), After{desc_});
    }

    // The first value, removed; nullopt when empty.
    std::optional<TValue> Dequeue() {
        if (heap_.empty()) return std::nullopt;
        std::pop_heap(heap_.begin(), heap_.end(), After{desc_});
        TValue value = std::move(heap_.back().value);
        heap_.pop_back();
        return value;
    }

    // The first value, left in place; nullopt when empty.
    std::optional<TValue> First() const {
        if (heap_.empty()) return std::nullopt;
        return heap_.front().value;
    }

    // Priority of the first value; TPriority{} (0) when empty.
    TPriority NextPriority() const { return heap_.empty() ? TPriority{} : heap_.front().priority; }

    // Moves the first occurrence of value from oldPriority to the back of
    // newPriority. A value not queued under oldPriority is simply enqueued.
    void Replace(const TValue& value, const TPriority& oldPriority, TPriority newPriority) {
        auto found = heap_.end();
        for (auto it = heap_.begin(); it != heap_.end(); ++it)
            if (!Ordering{desc_}(it->priority, oldPriority) && !Ordering{desc_}(oldPriority, it->priority) && it->value == value &&
                (found == heap_.end() || it->arrival < found->arrival))
                found = it;
        if (found != heap_.end()) {
            *found = std::move(heap_.back());
            heap_.pop_back();
            std::make_heap(heap_.begin(), heap_.end(), After{desc_});
        }
        Enqueue(value, std::move(newPriority));
    }

    void Clear() {
        heap_.clear();
        next_ = 0;
    }
    int Count() const { return static_cast<int>(heap_.size()); }
    bool IsEmpty() const { return heap_.empty(); }

    // Every value in dequeue order, each followed by ", ".
    std::string ToString() const {
        std::vector<const Entry*> order;
        for (const Entry& e : heap_) order.push_back(&e);
        std::sort(order.begin(), order.end(), [this](const Entry* a, const Entry* b) { return After{desc_}(*b, *a); });
        std::ostringstream out;
        for (const Entry* e : order) {
            if constexpr (requires(std::ostream& os, const TValue& x) { os << x; })
                out << e->value;
            else
                out << std::to_string(e->value);
            out << ", ";
        }
        return out.str();
    }

private:
    struct Entry {
        TPriority priority;
        uint64_t arrival;
        TValue value;
    };
    struct Ordering {
        bool desc = false;
        bool operator()(const TPriority& a, const TPriority& b) const {
            return desc ? ReverseComparer<TPriority>{}(a, b) : std::less<TPriority>{}(a, b);
        }
    };
    // The heap's comparison: true when a leaves after b.
    struct After {
        bool desc = false;
        bool operator()(const Entry& a, const Entry& b) const {
            const Ordering first{desc};
            if (first(b.priority, a.priority)) return true;
            if (first(a.priority, b.priority)) return false;
            return a.arrival > b.arrival;
        }
    };

    std::vector<Entry> heap_;
    uint64_t next_ = 0;
    bool desc_ = false;
};

}  // namespace morvex
