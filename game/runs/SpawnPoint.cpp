#include "game/runs/SpawnPoint.h"

#include "engine/core/Fields.h"

template <>
struct engine::EnumNames<morvex::SpawnPoint::Type> {
    static constexpr engine::EnumName<morvex::SpawnPoint::Type> values[] = {
        {"Far", morvex::SpawnPoint::Type::Far},           {"Middle", morvex::SpawnPoint::Type::Middle},
        {"Near", morvex::SpawnPoint::Type::Near},         {"Rotating", morvex::SpawnPoint::Type::Rotating},
        {"Any", morvex::SpawnPoint::Type::Any},           {"Special", morvex::SpawnPoint::Type::Special}};
};
template <>
struct engine::EnumNames<morvex::SpawnPoint::Side> {
    static constexpr engine::EnumName<morvex::SpawnPoint::Side> values[] = {
        {"Any", morvex::SpawnPoint::Side::Any}, {"Left", morvex::SpawnPoint::Side::Left}, {"Right", morvex::SpawnPoint::Side::Right}};
};

namespace morvex {

void SpawnPoint::Describe(engine::TypeBuilder<SpawnPoint>& t) {
    t.Field("type", &SpawnPoint::type);
    t.Field("side", &SpawnPoint::side);
}

}  // namespace morvex
