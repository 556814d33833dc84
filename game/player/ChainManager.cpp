#include "game/player/ChainManager.h"

#include <algorithm>

#include "game/actors/Entity.h"

namespace morvex {

void ChainManager::ChainEntity(Entity* sender, Entity* entity, bool refuseDuplicates, bool) {
    if (!entity) return;
    if (!sender) {
        entity->Die(true);
        return;
    }
    auto chain = std::find_if(chains_.begin(), chains_.end(), [sender](const Chain& c) { return c.sender.Get() == sender; });
    if (chain == chains_.end()) chain = chains_.insert(chains_.end(), Chain{engine::Ref<Entity>(sender), {}});
    auto& victims = chain->victims;
    const bool present = std::any_of(victims.begin(), victims.end(), [entity](const engine::Ref<Entity>& v) { return v.Get() == entity; });
    if (present && refuseDuplicates) return;
    victims.emplace_back(entity);
    onEntityChained.Invoke(sender, entity, static_cast<int>(victims.size()));
}

void ChainManager::UnchainEntity(Entity* entity) {
    for (auto chain = chains_.begin(); chain != chains_.end(); ++chain) {
        auto& victims = chain->victims;
        auto it = std::find_if(victims.begin(), victims.end(), [entity](const engine::Ref<Entity>& v) { return v.Get() == entity; });
        if (it == victims.end()) continue;
        onEntityUnchained.Invoke(chain->sender.Get(), entity, static_cast<int>(victims.size()));
        victims.erase(it);
        if (victims.empty()) chains_.erase(chain);
        return;
    }
}

}  // namespace morvex
