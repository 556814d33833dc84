/*
 * Hands the described gravity field to the 3D physics on every enable; an untouched field means
 * zero gravity.
 */
#include "game/core/SceneGravity.h"

#include "engine/core/Fields.h"
#include "engine/physics/Physics3D.h"

namespace morvex {

void SceneGravity::Describe(engine::TypeBuilder<SceneGravity>& t) { t.Field("gravity", &SceneGravity::gravity); }

void SceneGravity::OnEnable() { engine::Physics3D::SetGravity(gravity); }

}  // namespace morvex
