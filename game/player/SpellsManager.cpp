#include "game/player/SpellsManager.h"

#include "engine/core/Fields.h"
#include "game/base/Recyclable.h"

namespace morvex {

void SpellsManager::Describe(engine::TypeBuilder<SpellsManager>& t) { t.Field("spellOrb", &SpellsManager::spellOrb); }

}  // namespace morvex
