#pragma once
// PlainSprite: gives the SpriteRenderer on its object a plain white square
// (one unit at scale 1) to tint and scale: panels, bars, the splash
// background. Sprites do not load from content yet; this stands in for an
// authored one. `pivot` is the point of the square at the object's position
// ((0, 0.5) makes a bar that grows to the right).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Type.h"

namespace morvex {

class PlainSprite : public engine::Component {
public:
    engine::Vector2 pivot{0.5f, 0.5f};

    static void Describe(engine::TypeBuilder<PlainSprite>& t);

protected:
    void OnWake() override;
};

}  // namespace morvex
