#pragma once
// Text2DInputLocalizer: the text of a text mesh that depends on the model of
// the controller in use ("Press [A] to start" on an Xbox-style pad, "[Enter]"
// on the keyboard...).
//  - Listens only while enabled: to ControllerManager::onControllerChange
//    when a controller manager exists at enabling, and to the table's
//    OnUpdateLocalizer, so the prompt also follows a language change while it
//    is shown; refreshes at once on enabling.
//  - Refresh: the first entry of `texts` whose model is the main player's
//    current model; when none matches, when its text is not set, or without
//    a controller manager, defaultTranslatedText.
//  - AssignTranslation: the text in white with "[" ... "]" in emphasisColor
//    (Toolbox::FormatText). Right-to-left texts come from the table in
//    display order, where the stored brackets still pair up once the mesh
//    turns the text back (LocalizationData.h); the mesh's font and direction
//    are left to a Text2DLocalizer beside it (autoText off) or to the author.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/input/ControllerManager.h"
#include "game/ui/TranslatedText.h"

namespace engine {
class TextMesh;
}

namespace morvex {

class Text2DInputLocalizer : public engine::Component {
public:
    struct ControllerToText {
        ControllerManager::ControllerModel model = ControllerManager::ControllerModel::Keyboard;
        TranslatedText translatedText;

        static void Describe(engine::RecordBuilder<ControllerToText>& r);
    };

    std::vector<ControllerToText> texts;
    TranslatedText defaultTranslatedText;
    engine::Color emphasisColor = engine::Color::White();
    engine::Ref<engine::TextMesh> textMesh;  // the object's own, taken when it first wakes

    void Refresh();
    void AssignDefaultText() { AssignTranslation(defaultTranslatedText); }
    void AssignTranslation(const TranslatedText& text);

    static void Describe(engine::TypeBuilder<Text2DInputLocalizer>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen(bool listen);
};

}  // namespace morvex
