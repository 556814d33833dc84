/*
 * Pairs the light types with the names used for them as text, and lists which fields of a light
 * are exposed by name.
 */
#include "engine/render/Light.h"

#include "engine/core/Fields.h"

// A specialization must be declared before its first use, so this precedes Describe.
template <>
struct engine::EnumNames<engine::LightType> {
    static constexpr engine::EnumName<engine::LightType> values[] = {
        {"Point", engine::LightType::Point}, {"Directional", engine::LightType::Directional}, {"Spot", engine::LightType::Spot}};
};

namespace engine {

void Light::Describe(TypeBuilder<Light>& t) {
    t.Field("type", &Light::type);
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("range", &Light::range);
    t.Field("spotAngle", &Light::spotAngle);
}

}  // namespace engine
