/*
 * Turns an entity into one of its variants by copying settings from a hidden, inactive instance of
 * the variant's template. ApplyVariant picks a model with GetModel; ApplyModel resolves its
 * template through ModelTemplate, gets the instance from GetInstance, copies entity, body,
 * animator controller and planner, then resets, optionally spawns and raises the event. The
 * instances are shared between EntityVariant components through a static list and container. The
 * models' owner links are filled by OnAfterDeserialize, on waking or by an outside call.
 */
#include "game/actors/EntityVariant.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "game/actors/Body.h"
#include "game/actors/Entity.h"
#include "game/ai/EntityPlanner.h"
#include "game/base/Recycler.h"
#include "game/core/RecyclableEntity.h"

namespace morvex {

namespace {

// Empties the shared state on a statics reset; with the container reference dropped, the next
// GetInstance that needs a container creates a new one.
engine::StaticReset reset{"EntityVariant", [] {
                              EntityVariant::instances.clear();
                              EntityVariant::variantsContainer.Reset();
                          }};

engine::Object* Container() {
    if (engine::Object* c = EntityVariant::variantsContainer.Get()) return c;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    engine::Object* c = world->CreateObject(EntityVariant::kContainerName);
    // Deactivated before a copy is parented to it, since an active parent would let the copy's
    // components wake.
    c->SetActive(false);
    world->DontDestroyOnLoad(c);
    EntityVariant::variantsContainer = c;
    return c;
}

}  // namespace

// ---------------------------------------------------------------------------
// models

void EntityVariant::VariantModel::Describe(engine::RecordBuilder<VariantModel>& r) {
    r.Field("name", &VariantModel::name);
    r.Field("id", &VariantModel::id);
    r.Field("variant", &VariantModel::variant);
    r.Field("entity", &VariantModel::entity);
    r.Field("prefab", &VariantModel::prefab);
}

engine::Color EntityVariant::VariantModel::color() const {
    const Entity* e = entity.Get();
    return e ? e->idColor : engine::Color{1, 0, 1, 1};
}

std::string EntityVariant::VariantModel::GetName() const {
    if (!name.empty()) return name;
    const Entity* e = entity.Get();
    return e ? e->GetObject()->name : std::string();
}

void EntityVariant::VariantModel::OnBeforeSerialize() {
    if (id == 0) id = engine::Random::Global().Range(100000, 9999999);
}

// ---------------------------------------------------------------------------
// component

void EntityVariant::Describe(engine::TypeBuilder<EntityVariant>& t) {
    t.Field("entity", &EntityVariant::entity);
    t.Field("models", &EntityVariant::models);
    t.ContentCheck(&EntityVariant::CheckContent);
}

void EntityVariant::CheckContent(const engine::ContentErrorSink& error) const {
    if (models.empty()) error("models", "an entity variant needs at least one model");
}

void EntityVariant::OnWake() { OnAfterDeserialize(); }

Entity* EntityVariant::Owner() {
    // Looked up on the same object when no entity was authored, then kept.
    if (!entity) entity = GetObject()->GetComponent<Entity>();
    return entity.Get();
}

void EntityVariant::OnBeforeSerialize() {
    for (VariantModel& m : models) {
        m.prefab = Owner();
        m.OnBeforeSerialize();
    }
}

void EntityVariant::OnAfterDeserialize() {
    Entity* owner = Owner();
    for (VariantModel& m : models) m.prefab = owner;
    if (owner) owner->variant = this;
}

// ---------------------------------------------------------------------------
// hidden instances

Entity* EntityVariant::GetInstance(Entity* source) {
    if (!source) return nullptr;
    for (const Instance& i : instances)
        if (i.source.Get() == source) return i.instance.Get();
    engine::Object* container = Container();
    if (!container) return nullptr;
    engine::InstantiateOptions options;
    options.parent = container;  // inactive: nothing of the copy wakes
    engine::Object* copy = engine::Instantiate(*source->GetObject(), options);
    Entity* instance = copy ? copy->GetComponent<Entity>() : nullptr;
    // Only a copy with an Entity is remembered; otherwise the next call tries again.
    if (instance) instances.push_back({source, instance});
    return instance;
}

void EntityVariant::RefreshInstance(Entity* source) {
    auto it = std::find_if(instances.begin(), instances.end(), [source](const Instance& i) { return i.source.Get() == source; });
    if (it == instances.end()) return;
    // Destroyed before the entry is erased, as the entry holds the reference to it.
    if (Entity* instance = it->instance.Get())
        if (engine::World* world = engine::World::Current()) world->DestroyImmediate(instance->GetObject());
    instances.erase(it);
}

// ---------------------------------------------------------------------------
// variants

const EntityVariant::VariantModel* EntityVariant::GetModel(Variant wanted) const {
    for (const VariantModel& m : models)
        if (m.variant == wanted) return &m;
    // With models for Normal and Variant2, in that order, asking for Variant3 gives the Normal
    // one; ApplyModel then records that model's variant, so CurrentVariant() reports Normal, not
    // the one asked for.
    return models.empty() ? nullptr : &models.front();
}

void EntityVariant::ApplyVariant(Variant wanted, bool spawn) { ApplyModel(GetModel(wanted), spawn); }

Entity* EntityVariant::ModelTemplate(Entity* modelEntity) {
    // A model naming another object is used as it stands. One naming this very object would make
    // the live entity the source of the copy, with its current state, so the pool's template is
    // looked up instead. With no pool or template, or when this object is itself the template, the
    // model entity is kept.
    if (!modelEntity || modelEntity->GetObject() != GetObject()) return modelEntity;
    auto* pooled = GetObject()->GetComponent<RecyclableEntity>();
    RecycleBin* bin = pooled ? Recycler::RecycleBinForRecyclableObject(pooled) : nullptr;
    Recyclable* prefab = bin ? bin->prefab.Get() : nullptr;
    if (!prefab || prefab == pooled) return modelEntity;
    Entity* fromTemplate = prefab->GetObject()->GetComponent<Entity>();
    return fromTemplate ? fromTemplate : modelEntity;
}

void EntityVariant::ApplyModel(const VariantModel* model, bool spawn) {
    Entity* self = Owner();
    if (!model || !self) return;
    // Kept by value, as the model points into a list that may change or be replaced later.
    currentModel = *model;
    currentVariant = _currentVariant = model->variant;
    Entity* source = GetInstance(ModelTemplate(model->entity.Get()));
    if (!source) return;
    // Set up, never woken: the copy reads its authored values and the parts it found.
    source->Init();
    self->CopyFrom(*source, false);
    if (Body* mine = self->body())
        if (Body* theirs = source->body()) mine->CopyFrom(*theirs);
    // The controller is set only when the template has one and it differs, so an animator already
    // using it is left undisturbed.
    auto* theirAnimator = source->GetObject()->GetComponent<engine::Animator>();
    if (engine::Animator* myAnimator = self->animator(); myAnimator && theirAnimator && theirAnimator->controller.value &&
                                                          myAnimator->controller.value != theirAnimator->controller.value)
        myAnimator->SetController(theirAnimator->controller.value);
    if (auto* myPlanner = self->GetComponent<EntityPlanner>())
        if (auto* theirPlanner = source->GetComponent<EntityPlanner>()) myPlanner->ImportActionsAndGoalsFrom(*theirPlanner);
    // After the copies, so the reset starts from the variant's values, and before Spawn, so the
    // entity spawns already reset.
    self->Reset();
    if (spawn) self->Spawn();
    // Raised last: listeners see the entity reset and, when asked for, spawned.
    onVariantChanged.Invoke(this, source);
}

}  // namespace morvex
