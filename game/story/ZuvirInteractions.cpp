/*
 * Describes a character's dialogue data to the engine and turns one entry into a portrait line.
 * The side comes from the component, the speaker from the caller, and the text, portrait and voice
 * from the entry.
 */
#include "game/story/ZuvirInteractions.h"

#include "engine/core/Object.h"

namespace morvex {

void ZuvirInteractions::Dialog::Describe(engine::RecordBuilder<Dialog>& r) {
    r.Field("portrait", &Dialog::portrait);
    r.Field("voice", &Dialog::voice);
    r.Field("line", &Dialog::line);
}

void ZuvirInteractions::Describe(engine::TypeBuilder<ZuvirInteractions>& t) {
    t.Base<Skill>();
    t.Field("orientation", &ZuvirInteractions::orientation);
    t.Field("introductionCutscene", &ZuvirInteractions::introductionCutscene);
    t.Field("greetings", &ZuvirInteractions::greetings);
    t.Field("smallTalks", &ZuvirInteractions::smallTalks);
}

DialogLine ZuvirInteractions::MakeLine(const Dialog& dialog, const std::string& speaker) const {
    // The portrait is passed as the template itself; no copy is made here.
    return DialogLine(orientation, speaker, dialog.line, dialog.portrait.Get(), dialog.voice.value);
}

}  // namespace morvex
