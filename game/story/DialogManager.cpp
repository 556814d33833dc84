/*
 * Shows dialogue lines in a side's popup window and moves on when the player validates. Each line
 * is first completed from its speaker's entity, then either opens a window, swaps the portrait or
 * reuses both, and the window's validation comes back to OnValidation. A queue is built on the
 * same path: its lines carry ShowNextLine as their callback, so each validation pulls the next
 * one. currentLine, the window and the portrait copy describe what is on screen and are replaced
 * together when a new window opens.
 */
#include "game/story/DialogManager.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityVariantsList.h"
#include "game/core/DynamicOptimization.h"
#include "game/core/GameManager.h"
#include "game/presentation/AudioManager.h"
#include "game/runs/SpawnManager.h"
#include "game/story/DialogBox.h"
#include "game/story/DialogPortraitPopup.h"

namespace morvex {

namespace {

// Accepts null, so callers can pass whatever reference they hold.
void Destroy(engine::Object* o) {
    if (!o) return;
    if (engine::World* world = engine::World::Current()) world->Destroy(o);
}

void RequestState(GameState state) {
    if (GameManager::HasInstance())
        if (GameManager* game = GameManager::Instance()) game->SetState(state);
}

}  // namespace

void DialogManager::Describe(engine::TypeBuilder<DialogManager>& t) {
    t.Field("leftDialogPortrait", &DialogManager::leftDialogPortrait);
    t.Field("rightDialogPortrait", &DialogManager::rightDialogPortrait);
    t.Field("astralBody", &DialogManager::astralBody);
    t.Field("normalBody", &DialogManager::normalBody);
}

void DialogManager::CheckLine(DialogLine& line) const {
    if (Entity* speaker = EntityVariantsList::GetEntityByName(line.portraitName)) {
        line.color = speaker->idColor;
        // Asked with the line's own name, before the display name replaces it.
        SpawnManager* spawns = SpawnManager::HasInstance() ? SpawnManager::Instance() : nullptr;
        // Without a spawn manager the speaker counts as absent and gets astralBody.
        line.material = spawns && spawns->HasVisibleEntity(line.portraitName) ? normalBody : astralBody;
        // The raw name stays when the entity has no display name or its text comes out empty.
        if (std::string shown = speaker->displayName.ToString(); !speaker->displayName.IsEmpty() && !shown.empty())
            line.portraitName = shown;
    } else {
        // An unknown speaker keeps the line's own name and material.
        line.color = engine::Color::White();
    }
    line.ResolveText();
}

// Takes the line by value because CheckLine rewrites it.
DialogPortraitPopup* DialogManager::DisplayDialogPortrait(DialogLine line, std::function<void()> callback) {
    CheckLine(line);
    portraitCallback = std::move(callback);
    DialogPortraitPopup* window = currentDialogPortrait.Get();
    // Both names have been through CheckLine, so display names are compared with display names.
    if (!window || !currentLine || currentLine->portraitName != line.portraitName || currentLine->orientation != line.orientation) {
        OpenWindow(line);
        window = currentDialogPortrait.Get();
    } else if (currentLine->portrait.Get() != line.portrait.Get()) {
        ReplacePortrait(line);
    } else {
        currentLine = line;
    }
    // The old window is already closed here, so its line is forgotten too and IsDisplayingDialog
    // turns false.
    if (!window) {
        currentLine.reset();
        return nullptr;
    }
    // Set for every line, as a kept window still bears the title of the last one.
    window->SetDialog([this](DialogWindow*, bool) { OnValidation(); }, line.portraitName);
    if (DialogBox* box = window->dialogBox.Get()) box->Init(line.Text(), engine::Color::White(), line.color);
    if (line.audio)
        if (AudioManager* audio = AudioManager::HasInstance() ? AudioManager::Instance() : nullptr)
            audio->PlaySound(line.audio, false, 0, 0.25f);
    return window;
}

void DialogManager::OpenWindow(DialogLine& line) {
    // The old portrait copy goes before the window that carries it.
    Stop();
    CloseWindow();
    DialogPortraitPopup* popup = line.orientation == DialogLine::Orientation::Left ? leftDialogPortrait.Get() : rightDialogPortrait.Get();
    DialogWindow* opened = popup ? DialogWindow::OpenDialog(popup, nullptr) : nullptr;
    currentDialogPortrait = dynamic_cast<DialogPortraitPopup*>(opened);
    if (!currentDialogPortrait) {
        engine::Log::Warning("DialogManager: no portrait window on the " +
                             std::string(line.orientation == DialogLine::Orientation::Left ? "left" : "right"));
        // A window of another type may have opened; it is destroyed so that it does not stay on
        // screen unowned.
        Destroy(opened ? opened->GetObject() : nullptr);
        return;
    }
    currentLine = line;
    DynamicOptimization::ChooseMaxFPS(0.2f);
    ReplacePortrait(line);
}

void DialogManager::ReplacePortrait(DialogLine& line) {
    DialogPortraitPopup* window = currentDialogPortrait.Get();
    engine::SpriteRenderer* icon = window ? window->icon.Get() : nullptr;
    // The icon only marks the place: the portrait copy is put under it and drawn instead.
    if (icon) icon->SetEnabled(false);
    currentLine = line;
    engine::Object* portrait = line.portrait.Get();
    if (!portrait || !icon) return;
    Stop();
    DynamicOptimization::ChooseMaxFPS(0.2f);
    engine::InstantiateOptions options;
    options.parent = icon->GetObject();
    options.position = icon->GetObject()->GetTransform().Position();
    options.rotation = icon->GetObject()->GetTransform().Rotation();
    engine::Object* copy = engine::Instantiate(*portrait, options);
    currentPortrait = copy;
    if (!copy) return;
    // A template kept inactive in a scene still shows its copy.
    if (!copy->ActiveSelf()) copy->SetActive(true);
    if (line.material)
        if (auto* sprite = copy->GetComponentInChildren<engine::SpriteRenderer>(true)) sprite->sharedMaterial = line.material;
}

void DialogManager::OnValidation() {
    DialogPortraitPopup* window = currentDialogPortrait.Get();
    DialogBox* box = window ? window->dialogBox.Get() : nullptr;
    if (box && !box->FullTextIsDisplayed()) {
        box->DisplayFullText();
        return;
    }
    // A local copy is called because the callback may replace portraitCallback while it runs, as
    // ShowNextLine does by showing another line.
    if (std::function<void()> callback = portraitCallback) callback();
    else ClearLastDialog(true);
}

void DialogManager::CloseWindow() {
    DialogPortraitPopup* window = currentDialogPortrait.Get();
    // Forgotten before closing, so code run by Close already finds no open window.
    currentDialogPortrait.Reset();
    if (!window) return;
    // Closed by the dialogue, not validated: nobody is called back.
    window->callback = nullptr;
    window->Close();
    Destroy(window->GetObject());
}

// Leaves dialogLines and the queue's callback alone; only the line on screen and its own callback
// are dropped.
void DialogManager::ClearLastDialog(bool goToPreviousState) {
    if (!currentDialogPortrait) return;
    CloseWindow();
    Stop();
    currentLine.reset();
    portraitCallback = nullptr;
    if (goToPreviousState) RequestState(previousState);
}

void DialogManager::Stop() {
    Destroy(currentPortrait.Get());
    currentPortrait.Reset();
}

void DialogManager::DisplayDialogs(const std::vector<DialogLine>& lines, std::function<void()> callback) {
    // A queue given while another runs (its last line may be showing) joins it.
    if (!queueRunning_) {
        // Only the first queue saves the state. One that joins would save Cutscene itself, and the
        // game would never return to what it was doing before.
        queueRunning_ = true;
        if (GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr) previousState = game->state();
        RequestState(GameState::Cutscene);
    }
    dialogLines.insert(dialogLines.end(), lines.begin(), lines.end());
    // Replaces the callback of a queue already running, which is then not called.
    dialogLinesCallback = std::move(callback);
    if (!currentDialogPortrait) ShowNextLine();
}

// With two lines, the first call shows one, its validation shows the other, and the validation of
// that one finds the list empty and ends the queue.
void DialogManager::ShowNextLine() {
    if (dialogLines.empty()) {
        // Cleared before the final callback, so a queue started from there counts as new and saves
        // the game state again.
        queueRunning_ = false;
        ClearLastDialog(true);
        // Moved out before the call, so a callback stored by a new queue inside done() is kept.
        if (std::function<void()> done = std::move(dialogLinesCallback)) done();
        return;
    }
    DialogLine next = std::move(dialogLines.front());
    // Removed before the line is shown, so the list holds only lines still to come.
    dialogLines.pop_front();
    DisplayDialogPortrait(std::move(next), [this] { ShowNextLine(); });
}

}  // namespace morvex
