/*
 * Carries the pooled beam object through one action: spawn it at the caster, tie it to the caster,
 * pass model changes to its mesh and return it. lightBeam is the single record of whether a beam
 * is out; generation, removal and despawn all work through it. The owning skill is looked up on
 * each use and may be absent, in which case the angle is 0 and no events are raised.
 */
#include "game/player/LightBeamSpell.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/base/Recyclable.h"
#include "game/base/Recycler.h"
#include "game/player/LightBeam.h"
#include "game/player/LightBeamMesh.h"
#include "game/player/LightBeamModel.h"
#include "game/player/LightBeamSkill.h"

namespace morvex {

LightBeamSkill* LightBeamSpell::BeamSkill() const { return dynamic_cast<LightBeamSkill*>(skill.Get()); }

Entity* LightBeamSpell::Caster() const {
    Skill* s = skill.Get();
    return s ? s->entity.Get() : nullptr;
}

void LightBeamSpell::InitSpawnedObject(engine::Object* object) {
    InitSpawnedObjectImpact(object);
    LightBeam* beam = object ? object->GetComponent<LightBeam>() : nullptr;
    if (!beam) return;
    Entity* caster = Caster();
    beam->SetEntity(caster);
    // Written even without a caster, so a pooled beam does not keep the emit point of its previous
    // user.
    beam->emiterPoint = caster ? caster->emitPoint.Get() : nullptr;
}

void LightBeamSpell::GenerateLightBeam() {
    if (lightBeam) return;
    Entity* caster = Caster();
    engine::Object* spawned = SpawnPrefab(0, caster ? caster->GetTransform().Position() : targetPosition);
    LightBeam* beam = spawned ? spawned->GetComponent<LightBeam>() : nullptr;
    if (!beam) {
        // An object without a LightBeam component goes straight back to the pool, since nothing
        // would hold it once the action ends.
        if (spawned) Recycler::Despawn(spawned);
        End(true);
        return;
    }
    // Stored before the event is raised, so listeners already find the beam through the skill. The
    // angle and mesh position are set first too, so they see it aimed.
    lightBeam = beam;
    LightBeamSkill* s = BeamSkill();
    beam->SetAngle(s ? s->lightBeamAngle : 0, 1);
    if (LightBeamMesh* mesh = beam->mesh.Get()) beam->UpdateMeshPosition(mesh);
    if (s) s->onLightbeamGenerated.Invoke(beam);
}

void LightBeamSpell::RemoveLightBeam() {
    LightBeam* beam = lightBeam.Get();
    // Cleared before the event and the despawn, so a nested call to RemoveLightBeam finds nothing
    // and the beam is not despawned twice.
    lightBeam = nullptr;
    if (!beam) return;
    if (LightBeamSkill* s = BeamSkill()) s->onLightbeamRemoved.Invoke(beam);
    Recycler::Despawn(beam->GetObject());
}

void LightBeamSpell::OnObjectDespawned(Recyclable* recyclable) {
    // Only the despawn of the held beam's own object clears the reference; the base is told of
    // every one.
    if (recyclable && lightBeam && lightBeam->GetObject() == recyclable->GetObject()) lightBeam = nullptr;
    SkillAction::OnObjectDespawned(recyclable);
}

void LightBeamSpell::End(bool sendEndAction) {
    // No beam outlives its action in the caster's hands.
    RemoveLightBeam();
    SkillAction::End(sendEndAction);
}

void LightBeamSpell::ApplyBeamModel(LightBeamModel* model) {
    Entity* caster = Caster();
    // Set even when no beam is out, so the caster's pose fits the model before the beam appears.
    if (engine::Animator* a = caster ? caster->animator() : nullptr; a && model) a->SetBool("Super", model->twoHanded);
    LightBeam* beam = lightBeam.Get();
    LightBeamMesh* mesh = beam ? beam->mesh.Get() : nullptr;
    if (!mesh || !model) return;
    // The reset goes to the impact of the model the mesh holds so far, so it must come before
    // ApplyModel.
    if (LightBeamModel* current = mesh->currentModel.Get())
        if (Impact* impact = current->impact.Get()) impact->Reset();
    mesh->ApplyModel(model, true);
}

void LightBeamSpell::ApplyLerpModel(const LightBeamModel& a, const LightBeamModel& b, float t, bool useTransition) {
    LightBeam* beam = lightBeam.Get();
    LightBeamMesh* mesh = beam ? beam->mesh.Get() : nullptr;
    if (!mesh) return;
    mesh->ApplyLerpModel(a, b, t, useTransition);
    Entity* caster = Caster();
    // Read after the blend, from the model the mesh then holds, not from a or b.
    if (engine::Animator* anim = caster ? caster->animator() : nullptr; anim && mesh->currentModel)
        anim->SetBool("Super", mesh->currentModel->twoHanded);
}

}  // namespace morvex
