#pragma once
// SpellsManager: the scene singleton of the player's spells. So far the
// template of the drain orb, which carries drained health back to the
// attacker (Entity's damage pass), and the camera shakes of the repels that
// other attacks borrow (bomb blasts, grab answers); the spells come with the
// player's powers.

#include "engine/core/Ref.h"
#include "game/base/Singleton.h"

namespace morvex {

class CameraShake;
class Recyclable;

class SpellsManager : public Singleton<SpellsManager> {
public:
    engine::Ref<Recyclable> spellOrb;  // pooled; its object has an Orb
    engine::Ref<CameraShake> perfectRepelShake;
    engine::Ref<CameraShake> simpleRepelShake;

    // Plays simpleRepelShake; nothing without one.
    void SimpleRepelShake();

    static void Describe(engine::TypeBuilder<SpellsManager>& t);
};

}  // namespace morvex
