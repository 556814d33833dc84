#pragma once
// LightBeamSpell: the action of a LightBeamSkill's performance. It takes the
// skill's first template (the pooled beam object) from the pool at the
// caster, makes the caster the beam's sender, emitter and heading source,
// and gives the beam back to the pool when it is removed or the action ends.
// Start does nothing: the skill starts the beam at once or on the caster's
// animation event. Main thread only.

#include "engine/core/Ref.h"
#include "game/actors/Spell.h"

namespace morvex {

class LightBeam;
class LightBeamModel;
class LightBeamSkill;

class LightBeamSpell : public Spell {
public:
    engine::Ref<LightBeam> lightBeam;  // while the beam object exists

    void Start() override {}
    void InitSpawnedObject(engine::Object* object) override;
    void OnObjectDespawned(Recyclable* recyclable) override;
    void End(bool sendEndAction) override;

    // Spawns the beam when there is none; ends the action when the pool gives nothing.
    virtual void GenerateLightBeam();
    // onLightbeamRemoved, then back to the pool.
    virtual void RemoveLightBeam();

    void StartBeam() { GenerateLightBeam(); }
    void StopBeam() { RemoveLightBeam(); }
    // The caster's "Super" follows the model's twoHanded; the beam's impact
    // forgets whom it hit and its mesh changes to the model.
    void ApplyBeamModel(LightBeamModel* model);
    void ApplyLerpModel(const LightBeamModel& a, const LightBeamModel& b, float t, bool useTransition);

private:
    LightBeamSkill* BeamSkill() const;
    Entity* Caster() const;
};

}  // namespace morvex
