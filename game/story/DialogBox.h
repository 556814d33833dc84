#pragma once
// DialogBox: the typewriter text box of a portrait window. Init sets the
// text and starts typing: one raw character every `charDelay` of game time
// (so it stops while the time scale is 0), longer after punctuation: a full
// stop or a semicolon waits `pauseDelay` more, a comma or a colon half of
// it, and a space, line break or closing marker after "!" or "?" waits
// `pauseDelay` (the pause falls on that character, so a text ending with "!"
// adds none). Within one frame a pause character right after another adds
// no pause. The text between the two `emphaseChars` markers shows in the
// emphasis colour; markers take a typing step but never show. A box whose
// marker list does not hold exactly two entries types nothing. In Arabic
// (with disableAnimationInRTLLanguages) the whole text shows at once.
// onTextFullyDisplayed is raised once the whole text shows.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace engine {
class TextMesh;
}

namespace morvex {

class DialogBox : public engine::Component {
public:
    // authored ----------------------------------------------------------------
    engine::Ref<engine::TextMesh> textMesh;
    engine::Color textColor = engine::Color::White();
    engine::Color emphaseColor{1, 0, 0, 1};
    std::vector<std::string> emphaseChars;  // the opening and the closing marker
    float charDelay = 0.05f;
    float pauseDelay = 1;
    bool disableAnimationInRTLLanguages = true;

    // live ----------------------------------------------------------------------
    std::string text;           // the raw text
    std::string _text;          // the raw text last set
    std::string formattedText;  // with colour codes
    std::string currentText;    // the raw characters revealed so far
    std::string previousChar;   // the last revealed raw character
    float elapsedTime = 0;
    bool play = false;

    engine::Event<DialogBox*> onTextFullyDisplayed;

    // Resets the box, keeps the colours, sets the text and starts typing.
    void Init(const std::string& newText, engine::Color newTextColor, engine::Color newEmphaseColor);
    void SetText(const std::string& newText);
    // Everything shown at once; raises onTextFullyDisplayed while playing.
    void DisplayFullText();
    bool FullTextIsDisplayed() const { return currentText.size() >= text.size(); }
    // Every text emptied, the mesh too.
    void Reset();
    // "^C" and RRGGBBAA, each component clamped to [0, 1] times 255, truncated.
    static std::string GetColorCode(engine::Color color);

    static void Describe(engine::TypeBuilder<DialogBox>& t);

protected:
    void OnFrame() override;

private:
    bool IsMarker(const std::string& c) const;
    void ShowOnMesh(int visibleCharacters);
    int visible_ = 0;  // revealed characters that show (not markers or line breaks)
};

}  // namespace morvex
