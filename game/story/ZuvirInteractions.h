#pragma once
// ZuvirInteractions: what a hub character says, held on the character
// itself among its skills (it performs nothing): the side its lines show
// on, the state name of its introduction cutscene (or empty), its greetings
// and its small talks (said in list order). The director reads it to build
// portrait dialogue lines.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/actors/Skill.h"
#include "game/story/DialogLine.h"
#include "game/ui/TranslatedText.h"

namespace engine {
class Object;
}

namespace morvex {

class ZuvirInteractions : public Skill {
public:
    struct Dialog {
        engine::Ref<engine::Object> portrait;  // a template, copied into the portrait window
        engine::Asset<engine::AudioClip> voice;
        TranslatedText line;

        static void Describe(engine::RecordBuilder<Dialog>& r);
    };

    DialogLine::Orientation orientation = DialogLine::Orientation::Left;
    std::string introductionCutscene;
    std::vector<Dialog> greetings;
    std::vector<Dialog> smallTalks;

    std::string GetTitle() const { return "Zuvir Interactions"; }

    // The dialog as a portrait line of this character's side, titled `speaker`.
    DialogLine MakeLine(const Dialog& dialog, const std::string& speaker) const;

    static void Describe(engine::TypeBuilder<ZuvirInteractions>& t);
};

}  // namespace morvex
