#include "game/player/SpellsManager.h"

#include "engine/core/Fields.h"
#include "game/base/Recyclable.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"

namespace morvex {

void SpellsManager::Describe(engine::TypeBuilder<SpellsManager>& t) {
    t.Field("spellOrb", &SpellsManager::spellOrb);
    t.Field("perfectRepelShake", &SpellsManager::perfectRepelShake);
    t.Field("simpleRepelShake", &SpellsManager::simpleRepelShake);
    t.Field("chainRewardShake", &SpellsManager::chainRewardShake);
    t.Field("sacrificeShake", &SpellsManager::sacrificeShake);
    t.Field("failShake", &SpellsManager::failShake);
    t.Field("lightbeamShake", &SpellsManager::lightbeamShake);
    t.Field("spellShake", &SpellsManager::spellShake);
    t.Field("perfectRepelSound", &SpellsManager::perfectRepelSound);
    t.Field("healSound", &SpellsManager::healSound);
    t.Field("sacrificeStart", &SpellsManager::sacrificeStart);
    t.Field("sacrificeLoop", &SpellsManager::sacrificeLoop);
    t.Field("blinkImpactClip", &SpellsManager::blinkImpactClip);
    t.Field("lightSacrificePrefab", &SpellsManager::lightSacrificePrefab);
}

void SpellsManager::SimpleRepelShake() {
    CameraShake* shake = simpleRepelShake.Get();
    if (!shake) return;
    if (CameraManager* camera = CameraManager::Instance()) camera->Shake(shake);
}

}  // namespace morvex
