/*
 * Gathers the variant models of the authored entity templates and publishes them in static lists
 * for lookup. OnEnable copies the templates out, has GetList build the models and copies those
 * too; the static lookups then scan the published copies in order, so the first match wins. Popup
 * names and ids are derived from the published models on first request.
 */
#include "game/actors/EntityVariantsList.h"

#include <set>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "game/actors/Entity.h"

namespace morvex {

namespace {

engine::StaticReset reset{"EntityVariantsList", [] {
                              EntityVariantsList::entities.clear();
                              EntityVariantsList::entityVariants.clear();
                              EntityVariantsList::listIsLoaded = false;
                              // Reset to unset rather than to an empty list, as an unset list is
                              // what makes the popup getters build it.
                              EntityVariantsList::displayedEntityVariants.reset();
                              EntityVariantsList::entityVariantsIds.reset();
                          }};

}  // namespace

void EntityVariantsList::Describe(engine::TypeBuilder<EntityVariantsList>& t) {
    t.Field("_entities", &EntityVariantsList::_entities);
}

void EntityVariantsList::OnEnable() {
    LoadEntities();
    entityVariants = GetList();
    listIsLoaded = true;
}

const std::vector<engine::Ref<Entity>>& EntityVariantsList::GetEntities() {
    LoadEntities();
    return _entities;
}

const std::vector<EntityVariantsList::VariantModel>& EntityVariantsList::GetList() {
    // Set only at the end of a complete build, so a list abandoned for a missing template is tried
    // again on the next call.
    if (variantsAreLoaded) return _entityVariants;
    _entityVariants.clear();
    for (const engine::Ref<Entity>& ref : _entities) {
        Entity* e = ref.Get();
        if (!e) {
            engine::Log::Error(GetObject()->name + ": a template of the entity catalogue is missing, no variant published");
            _entityVariants.clear();
            return _entityVariants;
        }
        // Templates never wake: their models learn their owner here.
        auto* variants = e->GetObject()->GetComponent<EntityVariant>();
        // Templates without variants add no model but stay findable by object name through the
        // entities list.
        if (!variants) continue;
        variants->OnAfterDeserialize();
        for (const VariantModel& m : variants->models)
            if (m.entity) _entityVariants.push_back(m);
    }
    ReportDuplicateIds();
    variantsAreLoaded = true;
    return _entityVariants;
}

void EntityVariantsList::ReportDuplicateIds() const {
    std::set<int> ids;
    // With ids 7, 9, 7 the third insert fails and the third model is logged; GetVariantModel(7)
    // still returns the first.
    for (const VariantModel& m : _entityVariants)
        if (!ids.insert(m.id).second)
            engine::Log::Error(GetObject()->name + ": two variant models have the id " + std::to_string(m.id) + " (\"" +
                               m.GetName() + "\" is not found by it)");
}

// ---------------------------------------------------------------------------
// lookups

const EntityVariantsList::VariantModel* EntityVariantsList::GetVariantModel(int variantId) {
    for (const VariantModel& m : entityVariants)
        if (m.id == variantId) return &m;
    return nullptr;
}

const EntityVariantsList::VariantModel* EntityVariantsList::GetVariantModel(std::string_view variantTag) {
    for (const VariantModel& m : entityVariants)
        if (Entity* e = m.entity.Get(); e && e->HasTag(variantTag)) return &m;
    return nullptr;
}

Entity* EntityVariantsList::GetEntityByName(std::string_view name) {
    for (const VariantModel& m : entityVariants)
        if (Entity* e = m.entity.Get(); e && (e->GetObject()->name == name || e->codeName == name)) return e;
    // Reached for templates that are in the catalogue without being a model's entity; codeName is
    // not compared here.
    for (const engine::Ref<Entity>& ref : entities)
        if (Entity* e = ref.Get(); e && e->GetObject()->name == name) return e;
    return nullptr;
}

void EntityVariantsList::BuildPopup() {
    displayedEntityVariants.emplace();
    entityVariantsIds.emplace();
    for (const VariantModel& m : entityVariants) {
        const Entity* owner = m.prefab.Get();
        // The owner's name is the first half of the label, so a model whose prefab was not filled
        // in cannot be listed.
        if (!m.entity || !owner) continue;
        // Both lists grow in the same step, so a label and its id share an index. A model "Ice" on
        // the template "Wolf" gets "Wolf/Ice".
        displayedEntityVariants->push_back(owner->GetObject()->name + "/" + m.GetName());
        entityVariantsIds->push_back(m.id);
    }
}

const std::vector<std::string>& EntityVariantsList::GetPopupNames() {
    if (!displayedEntityVariants) BuildPopup();
    return *displayedEntityVariants;
}

const std::vector<int>& EntityVariantsList::GetPopupIDs() {
    if (!entityVariantsIds) BuildPopup();
    return *entityVariantsIds;
}

}  // namespace morvex
