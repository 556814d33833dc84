#pragma once
// SpellsManager: the scene singleton of the player's spells. So far the
// template of the drain orb, which carries drained health back to the
// attacker (Entity's damage pass), the camera shakes the powers and other
// attacks share (repels, bomb blasts, grab answers, the light beam's start
// and stop) and the sounds of the spells' reactions; the reactions come
// with the player's powers.

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/base/Singleton.h"

namespace morvex {

class Audio;
class CameraShake;
class Entity;
class LightSacrifice;
class Recyclable;
class SacrificeUpgrade;

class SpellsManager : public Singleton<SpellsManager> {
public:
    engine::Ref<Recyclable> spellOrb;  // pooled; its object has an Orb
    engine::Ref<CameraShake> perfectRepelShake;
    engine::Ref<CameraShake> simpleRepelShake;
    engine::Ref<CameraShake> chainRewardShake;  // each wave start
    engine::Ref<CameraShake> sacrificeShake;
    engine::Ref<CameraShake> failShake;       // a skill refused
    engine::Ref<CameraShake> lightbeamShake;  // while a light beam is held
    engine::Ref<CameraShake> spellShake;      // a spell launched
    engine::Asset<engine::AudioClip> perfectRepelSound, healSound, sacrificeStart, sacrificeLoop, blinkImpactClip;

    // Plays simpleRepelShake; nothing without one.
    void SimpleRepelShake();

    // sacrifice effect (SpellsManagerSacrifice.cpp) ------------------------------
    engine::Ref<Recyclable> lightSacrificePrefab;  // pooled; its object has a LightSacrifice
    engine::Ref<LightSacrifice> lightSacrifice;    // the running sacrifice light, or none
    engine::Ref<engine::Object> stance;            // the running sacrifice stance, or none
    engine::Ref<Audio> sacrificeLoopAudio;         // the playing loop, or none
    // Start: sound, the body's glow in the item's glowColor, shake, the light
    // tinted in the item's colour, the stance, the loop. End: the light
    // fades out, the loop fades, the stance goes back, the glow goes off.
    void ActivateSacrificeEffect(SacrificeUpgrade* sacrifice, Entity* entity);
    void DeactivateSacrificeEffect(SacrificeUpgrade* sacrifice, Entity* entity);

    static void Describe(engine::TypeBuilder<SpellsManager>& t);
};

}  // namespace morvex
