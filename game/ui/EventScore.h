#pragma once
// EventScore: a pooled floating score label ("+120") shown at a target. It
// stays where it was placed; its template returns it to the pool when its
// display ends (the authored timed despawn of its Recyclable).
//
// Display spawns one from the template given, else from the score manager's
// eventScorePrefab; a world target is placed where the GUI camera shows it
// (CameraManager), any other target is taken as a GUI object. Nothing
// without a target or a template.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace engine {
class Object;
class TextMesh;
}  // namespace engine

namespace morvex {

class Recyclable;

class EventScore : public engine::Component {
public:
    // authored ---------------------------------------------------------------
    engine::Ref<Recyclable> recyclable;  // its own
    engine::Ref<engine::TextMesh> label;

    // The label shown, or none.
    static EventScore* Display(engine::Object* target, const std::string& text, engine::Color color, float scale, engine::Vector2 offset,
                               bool world, EventScore* labelTemplate = nullptr);

    static void Describe(engine::TypeBuilder<EventScore>& t);
};

}  // namespace morvex
