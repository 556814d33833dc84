// Variants of a pooled entity, the catalogue that publishes them and the
// spawn records that name them.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "game/actors/EntitySpawn.h"
#include "game/actors/EntityVariant.h"
#include "game/actors/EntityVariantsList.h"
#include "game/actors/HitBox.h"
#include "game/ai/EntityPlanner.h"
#include "game/ai/PlannerGoal.h"
#include "game/core/RecyclableEntity.h"
#include "tests/game/actors/EntityWorld.h"
#include "tests/support/TemplateRead.h"

namespace morvex::test {
namespace {

using Variant = EntityVariant::Variant;

// A pooled monster with two variants, each an inactive template entity of
// its own speed and colour.
struct VariantWorld : EntityWorld {
    // These members are initialised in the order written. The monster's models point at both
    // templates and the last line reads a component of the monster, so the order has to stay.
    Entity* normal = Template("CreeperTemplate", "Creeper", 1.5f, {0.4f, 0.1f, 0.5f, 1});
    Entity* swarmer = Template("SwarmerTemplate", "Swarmer", 3.2f, {0.1f, 0.6f, 0.2f, 1});
    Entity* monster = Monster("Monster", {{"Creeper", 1100100, Variant::Normal, normal}, {"Swarmer", 1100101, Variant::Variant1, swarmer}});
    EntityVariant* variants = monster->GetObject()->GetComponent<EntityVariant>();

