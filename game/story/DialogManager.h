#pragma once
// DialogManager: the scene singleton of portrait dialogue. It shows one line
// at a time in the portrait window of the line's side (a copy of that
// side's popup template), titled with the speaker, the portrait copied onto
// the window's icon, the text typed out in the window's box and the voice
// played once. Validating a line still typing completes it; validating a
// complete line calls the line's callback (none: the window closes and the
// state saved by the queue comes back). Consecutive lines of one speaker on
// one side keep the window; a new portrait replaces the old.
//
// DisplayDialogs queues whole lists (cutscenes): the first remembers the
// game state and requests Cutscene; each validated line shows the next, and
// the last one's validation closes the window, requests the remembered
// state and calls the queue's (last given) callback.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/base/GameState.h"
#include "game/base/Singleton.h"
#include "game/story/DialogLine.h"

namespace engine {
class Material;
class Object;
}  // namespace engine

namespace morvex {

class DialogPortraitPopup;

class DialogManager : public Singleton<DialogManager> {
public:
    // authored ------------------------------------------------------------------
    engine::Ref<DialogPortraitPopup> leftDialogPortrait;   // templates, by side
    engine::Ref<DialogPortraitPopup> rightDialogPortrait;
    std::shared_ptr<engine::Material> astralBody;  // the portrait of a speaker absent from the world
    std::shared_ptr<engine::Material> normalBody;  // ... and of one present in it

    // live ------------------------------------------------------------------------
    engine::Ref<DialogPortraitPopup> currentDialogPortrait;  // the open window
    std::optional<DialogLine> currentLine;
    engine::Ref<engine::Object> currentPortrait;  // the portrait copy on the window
    std::function<void()> portraitCallback;
    std::deque<DialogLine> dialogLines;
    std::function<void()> dialogLinesCallback;
    GameState previousState = GameState::Menu;

    // Shows one line; `callback` runs when the player validates it fully
    // shown. The window, or none when its template cannot open.
    DialogPortraitPopup* DisplayDialogPortrait(DialogLine line, std::function<void()> callback);
    void DisplayDialogs(const std::vector<DialogLine>& lines, std::function<void()> callback);
    // Closes the open window and forgets the line; with goToPreviousState the
    // state the queue saved is requested. Nothing without a window.
    void ClearLastDialog(bool goToPreviousState = true);
    bool IsDisplayingDialog() const { return currentLine.has_value(); }
    // Destroys the portrait copy.
    void Stop();

    static void Describe(engine::TypeBuilder<DialogManager>& t);

private:
    void CheckLine(DialogLine& line) const;
    void OpenWindow(DialogLine& line);
    void ReplacePortrait(DialogLine& line);
    void CloseWindow();
    void OnValidation();
    void ShowNextLine();
    bool queueRunning_ = false;
};

}  // namespace morvex
