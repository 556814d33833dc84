/*
 * Keeps a locked, process-wide list of reset callbacks and runs them in registration order.
 */
#include "engine/core/Statics.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {
struct Entry {
    std::string name;
    std::function<void()> reset;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
// Recursive, since a reset run by ResetAll may call Register on the same thread.
std::recursive_mutex& Mutex() {
    static std::recursive_mutex m;
    return m;
}
}  // namespace

void Statics::Register(std::string name, std::function<void()> reset) {
    std::lock_guard lock(Mutex());
    Entries().push_back({std::move(name), std::move(reset)});
}

void Statics::ResetAll() {
    std::lock_guard lock(Mutex());
    // A reset may register another static (first use of a template): index loop.
    for (size_t i = 0; i < Entries().size(); ++i) {
        // A copy, as a Register inside the reset can reallocate the vector and move the running
        // function.
        auto reset = Entries()[i].reset;
        if (reset) reset();
    }
}

int Statics::Count() {
    std::lock_guard lock(Mutex());
    return static_cast<int>(Entries().size());
}

}  // namespace engine
