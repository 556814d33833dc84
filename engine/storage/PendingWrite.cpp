/*
 * Answers for a group of queued writes from their shared atomic outcomes; a refusal is kept apart
 * in refused_.
 */
#include "engine/storage/PendingWrite.h"

namespace engine {

PendingWrite PendingWrite::Refused() {
    PendingWrite refused;
    refused.refused_ = true;
    return refused;
}

bool PendingWrite::Done() const {
    for (auto& w : writes_)
        if (w->state.load() == kPending) return false;
    return true;
}

bool PendingWrite::Failed() const {
    if (refused_) return true;
    for (auto& w : writes_)
        if (w->state.load() == kFailed) return true;
    return false;
}

bool PendingWrite::Wait() const {
    // Needs a notify after the writer changes state: a bare store may leave this thread asleep.
    for (auto& w : writes_) w->state.wait(kPending);
    return !Failed();
}

PendingWrite& PendingWrite::operator+=(const PendingWrite& other) {
    refused_ = refused_ || other.refused_;
    writes_.insert(writes_.end(), other.writes_.begin(), other.writes_.end());
    return *this;
}

}  // namespace engine
