/*
 * Keeps found paths in a map keyed by both nodes' IDs and hands out copies. The check, the read
 * and the store all go through Living, so they agree on what counts as present. A path with a
 * destroyed node is not removed by reading; its entry stays until a new store overwrites it or
 * Clear empties the map.
 */
#include "game/ai/AStarManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/ai/AStar.h"

namespace morvex {

void AStarManager::Describe(engine::TypeBuilder<AStarManager>& t) { t.Field("debug", &AStarManager::debug); }

std::string AStarManager::Key(const IAStarNode* start, const IAStarNode* target) {
    return (start ? start->GetID() : std::string()) + "->" + (target ? target->GetID() : std::string());
}

const std::vector<AStarManager::Step>* AStarManager::Living(const IAStarNode* start, const IAStarNode* target) const {
    auto it = paths_.find(Key(start, target));
    if (it == paths_.end()) return nullptr;
    // all_of is true for an empty list, so a stored empty path counts as living and GetPath
    // returns an empty vector for it, not nullopt.
    bool alive = std::all_of(it->second.begin(), it->second.end(), [](const Step& s) { return static_cast<bool>(s.life); });
    return alive ? &it->second : nullptr;
}

bool AStarManager::Contains(const IAStarNode* start, const IAStarNode* target) const { return Living(start, target) != nullptr; }

std::optional<std::vector<IAStarNode*>> AStarManager::GetPath(const IAStarNode* start, const IAStarNode* target) const {
    const std::vector<Step>* steps = Living(start, target);
    if (!steps) return std::nullopt;
    std::vector<IAStarNode*> out;
    out.reserve(steps->size());
    for (const Step& s : *steps) out.push_back(s.node);
    return out;
}

void AStarManager::StorePath(const IAStarNode* start, const IAStarNode* target, const std::vector<IAStarNode*>& path) {
    if (Contains(start, target)) return;
    std::vector<Step> steps;
    steps.reserve(path.size());
    for (IAStarNode* node : path) steps.push_back({node, engine::Ref<engine::Trackable>(node->Tracked())});
    // An entry with a dead node passes the check above and is replaced here, while count still
    // rises: storing A->B, losing one of its nodes and storing again gives a count of 2 with one
    // entry.
    paths_[Key(start, target)] = std::move(steps);
    ++count;
}

void AStarManager::Clear() {
    paths_.clear();
    count = 0;
}

void AStarManager::Log(const std::string& text) const {
    if (debug) engine::Log::Info(text);
}

}  // namespace morvex
