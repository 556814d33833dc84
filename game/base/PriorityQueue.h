#pragma once
// PriorityQueue: values sorted by priority, lowest first (or highest first when
// built with desc = true). Values of equal priority leave in the order they
// came (first in, first out). Values are compared with == by Replace and
// written with operator<< (or std::to_string) by ToString.

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace morvex {

// Orders from highest to lowest.
template <class T>
struct ReverseComparer {
    bool operator()(const T& a, const T& b) const { return b < a; }
};

template <class TPriority, class TValue>
class PriorityQueue {
public:
    explicit PriorityQueue(bool desc = false) : lists_(Ordering{desc}) {}

    void Enqueue(TValue value, TPriority priority) {
        lists_[priority].push_back(std::move(value));
        ++count_;
    }

    // The first value, removed; nullopt when empty.
    std::optional<TValue> Dequeue() {
        if (lists_.empty()) return std::nullopt;
        auto first = lists_.begin();
        TValue value = std::move(first->second.front());
        first->second.pop_front();
        if (first->second.empty()) lists_.erase(first);
        if (count_ > 0) --count_;
        return value;
    }

    // The first value, left in place; nullopt when empty.
    std::optional<TValue> First() const {
        if (lists_.empty()) return std::nullopt;
        return lists_.begin()->second.front();
    }

    // Priority of the first value; TPriority{} (0) when empty.
    TPriority NextPriority() const { return lists_.empty() ? TPriority{} : lists_.begin()->first; }

    // Moves the first occurrence of value from oldPriority to the back of
    // newPriority. A value not queued under oldPriority is simply enqueued.
    void Replace(const TValue& value, const TPriority& oldPriority, TPriority newPriority) {
        auto list = lists_.find(oldPriority);
        if (list != lists_.end()) {
            for (auto it = list->second.begin(); it != list->second.end(); ++it) {
                if (*it == value) {
                    list->second.erase(it);
                    if (count_ > 0) --count_;
                    if (list->second.empty()) lists_.erase(list);
                    break;
                }
            }
        }
        Enqueue(value, std::move(newPriority));
    }

    void Clear() {
        lists_.clear();
        count_ = 0;
    }
    int Count() const { return count_; }
    bool IsEmpty() const { return lists_.empty(); }

    // Every value in dequeue order, each followed by ", ".
    std::string ToString() const {
        std::ostringstream out;
        for (const auto& [priority, values] : lists_) {
            for (const TValue& v : values) {
                if constexpr (requires(std::ostream& os, const TValue& x) { os << x; })
                    out << v;
                else
                    out << std::to_string(v);
                out << ", ";
            }
        }
        return out.str();
    }

private:
    struct Ordering {
        bool desc = false;
        bool operator()(const TPriority& a, const TPriority& b) const {
            return desc ? ReverseComparer<TPriority>{}(a, b) : std::less<TPriority>{}(a, b);
        }
    };

    std::map<TPriority, std::deque<TValue>, Ordering> lists_;
    int count_ = 0;
};

}  // namespace morvex