    Entity* Template(const std::string& name, const std::string& codeName, float speed, engine::Color color) {
        Entity* e = Make(name, false);
        e->codeName = codeName;
        e->GetObject()->GetComponent<NavMover>()->baseSpeed = speed;
        e->mainColor = color;
        e->idColor = color;
        // Both templates carry "Enemy", and each its own codeName as well. A search by tag can
        // thus hit several models or exactly one.
        e->tags = {"Enemy", codeName};
        return e;
    }
    struct Model {
        const char* name;
        int id;
        Variant variant;
        Entity* entity;
    };
    // The components and models go on while the object is inactive, and it is switched on only at
    // the end, so the set-up finds the models in place. The key marks the pooled template the
    // entity comes from; copies made with the same key count as the same template.
    Entity* Monster(const std::string& name, const std::vector<Model>& models, int key = 700) {
        Entity* e = Make(name, false);
        e->GetObject()->AddComponent<RecyclableEntity>()->prefabInstanceId = key;
        auto* v = e->GetObject()->AddComponent<EntityVariant>();
        v->entity = e;
        for (const Model& m : models) {
            EntityVariant::VariantModel model;
            model.name = m.name;
            model.id = m.id;
            model.variant = m.variant;
            model.entity = m.entity;
            v->models.push_back(model);
        }
        e->GetObject()->SetActive(true);
        return e;
    }
    Entity* Pooled(const std::string& name, int key) {
        Entity* e = Make(name);
        e->GetObject()->AddComponent<RecyclableEntity>()->prefabInstanceId = key;
        return e;
    }
    // Enabling the object is what publishes the entities, so the list is filled while it is still
    // inactive.
    EntityVariantsList* Catalogue(const std::vector<Entity*>& list) {
        engine::Object* o = world.CreateObject("Catalogue");
        o->SetActive(false);
        auto* c = o->AddComponent<EntityVariantsList>();
        for (Entity* e : list) c->_entities.push_back(e);
        o->SetActive(true);
        return c;
    }
};

TEST(EntityVariant, AMissingVariantFallsBackToTheFirstModel) {
    VariantWorld w;
    // Starting from Variant1 makes the fallback visible: the entity has to change back to the
    // first model, not merely stay there.
    w.variants->ApplyVariant(Variant::Variant1, true);
    ASSERT_EQ(w.variants->currentVariant, Variant::Variant1);
    EXPECT_EQ(w.monster->codeName, "Swarmer");

    w.variants->ApplyVariant(Variant::Variant3, true);
    // The variant recorded is that of the model found, not the one asked for.
    EXPECT_EQ(w.variants->currentVariant, Variant::Normal) << "only Normal and Variant1 are modelled";
    EXPECT_EQ(w.variants->CurrentVariant(), Variant::Normal);
    ASSERT_TRUE(w.variants->currentModel);
    EXPECT_EQ(w.variants->currentModel->id, 1100100);
    EXPECT_EQ(w.monster->codeName, "Creeper");
    EXPECT_FLOAT_EQ(w.monster->mover->baseSpeed, 1.5f);
    EXPECT_EQ(w.variants->GetModel(Variant::Variant4), &w.variants->models.front());
    EXPECT_EQ(w.variants->GetModel(Variant::Variant1), &w.variants->models.back());
}

TEST(EntityVariant, OneHiddenInstancePerTemplateResetAndSpawnedAtEachApply) {
    VariantWorld w;
    int resets = 0, spawns = 0, changes = 0;
    Entity* copied = nullptr;
    w.monster->onReset.Add(nullptr, "t", [&](Entity*) { ++resets; });
    w.monster->onSpawnEvent.Add(nullptr, "t", [&](Entity*) { ++spawns; });
    w.variants->onVariantChanged.Add(nullptr, "t", [&](EntityVariant* v, Entity* source) {
        // Adds 1 only when the event comes from this component, so the count also checks the first
        // argument.
        changes += v == w.variants;
        copied = source;
    });

    w.variants->ApplyVariant(Variant::Variant1, true);
    Entity* instance = EntityVariant::GetInstance(w.swarmer);
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(instance, w.swarmer) << "a copy of the template, not the template";
    EXPECT_EQ(copied, instance) << "the change event names the instance copied";
    // Applying the variant that is already current is not skipped: the entity is reset and spawned
    // again, which brings both counts to 2. Only the hidden instance is reused.
    w.variants->ApplyVariant(Variant::Variant1, true);
    EXPECT_EQ(EntityVariant::GetInstance(w.swarmer), instance) << "the same instance the second time";
    EXPECT_EQ(EntityVariant::instances.size(), 1u);
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(spawns, 2);
    EXPECT_EQ(changes, 2);
    // The second argument decides about the spawn alone. The reset happens either way, hence 3
    // resets and 2 spawns. The other template gets an instance of its own, the second in the
    // table.
    w.variants->ApplyVariant(Variant::Normal, false);
    EXPECT_EQ(resets, 3);
    EXPECT_EQ(spawns, 2) << "not spawned when not asked";
    EXPECT_EQ(EntityVariant::instances.size(), 2u);

    engine::Object* container = instance->GetObject()->Parent();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->name, EntityVariant::kContainerName);
    EXPECT_FALSE(container->ActiveSelf());
    EXPECT_EQ(container->GetScene(), &w.world.PersistentScene()) << "kept across scene loads";
    for (const auto& component : instance->GetObject()->Components())
        EXPECT_FALSE(component->HasWoken()) << "nothing of the hidden instance runs";

