#pragma once
// AStarManager: the scene's store of found paths, under "startID->targetID",
// and the switch of the search's debug lines. The store keeps its own copy of
// each path, so the search that found it may go on; a stored path one of
// whose nodes has been destroyed reads as absent.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/base/Singleton.h"

namespace morvex {

class IAStarNode;

class AStarManager : public Singleton<AStarManager> {
public:
    bool debug = false;
    int count = 0;  // paths stored since the last Clear

    static std::string Key(const IAStarNode* start, const IAStarNode* target);
    // A living path is stored for the pair.
    bool Contains(const IAStarNode* start, const IAStarNode* target) const;
    // The stored path, or none when absent or when one of its nodes died.
    std::optional<std::vector<IAStarNode*>> GetPath(const IAStarNode* start, const IAStarNode* target) const;
    // Stores a copy unless a living path is stored for the pair.
    void StorePath(const IAStarNode* start, const IAStarNode* target, const std::vector<IAStarNode*>& path);
    void Clear();
    // Writes the line to the log when `debug` is set.
    void Log(const std::string& text) const;

    static void Describe(engine::TypeBuilder<AStarManager>& t);

private:
    struct Step {
        IAStarNode* node = nullptr;
        engine::Ref<engine::Trackable> life;
    };
    const std::vector<Step>* Living(const IAStarNode* start, const IAStarNode* target) const;

    std::unordered_map<std::string, std::vector<Step>> paths_;
};

}  // namespace morvex
