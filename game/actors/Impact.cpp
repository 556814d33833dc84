#include "game/actors/Impact.h"

#include "engine/core/Fields.h"
#include "game/actors/Entity.h"

namespace morvex {

void Impact::Describe(engine::TypeBuilder<Impact>& t) {
    t.Field("enemiesTags", &Impact::enemiesTags);
    t.Field("damages", &Impact::damages);
    t.Field("areaDamage", &Impact::areaDamage);
    t.Field("friendlyfire", &Impact::friendlyfire);
}

}  // namespace morvex
