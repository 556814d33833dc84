/*
 * Registers the character's template, portrait and start build as named fields; `xpFormula` is not
 * among them.
 */
#include "game/player/Character.h"

#include "engine/core/Fields.h"
#include "game/actors/EntityBuild.h"
#include "game/core/RecyclableEntity.h"

namespace morvex {

void Character::Describe(engine::TypeBuilder<Character>& t) {
    t.Field("entity", &Character::entity);
    t.Field("defaultPortrait", &Character::defaultPortrait);
    t.Field("startBuild", &Character::startBuild);
}

}  // namespace morvex