    // Refreshing drops the template's entry, so the table goes from 2 to 1, and the next
    // GetInstance makes a new copy and brings it back to 2.
    EntityVariant::RefreshInstance(w.swarmer);
    EXPECT_EQ(EntityVariant::instances.size(), 1u);
    Entity* fresh = EntityVariant::GetInstance(w.swarmer);
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(EntityVariant::instances.size(), 2u);
    EXPECT_EQ(EntityVariant::GetInstance(nullptr), nullptr);
}

TEST(EntityVariant, TheVariantsTemplateIsCopiedOntoTheEntity) {
    VariantWorld w;
    // Set before the first apply, because the hidden instance is copied from the template then and
    // kept. A later change would reach the entity only after RefreshInstance.
    w.swarmer->GetObject()->GetComponent<HealthManager>()->baseMax = 3;
    w.variants->ApplyVariant(Variant::Variant1, true);
    EXPECT_EQ(w.monster->codeName, "Swarmer");
    EXPECT_FLOAT_EQ(w.monster->mover->baseSpeed, 3.2f);
    EXPECT_EQ(w.monster->mainColor, w.swarmer->mainColor);
    EXPECT_EQ(w.monster->idColor, (engine::Color{0, 0, 0, 1})) << "the id colour stays the entity's";
    EXPECT_TRUE(w.monster->HasTag("Swarmer"));
    EXPECT_EQ(w.monster->GetGauge("Health")->baseMax, 3) << "gauges of the same type";
    EXPECT_EQ(w.monster->variant.Get(), w.variants) << "the entity knows its variants from its set-up";
}

TEST(EntityVariant, TheVariantTakesTheTemplatesPlannerListsAndHitBoxScale) {
    VariantWorld w;
    auto* mine = w.monster->GetObject()->AddComponent<EntityPlanner>();
    // The planner and the hit box below are added to the template before the first apply, so that
    // the instance copied from it has them.
    auto* theirs = w.swarmer->GetObject()->AddComponent<EntityPlanner>();
    ASSERT_NE(theirs, nullptr);
    for (Entity* e : {w.monster, w.swarmer}) {
        engine::Object* box = w.world.CreateChild(*e->GetObject(), "HitBox");
        e->hitbox = box->AddComponent<HitBox>();
    }
    w.swarmer->hitbox->GetTransform().SetLocalScale({2, 3, 1});

    w.variants->ApplyVariant(Variant::Variant1, true);
    // The lists are shared with the hidden instance's planner, not with that of the template
    // itself, so the comparison goes through GetInstance.
    EntityPlanner* source = EntityVariant::GetInstance(w.swarmer)->GetComponent<EntityPlanner>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(mine->goals, source->goals) << "the very lists, not copies";
    EXPECT_EQ(mine->actions, source->actions);
    // Pushed into the instance's list and then counted through the variant's planner: a shared
    // list shows 1, a copy would still show 0.
    source->goals->push_back(source->GetObject()->AddComponent<PlannerGoal>());
    EXPECT_EQ(mine->goals->size(), 1u) << "what the template's planner gains, the variant's sees";
    EXPECT_EQ(w.monster->hitbox->GetTransform().LocalScale(), (engine::Vector3{2, 3, 1}));
}

TEST(EntityVariant, ModelsNameColourAndNewIds) {
    EntityWorld w;
    EntityVariant::VariantModel m;
    EXPECT_EQ(m.color(), (engine::Color{1, 0, 1, 1})) << "magenta without a model entity";
    EXPECT_EQ(m.GetName(), "");
    Entity* e = w.Make("Jumper", false);
    e->idColor = {0.2f, 0.3f, 0.4f, 1};
    // The entity gives the name and the colour as long as the model has none of its own; a name
    // set on the model wins.
    m.entity = e;
    EXPECT_EQ(m.GetName(), "Jumper");
    EXPECT_EQ(m.color(), e->idColor);
    m.name = "OverJumper";
    EXPECT_EQ(m.GetName(), "OverJumper");

    // A model without an id draws a random one when saved. Fixed seeds make the run repeatable,
    // and 200 of them sample the range from 100000 up to, but not including, 9999999.
    for (uint64_t seed = 0; seed < 200; ++seed) {
        engine::Random::Global().Seed(seed);
        EntityVariant::VariantModel fresh;
        fresh.OnBeforeSerialize();
        ASSERT_GE(fresh.id, 100000) << seed;
        ASSERT_LT(fresh.id, 9999999) << seed;
    }
    m.id = 42;
    m.OnBeforeSerialize();
    EXPECT_EQ(m.id, 42) << "a set id is kept";

    // Saving the component also names every model's owner.
    auto* v = e->GetObject()->AddComponent<EntityVariant>();
    v->models = {m, EntityVariant::VariantModel{}};
    v->OnBeforeSerialize();
    EXPECT_EQ(v->models[0].prefab.Get(), e) << "the entity of its own object when none is authored";
    EXPECT_EQ(v->models[1].prefab.Get(), e);
    EXPECT_NE(v->models[1].id, 0);
}

// ---------------------------------------------------------------------------
// the catalogue

TEST(EntityVariantsList, PublishesTheModelsForLookups) {
    VariantWorld w;
    Entity* hero = w.Make("Dudoz", false, "Player");  // no variants
    EXPECT_TRUE(EntityVariantsList::list().empty()) << "empty until a catalogue is enabled";
    EXPECT_EQ(EntityVariantsList::GetVariantModel(1100100), nullptr);
    w.Catalogue({w.monster, hero});

    EXPECT_TRUE(EntityVariantsList::listIsLoaded);
    ASSERT_EQ(EntityVariantsList::Entities().size(), 2u);
    // The entity without variants still has its entry in this list, so it matches Entities in
    // length. It adds nothing to the popup names and ids below.
    ASSERT_EQ(EntityVariantsList::list().size(), 2u);
    EXPECT_EQ(&EntityVariantsList::GetEntityVariantsFromResourcesFolder(), &EntityVariantsList::list());
    EXPECT_EQ(&EntityVariantsList::GetEntitiesFromResourcesFolder(), &EntityVariantsList::Entities());

    const auto* byId = EntityVariantsList::GetVariantModel(1100101);
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId->entity.Get(), w.swarmer);
    EXPECT_EQ(EntityVariantsList::GetVariantModel(1234), nullptr);
    // Both overloads share one name: an int looks up by id, a string_view by a tag of the model's
    // entity.
    const auto* byTag = EntityVariantsList::GetVariantModel(std::string_view("Swarmer"));
    ASSERT_NE(byTag, nullptr);
    EXPECT_EQ(byTag->id, 1100101);
    EXPECT_EQ(EntityVariantsList::GetVariantModel(std::string_view("Enemy"))->id, 1100100) << "the first model with the tag";
    EXPECT_EQ(EntityVariantsList::GetVariantModel(std::string_view("Bonus")), nullptr);

