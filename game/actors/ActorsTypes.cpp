#include "game/actors/ActorsTypes.h"

#include "engine/core/Fields.h"
#include "game/actors/Body.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityTimeScale.h"
#include "game/actors/GaugeManager.h"
#include "game/actors/HealthManager.h"
#include "game/actors/Impact.h"
#include "game/actors/Orb.h"

namespace morvex {

void RegisterActorsTypes() {
    engine::RegisterType<Body>("Body");
    engine::RegisterType<CasterBody>("CasterBody");
    engine::RegisterType<Entity>("Entity");
    engine::RegisterType<EntityTimeScale>("EntityTimeScale");
    engine::RegisterType<GaugeManager>("GaugeManager");
    engine::RegisterType<HealthManager>("HealthManager");
    engine::RegisterType<Impact>("Impact");
    engine::RegisterType<Orb>("Orb");
}

}  // namespace morvex
