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
}

void SpellsManager::SimpleRepelShake() {
    CameraShake* shake = simpleRepelShake.Get();
    if (!shake) return;
    if (CameraManager* camera = CameraManager::Instance()) camera->Shake(shake);
}

}  // namespace morvex
