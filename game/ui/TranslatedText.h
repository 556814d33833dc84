#pragma once
// TranslatedText: a text by key, as records and components hold one. Its
// text is read from the localisation table in the current language on every
// call (never cached), so it follows language changes by itself.
//
// The key's identity is its name: keyName is written before saving, and
// after loading a number that no longer carries the stored name is repaired
// from the name (FindCorrectKey), so renumbering the keys breaks nothing.
// A stored name that is empty or unknown gives way to the number. Content
// runs both hooks (a record that converts on load), so a text authored by
// its name alone reads the right key.

#include <string>

#include "engine/core/Fields.h"
#include "game/ui/LocalizedTextKey.h"

namespace morvex {

class TranslatedText {
public:
    LocalizedTextKey key = LocalizedTextKey::_Empty;
    mutable std::string keyName;  // rewritten before saving

    TranslatedText() = default;
    explicit TranslatedText(LocalizedTextKey k) : key(k), keyName(std::string(LocalizedTextKeyName(k))) {}
    virtual ~TranslatedText() = default;

    // the serialiser's hooks
    virtual void OnBeforeSerialize();
    virtual void OnAfterDeserialize();
    // GetLocalizedText(key) of the table ("" when there is no table).
    virtual std::string ToString() const;

    bool IsEmpty() const { return key == LocalizedTextKey::_Empty; }
    // The current language's direction, whatever the key.
    bool IsRightToLeft() const;
    void FindCorrectKey();

    // The name of a key; a number without a name gives its decimal digits.
    static std::string NameOf(LocalizedTextKey key);
    // The before-save hook's work, for the content writer.
    void WriteKeyName() const { keyName = NameOf(key); }

    static void Describe(engine::RecordBuilder<TranslatedText>& r);
};

}  // namespace morvex
