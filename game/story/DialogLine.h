#pragma once
// DialogLine: one line of portrait dialogue: the side it shows on, the
// speaker (an entity's object name or code name, replaced by the entity's
// display name when the line is shown), the speaker's colour for the
// emphasised words, the text by key, the portrait template, the voice and
// the material of the portrait's sprite. DialogManager checks and shows it.
//
// The text: `text`, replaced by `line`'s key when that is not the empty
// key, then by the key named `key` when that names a key.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ui/LocalizedTextKey.h"
#include "game/ui/TranslatedText.h"

namespace engine {
class Material;
class Object;
}  // namespace engine

namespace morvex {

struct DialogLine {
    enum class Orientation : int32_t { Left = 0, Right = 1 };

    Orientation orientation = Orientation::Left;
    std::string portraitName;
    engine::Color color = engine::Color::White();
    TranslatedText line;
    LocalizedTextKey text = LocalizedTextKey::_Empty;
    std::string key;
    engine::Ref<engine::Object> portrait;
    engine::AudioClipPtr audio;
    std::shared_ptr<engine::Material> material;

    DialogLine() = default;
    // The director's form: a speaker's line with its portrait and voice.
    DialogLine(Orientation orientation, std::string portraitName, const TranslatedText& text, engine::Object* portrait,
               engine::AudioClipPtr audio = nullptr);

    // Steps 2 and 3 of checking a line: `text` from `line`, then from `key`.
    void ResolveText();
    // The line's text in the current language.
    std::string Text() const { return TranslatedText(text).ToString(); }
};

}  // namespace morvex

template <>
struct engine::EnumNames<morvex::DialogLine::Orientation> {
    static constexpr engine::EnumName<morvex::DialogLine::Orientation> values[] = {
        {"Left", morvex::DialogLine::Orientation::Left}, {"Right", morvex::DialogLine::Orientation::Right}};
};
