#include "game/player/ChainManager.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/actors/Entity.h"
#include "game/core/GameManager.h"
#include "game/player/LightBeamSkill.h"

namespace morvex {

void ChainManager::Describe(engine::TypeBuilder<ChainManager>& t) {
    t.Field("chainMode", &ChainManager::chainMode);
    t.Field("sequentialKillDuration", &ChainManager::sequentialKillDuration);
    t.Field("sequentialKillMinStep", &ChainManager::sequentialKillMinStep);
}

bool ChainManager::ChainShouldEnd(Entity* sender) const {
    if (chainMode == ChainMode::Direct) return true;
    const LightBeamSkill* beam = sender ? sender->GetSkill<LightBeamSkill>(LightBeamSkill::kSkillName) : nullptr;
    return beam && !beam->isPerforming();
}

void ChainManager::ChainEntity(Entity* sender, Entity* entity, bool refuseDuplicates, bool forceChainKeep) {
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
    if (!forceChainKeep && ChainShouldEnd(sender)) EndChain(chain);
}

void ChainManager::EndChain(std::vector<Chain>::iterator chain) {
    Entity* sender = chain->sender.Get();
    std::vector<engine::Ref<Entity>> victims = std::move(chain->victims);
    chains_.erase(chain);
    std::erase_if(victims, [](const engine::Ref<Entity>& v) { return !v; });
    const engine::Vector3 from = sender->GetTransform().Position();
    auto distance = [from](const engine::Ref<Entity>& v) { return glm::length(v->GetTransform().Position() - from); };
    std::stable_sort(victims.begin(), victims.end(), [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    const int count = static_cast<int>(victims.size());
    onEndChain.Invoke(sender, count);
    if (count == 0) return;
    const float duration = std::min(sequentialKillDuration, sequentialKillMinStep * static_cast<float>(count));
    StartRoutine(KillSequentially(sender, std::move(victims), duration / static_cast<float>(count)));
}

engine::Routine ChainManager::KillSequentially(engine::Ref<Entity> sender, std::vector<engine::Ref<Entity>> victims, float step) {
    for (size_t i = 0; i < victims.size(); ++i) {
        if (GameManager::StateIs(GameState::GameOver)) co_return;
        if (Entity* victim = victims[i].Get()) victim->GetKilledBy(sender.Get());
        if (i + 1 < victims.size()) co_await engine::WaitSeconds{step};
    }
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
