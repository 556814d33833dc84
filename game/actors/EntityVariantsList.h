#pragma once
// EntityVariantsList: the catalogue of every entity template and of the
// variant models they carry (EntityVariant.h). One sits in the "Game" scene;
// when it is enabled it publishes its templates and their models in shared
// lists, which spawners, rewards, cutscenes and the test tools look up by id,
// tag or name. The lists are empty until a catalogue was enabled, and
// replaced by each one enabled after it.
//
// A missing template in the catalogue publishes an empty model list (and
// keeps it unbuilt); two models of one id are logged as an error, the first
// one wins the lookups.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/actors/EntityVariant.h"

namespace morvex {

class Entity;

class EntityVariantsList : public engine::Component {
public:
    using VariantModel = EntityVariant::VariantModel;

    // authored --------------------------------------------------------------
    std::vector<engine::Ref<Entity>> _entities;

    // live --------------------------------------------------------------------
    std::vector<VariantModel> _entityVariants;  // gathered from _entities
    bool variantsAreLoaded = false;

    // shared: the published catalogue -------------------------------------------
    static inline std::vector<engine::Ref<Entity>> entities;
    static inline std::vector<VariantModel> entityVariants;
    static inline bool listIsLoaded = false;
    // Menu labels and their ids, built at first use and kept.
    static inline std::optional<std::vector<std::string>> displayedEntityVariants;
    static inline std::optional<std::vector<int>> entityVariantsIds;

    static const std::vector<engine::Ref<Entity>>& Entities() { return entities; }
    static const std::vector<VariantModel>& list() { return entityVariants; }
    static const std::vector<VariantModel>& GetEntityVariantsFromResourcesFolder() { return entityVariants; }
    static const std::vector<engine::Ref<Entity>>& GetEntitiesFromResourcesFolder() { return entities; }

    // Lookups in the published models; null when nothing matches. The models
    // stay valid until a catalogue is enabled again.
    static const VariantModel* GetVariantModel(int variantId);
    // The first model whose entity carries that tag.
    static const VariantModel* GetVariantModel(std::string_view variantTag);
    // A model entity by object name or codeName, else a catalogue entity by object name.
    static Entity* GetEntityByName(std::string_view name);
    // "Template/Model" for every model with an entity and a prefab, in model order.
    static const std::vector<std::string>& GetPopupNames();
    static const std::vector<int>& GetPopupIDs();

    // instance ------------------------------------------------------------------
    // Publishes _entities and returns them.
    const std::vector<engine::Ref<Entity>>& GetEntities();
    // Builds _entityVariants from _entities, once.
    const std::vector<VariantModel>& GetList();
    void LoadEntities() { entities = _entities; }

    static void Describe(engine::TypeBuilder<EntityVariantsList>& t);

protected:
    void OnEnable() override;

private:
    static void BuildPopup();
    void ReportDuplicateIds() const;
};

}  // namespace morvex
