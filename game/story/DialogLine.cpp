/*
 * Builds a line and settles which text key it shows, the later source winning over the earlier.
 */
#include "game/story/DialogLine.h"

#include "engine/core/Object.h"

namespace morvex {

// The key goes into `text` as well, so Text() works even before ResolveText.
DialogLine::DialogLine(Orientation orientation_, std::string portraitName_, const TranslatedText& text_, engine::Object* portrait_,
                       engine::AudioClipPtr audio_)
    : orientation(orientation_), portraitName(std::move(portraitName_)), line(text_), text(text_.key), portrait(portrait_),
      audio(std::move(audio_)) {}

void DialogLine::ResolveText() {
    if (!line.IsEmpty()) text = line.key;
    if (key.empty() || key == TranslatedText::NameOf(text)) return;
    // A name that is no key changes nothing.
    if (std::optional<LocalizedTextKey> named = LocalizedTextKeyFromName(key)) text = *named;
}

}  // namespace morvex
