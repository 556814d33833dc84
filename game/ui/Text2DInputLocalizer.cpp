/*
 * Chooses a prompt by controller model and writes it, with its bracketed parts coloured, into a
 * text mesh. Enabling subscribes Refresh to controller and language changes and runs it once,
 * which catches up with changes that happened while the component was disabled; disabling drops
 * both subscriptions. Every refresh, whatever set it off, ends in AssignTranslation.
 */
#include "game/ui/Text2DInputLocalizer.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/TextMesh.h"
#include "game/base/Toolbox.h"
#include "game/ui/LocalizationData.h"
#include "game/ui/LocalizedTextKeyFields.h"

namespace morvex {

void Text2DInputLocalizer::ControllerToText::Describe(engine::RecordBuilder<ControllerToText>& r) {
    r.Name("Text2DInputLocalizer.ControllerToText");
    r.Field("model", &ControllerToText::model);
    r.Field("translatedText", &ControllerToText::translatedText);
}

void Text2DInputLocalizer::Describe(engine::TypeBuilder<Text2DInputLocalizer>& t) {
    t.Field("texts", &Text2DInputLocalizer::texts);
    t.Field("defaultTranslatedText", &Text2DInputLocalizer::defaultTranslatedText);
    t.Field("emphasisColor", &Text2DInputLocalizer::emphasisColor);
    t.Field("textMesh", &Text2DInputLocalizer::textMesh);
    t.Method("Refresh", &Text2DInputLocalizer::Refresh);
    t.Method("AssignDefaultText", &Text2DInputLocalizer::AssignDefaultText);
}

// A mesh assigned in the content is kept; the object's own is looked up only when none was.
// Without either, later refreshes change nothing.
void Text2DInputLocalizer::OnWake() {
    if (!textMesh) textMesh = GetComponent<engine::TextMesh>();
    if (!textMesh) engine::Log::Warning(GetObject()->Path() + ": Text2DInputLocalizer has no text mesh to fill");
}

void Text2DInputLocalizer::OnEnable() {
    Listen(true);
    Refresh();
}

void Text2DInputLocalizer::OnDisable() { Listen(false); }

void Text2DInputLocalizer::Listen(bool listen) {
    // Removing first keeps one subscription however often the object is toggled.
    ControllerManager::onControllerChange.Remove(this, &Text2DInputLocalizer::Refresh);
    // Removal uses Held, which never searches for a table: one not yet loaded cannot hold a
    // subscription. Subscribing below uses Entity, which may load it.
    if (LocalizationData* table = LocalizationData::Held()) table->OnUpdateLocalizer.Remove(this, &Text2DInputLocalizer::Refresh);
    if (!listen) return;
    // The removal above needs no such test, as the event is reached through the class and not
    // through the instance.
    if (ControllerManager::HasInstance()) ControllerManager::onControllerChange.Add(this, &Text2DInputLocalizer::Refresh);
    if (LocalizationData* table = LocalizationData::Entity()) table->OnUpdateLocalizer.Add(this, &Text2DInputLocalizer::Refresh);
}

void Text2DInputLocalizer::Refresh() {
    ControllerManager* manager = ControllerManager::HasInstance() ? ControllerManager::Instance() : nullptr;
    if (manager && !texts.empty()) {
        const ControllerManager::ControllerModel model = manager->GetCurrentModel();
        for (const ControllerToText& entry : texts) {
            if (entry.model != model) continue;
            // Leaving the loop here leads to the default text; a later entry for the same model is
            // not tried.
            if (entry.translatedText.IsEmpty()) break;
            AssignTranslation(entry.translatedText);
            return;
        }
    }
    AssignDefaultText();
}

// The translation is looked up at each call, so repeating the call after a language change gives
// the new language's text. The mesh is committed only after its text is replaced.
void Text2DInputLocalizer::AssignTranslation(const TranslatedText& text) {
    engine::TextMesh* mesh = textMesh.Get();
    if (!mesh) return;
    mesh->text = Toolbox::FormatText(text.ToString(), engine::Color::White(), emphasisColor);
    mesh->Commit();
}

}  // namespace morvex