    struct Case {
        const char* name;
        Entity* expected;
    };
    const Case byName[] = {
        {"SwarmerTemplate", w.swarmer},  // a model entity's object name
        {"Creeper", w.normal},           // its codeName
        {"Dudoz", hero},                 // a catalogue entity without models
        {"Monster", w.monster},          // the catalogue's own template
        {"Nobody", nullptr},
    };
    for (const Case& c : byName) EXPECT_EQ(EntityVariantsList::GetEntityByName(c.name), c.expected) << c.name;

    EXPECT_EQ(EntityVariantsList::GetPopupNames(), (std::vector<std::string>{"Monster/Creeper", "Monster/Swarmer"}));
    EXPECT_EQ(EntityVariantsList::GetPopupIDs(), (std::vector<int>{1100100, 1100101}));
    // The rename and the second catalogue come last because the lists are static and stay changed
    // for whatever follows.
    w.variants->models[1].name = "Renamed";
    w.Catalogue({w.monster});
    EXPECT_EQ(EntityVariantsList::GetPopupNames()[1], "Monster/Swarmer") << "the labels are built once";
}

TEST(EntityVariantsList, AMissingEntryPublishesNoModel) {
    VariantWorld w;
    Entity* gone = w.Make("Gone", false);
    EntityVariantsList* catalogue = w.Catalogue({w.monster, gone});
    ASSERT_EQ(EntityVariantsList::list().size(), 2u);

    // Built by hand instead of through Catalogue, because the entity has to be destroyed after the
    // list is filled and before the object is enabled.
    engine::Object* o = w.world.CreateObject("Broken");
    o->SetActive(false);
    auto* broken = o->AddComponent<EntityVariantsList>();
    broken->_entities = {w.monster, gone};
    w.world.DestroyImmediate(gone->GetObject());
    o->SetActive(true);
    EXPECT_TRUE(w.sw.w.log.Contains(engine::LogLevel::Error, "a template of the entity catalogue is missing"));
    // One missing entry empties the whole published list. Even the intact monster's models can no
    // longer be found by id, tag or name, although an earlier catalogue had published them.
    EXPECT_TRUE(EntityVariantsList::list().empty());
    EXPECT_FALSE(broken->variantsAreLoaded);
    EXPECT_EQ(EntityVariantsList::GetVariantModel(1100100), nullptr);
    EXPECT_EQ(EntityVariantsList::GetVariantModel(std::string_view("Swarmer")), nullptr);
    EXPECT_EQ(EntityVariantsList::GetEntityByName("SwarmerTemplate"), nullptr);
    EXPECT_EQ(catalogue->GetList().size(), 2u) << "a catalogue built before keeps its list";
}

