/*
 * Types a raw text onto a mesh by building the coloured string once and then only raising the
 * mesh's count of visible characters. SetText does the building and rewinds the progress; OnFrame
 * spends the elapsed time on characters. Progress is kept twice, as raw bytes in currentText and
 * as shown characters in visible_, because markers and line breaks exist only in the first.
 */
#include "game/story/DialogBox.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "game/ui/TranslatedText.h"

namespace morvex {

namespace {

// Bytes of the UTF-8 character starting at `at`.
size_t CharLength(const std::string& s, size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    // The lead byte gives the length: 0xC3 >> 5 is 0x6, so 2 bytes; 0xE2 >> 4 is 0xE, so 3. A
    // stray byte counts as 1, which keeps the loops moving forward.
    size_t n = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 1;
    // A character cut off by the end of the text takes only the bytes left.
    return std::min(n, s.size() - at);
}

int Byte(float component) { return static_cast<int>(std::clamp(component, 0.0f, 1.0f) * 255); }

}  // namespace

void DialogBox::Describe(engine::TypeBuilder<DialogBox>& t) {
    t.Field("textMesh", &DialogBox::textMesh);
    t.Field("textColor", &DialogBox::textColor);
    t.Field("emphaseColor", &DialogBox::emphaseColor);
    t.Field("emphaseChars", &DialogBox::emphaseChars);
    t.Field("charDelay", &DialogBox::charDelay);
    t.Field("pauseDelay", &DialogBox::pauseDelay);
    t.Field("disableAnimationInRTLLanguages", &DialogBox::disableAnimationInRTLLanguages);
}

std::string DialogBox::GetColorCode(engine::Color color) {
    char code[16];
    std::snprintf(code, sizeof code, "^C%02X%02X%02X%02X", Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    return code;
}

bool DialogBox::IsMarker(const std::string& c) const {
    return emphaseChars.size() == 2 && (c == emphaseChars[0] || c == emphaseChars[1]);
}

void DialogBox::Init(const std::string& newText, engine::Color newTextColor, engine::Color newEmphaseColor) {
    Reset();
    textColor = newTextColor;
    emphaseColor = newEmphaseColor;
    // On before the text is set, so a text shown at once reports it.
    play = true;
    SetText(newText);
}

void DialogBox::SetText(const std::string& newText) {
    // Both copies change together, since OnFrame takes a difference between them as a new text and
    // would restart the typing.
    text = _text = newText;
    currentText.clear();
    previousChar.clear();
    visible_ = 0;
    elapsedTime = 0;
    formattedText = GetColorCode(textColor);
    for (size_t i = 0; i < text.size();) {
        const size_t n = CharLength(text, i);
        const std::string c = text.substr(i, n);
        // Markers are swapped for colour codes here, so they never reach the mesh.
        if (emphaseChars.size() == 2 && c == emphaseChars[0]) formattedText += GetColorCode(emphaseColor);
        else if (emphaseChars.size() == 2 && c == emphaseChars[1]) formattedText += GetColorCode(textColor);
        else formattedText += c;
        i += n;
    }
    if (engine::TextMesh* mesh = textMesh.Get()) {
        mesh->text = formattedText;
        mesh->color = engine::Color::White();
        ShowOnMesh(0);
    }
    // Comes after the mesh was set to show nothing, or that would hide the full text again.
    if (disableAnimationInRTLLanguages && TranslatedText().IsRightToLeft()) DisplayFullText();
}

void DialogBox::DisplayFullText() {
    currentText = text;
    ShowOnMesh(-1);
    if (play) onTextFullyDisplayed.Invoke(this);
}

void DialogBox::Reset() {
    text.clear();
    _text.clear();
    formattedText.clear();
    currentText.clear();
    previousChar.clear();
    visible_ = 0;
    elapsedTime = 0;
    if (engine::TextMesh* mesh = textMesh.Get()) {
        mesh->text.clear();
        mesh->SetDirty();
    }
}

void DialogBox::ShowOnMesh(int visibleCharacters) {
    if (engine::TextMesh* mesh = textMesh.Get()) {
        mesh->visibleCharacters = visibleCharacters;
        mesh->SetDirty();
    }
}

void DialogBox::OnFrame() {
    if (text != _text) SetText(text);
    // Also guards the read of the closing marker in the loop below.
    if (!textMesh || emphaseChars.size() != 2) return;
    // A finished or stopped box shows everything; testing for -1 avoids marking the mesh dirty
    // every frame.
    if (FullTextIsDisplayed() || !play) {
        if (textMesh->visibleCharacters != -1) ShowOnMesh(-1);
        return;
    }
    elapsedTime += engine::Time::DeltaTime();
    bool pausedLast = false;  // the last character revealed this frame paused
    // A long frame reveals several characters: with a delay of 0.05, 0.12 s gives two and carries
    // 0.02 over.
    while (elapsedTime >= charDelay && !FullTextIsDisplayed()) {
        elapsedTime -= charDelay;
        const std::string c = text.substr(currentText.size(), CharLength(text, currentText.size()));
        currentText += c;
        if (!IsMarker(c) && c != "\n") ShowOnMesh(++visible_);
        const bool afterCry = previousChar == "!" || previousChar == "?";
        float pause = 0;
        if (c == "." || c == ";") pause = pauseDelay;
        else if ((c == " " || c == "\n" || c == emphaseChars[1]) && afterCry) pause = pauseDelay;
        else if (c == "," || c == ":") pause = pauseDelay / 2;
        // A pause is a debt of time, so elapsedTime may go negative: after a full stop with
        // pauseDelay 1 and charDelay 0.05, the next character needs 1.05 s.
        if (pause > 0 && !pausedLast) elapsedTime -= pause;
        pausedLast = pause > 0;
        previousChar = c;
    }
    // Reached only in the frame that types the last character, as later frames return above.
    if (FullTextIsDisplayed()) onTextFullyDisplayed.Invoke(this);
}

}  // namespace morvex
