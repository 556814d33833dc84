#include "game/actors/ActorsTypes.h"

#include "engine/core/Fields.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/actors/Orb.h"

namespace morvex {

void RegisterActorsTypes() {
    engine::RegisterType<Entity>("Entity");
    engine::RegisterType<Impact>("Impact");
    engine::RegisterType<Orb>("Orb");
}

}  // namespace morvex
