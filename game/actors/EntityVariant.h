#pragma once
// EntityVariant: the variants one pooled entity template can appear in (a
// normal look and up to four others). Each variant is an ordinary entity
// template (its model); applying one copies that template's settings, tags,
// sounds, mover, gauges, skills, body and animator controller onto the
// entity, then resets and (optionally) spawns it again.
//
// The copy never reads the model template itself: each template gets one
// hidden instance, made on first use under the "Variants Container" (an
// inactive object kept across scene loads), so none of its components ever
// wake or run. The instances live until RefreshInstance or a reset of the
// statics.
//
// Content has no load or save hooks for components: the entity calls
// OnAfterDeserialize() at its set-up, the catalogue before it reads the
// models, and a saver calls OnBeforeSerialize() (ids for new models).

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace morvex {

class Entity;

class EntityVariant : public engine::Component {
public:
    enum class Variant : int32_t { Normal = 0, Variant1 = 1, Variant2 = 2, Variant3 = 3, Variant4 = 4 };

    // One variant: the template entity whose settings make it up.
    struct VariantModel {
        std::string name;  // empty: the model entity's object name
        int id = 0;        // unique; 0 is replaced when saved
        Variant variant = Variant::Normal;
        engine::Ref<Entity> entity;  // the template of the variant
        engine::Ref<Entity> prefab;  // the entity owning the list of models

        // The model entity's idColor; magenta without a model entity.
        engine::Color color() const;
        std::string GetName() const;
        // An id of 0 becomes a random one in [100000, 9999999).
        void OnBeforeSerialize();

        static void Describe(engine::RecordBuilder<VariantModel>& r);
    };

    // authored ----------------------------------------------------------------
    engine::Ref<Entity> entity;
    std::vector<VariantModel> models;

    // live ----------------------------------------------------------------------
    Variant currentVariant = Variant::Normal;
    std::optional<VariantModel> currentModel;  // the model last applied

    // events ----------------------------------------------------------------------
    // After a variant was applied: this component and the template instance copied.
    engine::Event<EntityVariant*, Entity*> onVariantChanged;

    // shared: the hidden template instances -----------------------------------------
    struct Instance {
        engine::Ref<Entity> source;    // the template entity
        engine::Ref<Entity> instance;  // its hidden copy
    };
    static inline std::vector<Instance> instances;
    static inline engine::Ref<engine::Object> variantsContainer;
    static constexpr const char* kContainerName = "Variants Container";

    // The hidden instance of a template entity, made on first use; null for none.
    static Entity* GetInstance(Entity* source);
    // Destroys the template's hidden instance, if any: the next GetInstance makes a new one.
    static void RefreshInstance(Entity* source);

    // variants ------------------------------------------------------------------------
    // The first model of that variant, else the first model (the list is never
    // empty in loaded content); null only for an empty list.
    const VariantModel* GetModel(Variant variant) const;
    void ApplyVariant(Variant variant, bool spawn);
    // Copies the model's template onto the entity, resets it, spawns it when
    // asked and raises onVariantChanged.
    void ApplyModel(const VariantModel* model, bool spawn);
    Variant CurrentVariant() const { return _currentVariant; }

    // Every model's prefab is this entity; new models get their ids.
    void OnBeforeSerialize();
    // Every model's prefab is this entity, and the entity's variant is this.
    void OnAfterDeserialize();

    static void Describe(engine::TypeBuilder<EntityVariant>& t);
    // Refuses an empty list of models: GetModel would have nothing to give.
    void CheckContent(const engine::ContentErrorSink& error) const;

protected:
    void OnWake() override;

private:
    Entity* Owner();
    // The template to copy for a model: a model naming this pooled copy itself
    // (a template's reference to its own entity, remapped by cloning) stands
    // for the pool's template of the copy.
    Entity* ModelTemplate(Entity* modelEntity);

    Variant _currentVariant = Variant::Normal;
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::EntityVariant::Variant> {
    using V = morvex::EntityVariant::Variant;
    static constexpr engine::EnumName<V> values[] = {
        {"Normal", V::Normal}, {"Variant1", V::Variant1}, {"Variant2", V::Variant2}, {"Variant3", V::Variant3}, {"Variant4", V::Variant4}};
};
