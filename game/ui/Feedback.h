#pragma once
// Feedback: a pooled label shown over a target, with an optional subtitle and
// icon (a gauge's +N and -N, its "no more" message). The player roster
// spawns, scales and fills it (PlayerManager::DisplayFeedback); it stays where
// it was placed and does not follow its target.
//
// - A world target is placed at its position converted to the GUI camera's
//   space (CameraManager), so a label stands in front of the game; any other
//   target is taken as a GUI object.
// - Colours: (0, 0, 0, 0) means white; with a subtitle the label is white and
//   the subtitle takes the colour, without one the label takes it.
// - Its template returns it to the pool when its display ends (the authored
//   timed despawn of its Recyclable).

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace engine {
class Object;
class Sprite;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace morvex {

class Recyclable;

class Feedback : public engine::Component {
public:
    // authored ---------------------------------------------------------------
    engine::Ref<Recyclable> recyclable;  // its own
    engine::Ref<engine::TextMesh> label;
    engine::Ref<engine::TextMesh> subtitle;
    engine::Ref<engine::SpriteRenderer> icon;  // shown only with an icon

    // state ------------------------------------------------------------------
    engine::Ref<engine::Object> target;
    engine::Vector3 basePosition{0, 0, 0};  // the target's position in GUI space at placement
    bool world = true;
    float offsetY = 0;

    // Writes the texts, colours and icon, and places the label offsetY above
    // the target (nowhere without one). The caller has already scaled it.
    void Set(engine::Object* at, const std::string& labelText, float offset, const std::string& subtitleText, engine::Color color,
             std::shared_ptr<engine::Sprite> iconSprite, bool inWorld);

    static void Describe(engine::TypeBuilder<Feedback>& t);
};

}  // namespace morvex
