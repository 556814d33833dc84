#include "game/ai/NavPoint.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/ai/NavMap.h"
#include "game/ai/NavMover.h"

namespace morvex {

void NavPoint::Describe(engine::TypeBuilder<NavPoint>& t) {
    t.Field("cost", &NavPoint::cost);
    t.Field("allowedTags", &NavPoint::allowedTags);
    t.Field("map", &NavPoint::map);
}

engine::Vector3 NavPoint::Position(float shift) const {
    const engine::Transform& tr = GetObject()->GetTransform();
    float widthScale = map ? map->widthScale : 1.f;
    return tr.Position() + tr.Right() * (shift * widthScale * tr.LossyScale().x);
}

bool NavPoint::IsOccupied() const {
    NavMap* m = map.Get();
    if (!m) return false;
    for (const engine::Ref<NavMover>& ref : m->movers) {
        const NavMover* mover = ref.Get();
        if (mover && (mover->CurrentWaypoint() == this || mover->TargetWaypoint() == this)) return true;
    }
    return false;
}

}  // namespace morvex
