/*
 * Places a pooled score label at a target and fills in its text, colour and scale. Everything
 * happens in one call to Display, which picks the template, works out the position, spawns through
 * the Recycler and then writes the label.
 */
#include "game/ui/EventScore.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/render/TextMesh.h"
#include "game/base/Recyclable.h"
#include "game/base/Recycler.h"
#include "game/presentation/CameraManager.h"
#include "game/runs/ScoreManager.h"

namespace morvex {

void EventScore::Describe(engine::TypeBuilder<EventScore>& t) {
    t.Field("recyclable", &EventScore::recyclable);
    t.Field("label", &EventScore::label);
}

EventScore* EventScore::Display(engine::Object* target, const std::string& text, engine::Color color, float scale, engine::Vector2 offset,
                                bool world, EventScore* labelTemplate) {
    if (!labelTemplate && ScoreManager::HasInstance())
        if (ScoreManager* scores = ScoreManager::Instance()) labelTemplate = scores->eventScorePrefab.Get();
    Recyclable* pooled = labelTemplate ? labelTemplate->recyclable.Get() : nullptr;
    if (!target || !pooled) return nullptr;
    engine::Vector3 at = target->GetTransform().Position();
    // The offset is added after this conversion, so it is measured in GUI space even for a world
    // target.
    if (world && CameraManager::HasInstance())
        if (CameraManager* cameras = CameraManager::Instance()) at = cameras->ConvertWorldToGUIPosition(at);
    EventScore* shown = Recycler::Spawn<EventScore>(pooled, at + engine::Vector3{offset.x, offset.y, 0});
    if (!shown) return nullptr;
    // Scale, text and colour are written on each display, because a pooled label may still carry
    // those of its last use.
    shown->GetTransform().SetLocalScale({scale, scale, scale});
    if (engine::TextMesh* mesh = shown->label.Get()) {
        mesh->text = text;
        mesh->color = color;
        mesh->Commit();
    }
    return shown;
}

}  // namespace morvex
