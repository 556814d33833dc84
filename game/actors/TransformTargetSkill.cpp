/*
 * Turns chosen entities into another variant by way of flying orbs. The skill fills targets, then
 * on the animation's resource event creates one spell per entry. Each spell takes its own target
 * out of that shared list when it starts and launches an orb, whose arrival callback applies the
 * variant and adds the copies. Time passes between choice, launch and landing, so the Refs are
 * resolved anew at each stage.
 */
#include "game/actors/TransformTargetSkill.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/actors/Entity.h"
#include "game/actors/Orb.h"
#include "game/ai/NavMover.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/core/RecyclableEntity.h"
#include "game/runs/SpawnManager.h"

namespace morvex {

namespace {

constexpr float kTargetRadius = 10;
constexpr float kAddedSpawnRadius = 0.2f;

engine::Vector3 CentreOf(Entity* e) {
    engine::Object* centre = e ? e->CenterPoint() : nullptr;
    // Falls back from the centre point to the entity's own position, and to the world origin for a
    // null entity, so callers need no check of their own.
    return centre ? centre->GetTransform().Position() : (e ? e->GetTransform().Position() : engine::Vector3{0, 0, 0});
}

EntityVariant* VariantOf(Entity* e) {
    if (!e) return nullptr;
    if (EntityVariant* v = e->variant.Get()) return v;
    return e->GetComponent<EntityVariant>();
}

// The pool's template of a pooled entity (the entity's own when it is one).
RecyclableEntity* TemplateOf(Entity* e) {
    auto* pooled = e->GetComponent<RecyclableEntity>();
    RecycleBin* bin = pooled ? Recycler::RecycleBinForRecyclableObject(pooled) : nullptr;
    auto* prefab = bin ? dynamic_cast<RecyclableEntity*>(bin->prefab.Get()) : nullptr;
    // Without a bin, or with a bin whose prefab is of another type, the entity's own component
    // stands in; the result is null only for an entity that has no RecyclableEntity.
    return prefab ? prefab : pooled;
}

}  // namespace

void TransformTargetSkill::Describe(engine::TypeBuilder<TransformTargetSkill>& t) {
    t.Base<RangedAttackSkill>();
    t.Field("targetTags", &TransformTargetSkill::targetTags);
    t.Field("targetVariant", &TransformTargetSkill::targetVariant);
    t.Field("orbMainColor", &TransformTargetSkill::orbMainColor);
    t.Field("orbSecondaryColor", &TransformTargetSkill::orbSecondaryColor);
    t.Field("maxTargets", &TransformTargetSkill::maxTargets);
    t.Field("addedSpawnsCount", &TransformTargetSkill::addedSpawnsCount);
    t.Field("animationTrigger", &TransformTargetSkill::animationTrigger);
}

void TransformTargetSkill::StartProcess() {
    // This first choice only decides whether the animation is worth playing. The list is built
    // afresh when the resource event comes, so the entities hit may differ from the ones found
    // here.
    SelectTargets();
    if (targets.empty()) {
        End(true);
        return;
    }
    if (Entity* e = entity.Get()) e->Animate(animationTrigger);
}

void TransformTargetSkill::SelectTargets() {
    targets.clear();
    Entity* e = entity.Get();
    if (!e) return;
    std::vector<Entity*> chosen;
    for (int i = 2; i <= maxTargets; ++i) {
        Entity* found = e->FindRandomTargetWithTag(targetTags, &chosen, kTargetRadius);
        // One failed draw ends the choice, so the list may be shorter than maxTargets allows, or
        // empty.
        if (!found) break;
        chosen.push_back(found);
        // chosen holds bare pointers for the length of this call only. targets outlives it, so it
        // keeps Refs that can be checked when a spell takes them.
        targets.emplace_back(found);
    }
    e->SetTarget(nullptr);
}

void TransformTargetSkill::OnAnimationEvent(Entity* source, std::string eventName) {
    if (!isPerforming()) return;
    RangedAttackSkill::OnAnimationEvent(source, eventName);
    // The state is tested again because the base handler has run in between and may have ended the
    // skill; no spells are made then.
    if (isPerforming() && eventName == "UseResourcesEvent") {
        SelectTargets();
        GenerateVariantTransformSpells();
    }
}

engine::Vector3 TransformTargetSkill::EmitPosition() {
    Entity* e = entity.Get();
    engine::Object* emit = e ? e->emitPoint.Get() : nullptr;
    return emit ? emit->GetTransform().Position() : CentreOf(e);
}

void TransformTargetSkill::GenerateVariantTransformSpells() {
    // The count is fixed before the loop because spells remove entries from targets as they start.
    // With three targets and spells starting at once, a live size would read 3, 2, 1 against i =
    // 0, 1, 2 and stop after two spells.
    const size_t count = targets.size();
    for (size_t i = 0; i < count; ++i) GenerateActionSkill<TransformTargetSpell>(EmitPosition());
}

EntityVariant* TransformTargetSkill::GetNextTarget() {
    if (targets.empty()) return nullptr;
    Entity* next = targets.front().Get();
    // The entry is removed before it is examined, so a target that is gone or has no variant costs
    // only the spell that drew it, and the next spell gets the next entry.
    targets.erase(targets.begin());
    return VariantOf(next);
}

void TransformTargetSkill::End(bool sendDoneEvent) {
    if (Entity* e = entity.Get()) e->Idle(false, true);
    RangedAttackSkill::End(sendDoneEvent);
}

void TransformTargetSkill::CopyFrom(Skill& source) {
    Skill::CopyFrom(source);
    auto* howl = dynamic_cast<TransformTargetSkill*>(&source);
    // A source of another skill type hands over only what the base copy takes. The targets list is
    // live state and is left out of the copy below.
    if (!howl) return;
    orbMainColor = howl->orbMainColor;
    orbSecondaryColor = howl->orbSecondaryColor;
    targetTags = howl->targetTags;
    targetVariant = howl->targetVariant;
    maxTargets = howl->maxTargets;
    addedSpawnsCount = howl->addedSpawnsCount;
    animationTrigger = howl->animationTrigger;
}

// ---------------------------------------------------------------------------
// spell

TransformTargetSkill* TransformTargetSpell::Howl() const { return static_cast<TransformTargetSkill*>(skill.Get()); }

void TransformTargetSpell::Start() {
    TransformTargetSkill* s = Howl();
    // The target is taken here, not at creation, so spells are matched to entries in the order
    // they start.
    target = s ? s->GetNextTarget() : nullptr;
    if (!target) {
        End(true);
        return;
    }
    GenerateTransformOrb();
}

void TransformTargetSpell::GenerateTransformOrb() {
    TransformTargetSkill* s = Howl();
    Entity* caster = s ? s->entity.Get() : nullptr;
    engine::Object* emit = caster ? caster->emitPoint.Get() : nullptr;
    if (!SpawnPrefab(0, emit ? emit->GetTransform().Position() : CentreOf(caster))) End(true);
}

void TransformTargetSpell::InitSpawnedObject(engine::Object* object) {
    Orb* orb = object->GetComponent<Orb>();
    TransformTargetSkill* s = Howl();
    EntityVariant* v = target.Get();
    Entity* to = v ? v->GetComponent<Entity>() : nullptr;
    if (!orb || !s || !to) {
        End(true);
        return;
    }
    orb->SetColors(s->orbMainColor, s->orbSecondaryColor, orb->orbColor, 1);
    orb->SetScale(1);
    // The flight holds the spell: the Howl may end before its orbs land.
    auto self = std::static_pointer_cast<TransformTargetSpell>(shared_from_this());
    // Each orb draws its own flight time, so orbs launched together land at slightly different
    // moments. The destination is the centre point object itself.
    orb->GetToTarget(
        to->CenterPoint(), [self](Orb* arrived) { self->OnTransformOrbReachTarget(arrived); },
        engine::Random::Global().Range(0.9f, 1.2f), {0, 0, 0}, 0);
}

void TransformTargetSpell::OnTransformOrbReachTarget(Orb*) {
    if (GameManager::StateIs(GameState::GameOver)) return;
    EntityVariant* v = target.Get();
    Entity* transformed = v ? v->GetComponent<Entity>() : nullptr;
    TransformTargetSkill* s = Howl();
    // Everything is looked up again on landing, since the target may have died or the skill may
    // have gone during the flight; the spell then ends without a change.
    if (transformed && s && !transformed->IsDead()) {
        transformed->Interrupt();
        v->ApplyVariant(s->targetVariant, true);
        // The variant is read back after ApplyVariant, so the copies match what the target has
        // really become, even if that differs from targetVariant.
        AddSpawnsBeside(transformed, v->currentVariant, s->addedSpawnsCount);
    }
    End(true);
}

void TransformTargetSpell::AddSpawnsBeside(Entity* transformed, EntityVariant::Variant variant, int count) {
    if (count <= 0 || !SpawnManager::HasInstance()) return;
    SpawnManager* registry = SpawnManager::Instance();
    RecyclableEntity* prefab = TemplateOf(transformed);
    NavMover* mover = transformed->mover.Get();
    engine::Random& random = engine::Random::Global();
    for (int i = 0; i < count; ++i) {
        // The offset lies in the x/y plane: a draw of (0.5, -0.5) puts the copy at (0.1, -0.1, 0)
        // from the original.
        const engine::Vector2 around = random.InsideUnitCircle() * kAddedSpawnRadius;
        Entity* copy = registry->SpawnEntity(prefab, transformed->GetTransform().Position() + engine::Vector3{around.x, around.y, 0},
                                             nullptr, false);
        // A failed spawn costs one copy only; the loop goes on with the rest.
        if (!copy) continue;
        if (NavMover* m = copy->mover.Get()) {
            // The copy joins the original's map, or none if the original has no mover. Map and
            // shift are set before the position in the map is calculated.
            m->SetMap(mover ? mover->Map() : nullptr);
            m->shift = random.Range(-1.f, 1.f);
            m->CalculatePositionInMap();
        }
        // The copy is spawned from the template, not cloned from the transformed entity, so it has
        // to be given the variant itself.
        if (EntityVariant* cv = VariantOf(copy)) cv->ApplyVariant(variant, true);
    }
}

}  // namespace morvex