TEST(EntityVariantsList, TwoModelsOfOneIdAreReported) {
    VariantWorld w;
    // The second monster has its own key, 701, so only the model id clashes. The catalogue's order
    // decides which model a lookup returns.
    Entity* other = w.Monster("Other", {{"Copy", 1100101, Variant::Normal, w.normal}}, 701);
    w.Catalogue({w.monster, other});
    EXPECT_TRUE(w.sw.w.log.Contains(engine::LogLevel::Error, "two variant models have the id 1100101"));
    EXPECT_EQ(EntityVariantsList::GetVariantModel(1100101)->entity.Get(), w.swarmer) << "the first one is found";
}

TEST(EntityVariant, AnEmptyListOfModelsIsRefused) {
    VariantWorld w;
    // Puts the given models into a template that otherwise stays the same, so the two readings
    // differ in nothing else. Reference 3 is the template's own Entity and 10 its centre child.
    auto read = [&](const char* models) {
        nlohmann::json j = nlohmann::json::parse(std::string(R"({"id": 1, "name": "Creeper", "components": [
            {"id": 2, "type": "NavMover"},
            {"id": 3, "type": "Entity", "fields": {"centerPoint": {"ref": 10}}},
            {"id": 4, "type": "EntityVariant", "fields": {"entity": {"ref": 3}, "models": )") + models + R"(}}],
          "children": [{"id": 10, "name": "Center"}]})");
        const engine::test::TemplateRead got = engine::test::ReadTemplate(w.world, j, "templates/entities/monsters/Creeper.json");
        return std::make_pair(got.ok, got.errors);
    };
    // The first value is the reader's ok flag, so false is the refusal. The same template with a
    // single model is accepted below.
    auto [refused, errors] = read("[]");
    EXPECT_FALSE(refused);
    EXPECT_NE(errors.find("EntityVariant.models: an entity variant needs at least one model"), std::string::npos) << errors;
    EXPECT_TRUE(read(R"([{"id": 5, "variant": "Normal", "entity": {"ref": 3}}])").first);
}

// ---------------------------------------------------------------------------
// spawn records

