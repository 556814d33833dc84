#pragma once
// ComponentList: the live members of one kind (renderers, cameras, lights,
// components with running hooks), kept by their World in frame order
// (Frame.h: scene, then object creation, then component order) and updated
// when a member is enabled, disabled or destroyed. A system visits what is
// live: no scan of every component and no cast per component per frame.
//
// Membership: a component type joins a list in its constructor
// (JoinList<Renderer>(), Component.h). It is a member from its enable hook to
// its disable hook (destroy disables first), and never while its object is in
// a hidden scene. The world's own running lists, one each for the frame, late
// and fixed hooks, hold the same components once their start hook has run,
// and only while that hook is not the empty default (Component.h).
//
// Visits follow the snapshot rules of Event dispatch:
//  - a member that leaves during a visit is skipped from then on;
//  - a member that joins during a visit is visited from the next visit on;
//  - visits nest (a hook may visit the list it is called from).
//
//   for (Renderer* r : world.Live<Renderer>()) r->PrepareFrame(dt);

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

namespace detail {
int NextComponentListId();
}

// The list id of kind T; ids are process-wide, the lists per world.
template <class T>
int ComponentListId() {
    static const int id = detail::NextComponentListId();
    return id;
}

class ComponentList {
public:
    ComponentList() = default;
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;

    // Members now, counting those that join during a visit.
    int Count() const { return static_cast<int>(items_.size()) - holes_ + static_cast<int>(joined_.size()) - joinedHoles_; }
    bool Visiting() const { return visiting_ > 0; }

    // A visit: iterate it once with a range for. Holds the list's snapshot
    // rules for as long as it lives.
    template <class T>
    class Visit {
    public:
        explicit Visit(ComponentList& list) : list_(list) {
            if (list_.visiting_ == 0) list_.Settle();
            ++list_.visiting_;
            end_ = list_.items_.size();
        }
        ~Visit() { --list_.visiting_; }
        Visit(const Visit&) = delete;
        Visit& operator=(const Visit&) = delete;

        class Iterator {
        public:
            Iterator(const std::vector<Component*>& items, std::size_t at, std::size_t end) : items_(&items), at_(at), end_(end) { Skip(); }
            T* operator*() const { return static_cast<T*>((*items_)[at_]); }
            Iterator& operator++() {
                ++at_;
                Skip();
                return *this;
            }
            bool operator!=(const Iterator& o) const { return at_ != o.at_; }

        private:
            void Skip() {
                while (at_ < end_ && !(*items_)[at_]) ++at_;
            }
            const std::vector<Component*>* items_;
            std::size_t at_, end_;
        };
        Iterator begin() const { return Iterator(list_.items_, 0, end_); }
        Iterator end() const { return Iterator(list_.items_, end_, end_); }

    private:
        ComponentList& list_;
        std::size_t end_ = 0;
    };

private:
    friend class World;

    void Join(Component& c, int slot);
    void Leave(Component& c, int slot);
    // Drops the holes and merges the joined members in, in frame order.
    // Only between visits.
    void Settle();

    int id_ = 0;
    std::vector<Component*> items_;   // frame order; null where one left mid-visit
    std::vector<Component*> joined_;  // joined since the last settle, any order
    int holes_ = 0, joinedHoles_ = 0;
    int visiting_ = 0;
};

}  // namespace engine