TEST(EntitySpawn, BuiltFromAnEntityOrATemplate) {
    VariantWorld w;
    // Built from an entity, the record has its model at once. Built from the pooled component, it
    // stays empty until GetEntity is called, which also stores the entity it found. Durations and
    // angles not given are -1.
    EntitySpawn full(w.monster, Variant::Variant1, 2, 90, 1.5f);
    EXPECT_EQ(full.entityPrefab.Get(), w.monster->GetObject()->GetComponent<RecyclableEntity>());
    EXPECT_EQ(full.model.Get(), w.swarmer);
    EXPECT_EQ(full.variant, Variant::Variant1);
    EXPECT_FLOAT_EQ(full.spawnDuration, 2);
    EXPECT_FLOAT_EQ(full.startAngle, 90);
    EXPECT_FLOAT_EQ(full.startRadius, 1.5f);
    EXPECT_EQ(full.reference, "Spawn");

    EntitySpawn fromTemplate(w.monster->GetObject()->GetComponent<RecyclableEntity>(), Variant::Variant3);
    EXPECT_EQ(fromTemplate.model.Get(), nullptr) << "resolved lazily";
    EXPECT_FLOAT_EQ(fromTemplate.spawnDuration, -1);
    EXPECT_FLOAT_EQ(fromTemplate.startAngle, -1);
    EXPECT_EQ(fromTemplate.GetModel(), &w.variants->models.front()) << "Variant3 falls back to the first model";
    EXPECT_EQ(fromTemplate.GetEntity(), w.normal);
    EXPECT_EQ(fromTemplate.model.Get(), w.normal);

    Entity* plain = w.Pooled("Plain", 800);
    // Without an EntityVariant there are no models to choose from, so the template is kept and
    // both lookups answer null.
    EntitySpawn noVariants(plain, Variant::Normal, -1, -1, -1);
    EXPECT_NE(noVariants.entityPrefab.Get(), nullptr);
    EXPECT_EQ(noVariants.model.Get(), nullptr);
    EXPECT_EQ(noVariants.GetModel(), nullptr);
    EXPECT_EQ(noVariants.GetEntity(), nullptr);
    EntitySpawn none(nullptr, Variant::Normal, 1, 0, 0);
    EXPECT_EQ(none.entityPrefab.Get(), nullptr);
}

TEST(EntitySpawn, EqualsMatchesTemplateAndVariant) {
    VariantWorld w;
    auto* templ = w.monster->GetObject()->GetComponent<RecyclableEntity>();
    Entity* swarmer = w.Monster("SwarmerCopy", {{"Creeper", 1, Variant::Normal, w.normal}, {"Swarmer", 2, Variant::Variant1, w.swarmer}});
    // Written directly, not through ApplyVariant: Equals needs no more than the key and the
    // current variant, so nothing has to be copied onto the entity.
    swarmer->GetObject()->GetComponent<EntityVariant>()->currentVariant = Variant::Variant1;
    Entity* creeper = w.Monster("CreeperCopy", {{"Creeper", 1, Variant::Normal, w.normal}});
    Entity* plain = w.Pooled("PlainCopy", 700);  // the same key, no variants
    Entity* stranger = w.Pooled("Stranger", 999);
    Entity* unpooled = w.Make("Unpooled");
    struct Case {
        const char* name;
        RecyclableEntity* prefab;
        Variant variant;
        Entity* target;
        bool expected;
    };
    // A match needs the same key, here 700, and the same variant. An entity without an
    // EntityVariant counts as Normal, so it matches a Normal record and no Variant1 record. A
    // missing template, target or pooled component gives false, not a failure.
    const Case cases[] = {
        {"right template, right variant", templ, Variant::Variant1, swarmer, true},
        {"right template, other variant", templ, Variant::Normal, swarmer, false},
        {"a normal copy for Normal", templ, Variant::Normal, creeper, true},
        {"a normal copy for Variant1", templ, Variant::Variant1, creeper, false},
        {"no EntityVariant, Normal", templ, Variant::Normal, plain, true},
        {"no EntityVariant, Variant1", templ, Variant::Variant1, plain, false},
        {"another template", templ, Variant::Normal, stranger, false},
        {"no pooled-object component", templ, Variant::Normal, unpooled, false},
        {"no template", nullptr, Variant::Normal, plain, false},
        {"no target", templ, Variant::Normal, nullptr, false},
    };
    for (const Case& c : cases) EXPECT_EQ(EntitySpawn(c.prefab, c.variant).Equals(c.target), c.expected) << c.name;
}

}  // namespace
}  // namespace morvex::test
