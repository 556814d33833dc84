/*
 * Runs the key remapping page. A press on a line's menu button goes through SetFocusOn to
 * GotFocus, which starts the WaitForKey routine; that polls the raw keys frame by frame and hands
 * an accepted key to MapKey, which edits player 0's keyboard map and raises changedLayout. The
 * lines share the focus, the registry and two static locks on MenuSimpleButton, so whatever ends a
 * wait has to open the locks and bring the glyph back. Saving is separate from mapping and waits
 * for the page to close or the application to quit.
 */
#include "game/input/ActionMapper.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/input/ControllerInput.h"
#include "engine/input/RawInput.h"
#include "engine/input/RemapStore.h"
#include "game/input/ControllerButton.h"
#include "game/input/ControllerManager.h"
#include "game/ui/MenuSimpleButton.h"

namespace morvex {

using engine::Log;
using engine::input::ControllerType;
using engine::input::InputBinding;
using engine::input::KeyCode;

namespace {

// Puts the statics back to the values their header initialisers give. The two lists have to stay
// equal, or a run after a reset starts differently from a first run.
engine::StaticReset resetStatics{"ActionMapper", [] {
                                     ActionMapper::actionMappers.clear();
                                     ActionMapper::focus = nullptr;
                                     ActionMapper::timeOut = 5;
                                     ActionMapper::autoSaveLayout = true;
                                     ActionMapper::changedLayout = false;
                                     ActionMapper::quitting = false;
                                 }};

// MapKey uses this to spare arrow bindings, so a remapped direction still answers to its arrow.
bool IsArrow(KeyCode k) {
    return k == KeyCode::UpArrow || k == KeyCode::DownArrow || k == KeyCode::LeftArrow || k == KeyCode::RightArrow;
}

std::string KeyName(KeyCode k) { return std::string(engine::input::KeyCodeName(k)); }

}  // namespace

void ActionMapper::Describe(engine::TypeBuilder<ActionMapper>& t) {
    t.Field("simpleButton", &ActionMapper::simpleButton);
    t.Field("controllerButton", &ActionMapper::controllerButton);
    t.Field("pressAKeyLabel", &ActionMapper::pressAKeyLabel);
}

// Both ends are inside the range: 27 and 277 fail, 28 and 276 pass, and 271 fails although it lies
// between them. FindUnusedKey walks the same bounds, so a change here has to be made there too.
bool ActionMapper::isAlphaNumericKey(int keyCode) { return keyCode >= 28 && keyCode <= 276 && keyCode != 271; }

// set-up and lifecycle ----------------------------------------------------------

void ActionMapper::OnStart() { setUp_ = SetUp(); }

// Makes its checks before it changes anything on the glyph or the button. The press handler is
// added last, so a line that fails a check does not react to its button.
bool ActionMapper::SetUp() {
    engine::input::ControllerInput* service = engine::input::ControllerInput::Current();
    if (!service || service->PlayerCount() == 0) {
        Log::Error("Action mapper: " + Name() + ": the input service has no players, aborting");
        return false;
    }
    player = service->GetPlayer(0);
    if (!player->Keyboard()) {
        Log::Error("First player has no keyboard attached, aborting");
        return false;
    }
    MenuSimpleButton* button = simpleButton.Get();
    ControllerButton* glyph = controllerButton.Get();
    if (!button || !glyph) {
        Log::Error("Action mapper: " + Name() + " is not setup properly, it needs a simpleButton AND a controllerButton setup");
        return false;
    }
    // Shared by both action names. It writes the id to out on success alone, so a name that fails
    // leaves the -1 the field began with.
    auto actionId = [&](const std::string& action, int& out) {
        if (action.empty()) {
            Log::Error("No action setup for: " + Name() + " mapping won't work, aborting");
            return false;
        }
        const engine::input::InputAction* a = service->FindAction(action);
        if (!a) {
            Log::Error("Action mapper: " + Name() + ": the action " + action + " is not valid, aborting");
            return false;
        }
        out = a->id;
        return true;
    };
    if (!actionId(glyph->actionName, primaryActionId) || !actionId(glyph->secondaryActionName, secondaryActionId)) return false;
    // The forced controller and model make the glyph show keys even while the player steers the
    // menu with a pad. Refresh comes after these assignments because it reads all three.
    glyph->button = button;
    glyph->forcedController = player->Keyboard();
    glyph->forcedModel = ControllerManager::ControllerModel::Keyboard;
    glyph->Refresh();
    button->onPressed.Add(this, "ActionMapper", [this](MenuSimpleButton*) { SetFocusOn(this); });
    return true;
}

void ActionMapper::OnEnable() {
    // Registration goes with enabling, not with set-up, so RefreshAll and AreAllActionsMapped also
    // walk lines whose SetUp failed.
    actionMappers.push_back(this);
    ShowGlyph(true);
}

void ActionMapper::OnDisable() {
    // The order leaves nothing pointing at this line: the wait stops, the menu locks open, the
    // focus is dropped if it is here, and then the registry entry goes.
    StopAllRoutines();
    Unlock();
    if (focus == this) SetFocusOn(nullptr);
    std::erase(actionMappers, this);
    if (quitting) return;
    ShowGlyph(true);
    // With three lines open, the first two to close still find 2 and 1 entries and skip this, so
    // the store is written once for the whole page. The flag is cleared even without auto-save, so
    // the next visit starts with no change pending.
    if (actionMappers.empty()) {
        if (autoSaveLayout && changedLayout) SaveLayout();
        changedLayout = false;
    }
}

void ActionMapper::OnApplicationQuit() {
    // Set before anything else, so that an OnDisable coming after the quit returns early and
    // leaves the saving to this method.
    quitting = true;
    // A change not yet saved by closing the page is kept all the same.
    if (autoSaveLayout && changedLayout) {
        SaveLayout();
        changedLayout = false;
    }
}

// Label and glyph take turns in the same place. Refreshing on showing makes a key that changed
// while the glyph was hidden appear at once.
void ActionMapper::ShowGlyph(bool glyphShown) {
    if (engine::Object* label = pressAKeyLabel.Get()) label->SetActive(!glyphShown);
    if (ControllerButton* glyph = controllerButton.Get()) {
        glyph->SetVisible(glyphShown);
        if (glyphShown) glyph->Refresh();
    }
}

// Undoes the two locks WaitForKey sets. They are statics shared by all menu buttons, and a wait
// that is stopped from outside does not reach its own unlock, so OnDisable and LoosesFocus call
// this as well.
void ActionMapper::Unlock() {
    MenuSimpleButton::Locked = false;
    MenuSimpleButton::controllerDisabled = false;
}

// focus ------------------------------------------------------------------------------

void ActionMapper::SetFocusOn(ActionMapper* mapper) {
    // The wait is cut off from outside here, so LoosesFocus does the clean-up that WaitForKey
    // would have done at its end.
    if (mapper && mapper == focus) {
        focus->LoosesFocus();
        focus = nullptr;
        return;
    }
    // The old line lets go before the new one starts. LoosesFocus opens the shared locks, so in
    // the other order it could undo those of the new wait.
    if (focus) focus->LoosesFocus();
    focus = mapper;
    if (!mapper) return;
    if (std::find(actionMappers.begin(), actionMappers.end(), mapper) == actionMappers.end()) {
        Log::Error("Unknown action mapper: " + mapper->Name() + " to set focus on");
        return;
    }
    mapper->GotFocus();
}

void ActionMapper::GotFocus() {
    // Keeps one wait per line; two running side by side would both map the same released key.
    StopAllRoutines();
    wait_ = StartRoutine(WaitForKey());
}

void ActionMapper::LoosesFocus() {
    StopAllRoutines();
    Unlock();
    ShowGlyph(true);
}

// the key wait ---------------------------------------------------------------------------

engine::input::ControllerMap* ActionMapper::DefaultKeyboardMap() {
    // Gives null when the service, the player or the map is absent, so callers need a single test.
    engine::input::ControllerInput* service = engine::input::ControllerInput::Current();
    engine::input::InputPlayer* p = service ? service->GetPlayer(0) : nullptr;
    return p ? p->GetFirstMapInCategory(ControllerType::Keyboard, 0, 0) : nullptr;
}

// Checks first, then waits, then maps. The locks are set after both actions were found in the map,
// so an aborted start leaves the menu usable. Once the loop ends, locks and glyph are restored
// before the key is judged, whatever the outcome.
engine::Routine ActionMapper::WaitForKey() {
    engine::input::ControllerMap* map = DefaultKeyboardMap();
    if (!map) {
        Log::Error("Couldn't find default keyboard map, aborting");
        co_return;
    }
    engine::input::ControllerInput* service = engine::input::ControllerInput::Current();
    for (int id : {primaryActionId, secondaryActionId})
        if (!map->ContainsAction(id)) {
            const engine::input::InputAction* a = service->FindAction(id);
            Log::Error("Action: " + (a ? a->name : std::to_string(id)) + " couldn't be found in default keyboard map, aborting");
            co_return;
        }
    if (MenuSimpleButton* button = simpleButton.Get()) button->Focus();
    ShowGlyph(false);
    // Real time keeps the time-out running even when the game's own clock stands still.
    double start = engine::Time::RealtimeSinceStartup();
    MenuSimpleButton::Locked = true;
    MenuSimpleButton::controllerDisabled = true;

    KeyCode key = KeyCode::None;
    for (;;) {
        // Waiting a frame before the first poll keeps a key released in the very frame of the
        // button press from being taken as the new key.
        co_await engine::NextFrame{};
        engine::input::RawInput* raw = engine::input::RawInput::Current();
        // Codes are tried upwards from 0, so of two keys released in the same frame the lower code
        // wins. Watching releases means a key that is held down counts when it is let go.
        for (int code = 0; raw && code < engine::input::kKeyCodeCount; ++code)
            if (raw->GetKeyUp(static_cast<KeyCode>(code))) {
                key = static_cast<KeyCode>(code);
                Log::Info("User pressed: " + KeyName(key));
                break;
            }
        if (key != KeyCode::None) break;
        // With timeOut at 5, a wait begun at 100.0 ends in the first frame past 105.0. The key is
        // still None then and takes the refused branch below.
        if (timeOut > 0 && engine::Time::RealtimeSinceStartup() - start > timeOut) break;
    }
    Unlock();
    ShowGlyph(true);

    map = DefaultKeyboardMap();  // the maps may have been rebuilt meanwhile
    // The conditional makes a copy of the name, which the reference keeps alive, so the logs do
    // not depend on the glyph still being there.
    const std::string& button = controllerButton ? controllerButton->actionName : std::string();
    const std::string& axis = controllerButton ? controllerButton->secondaryActionName : std::string();
    if (!map || !isAlphaNumericKey(static_cast<int>(key))) {
        Log::Info("Invalid or escape key was pressed for action: " + button + " ignoring mapping attempt");
        Log::Info("Invalid or escape key was pressed for action: " + axis + " ignoring mapping attempt");
        RefreshAll();
        // Without this the next press on the same line would be read as a cancel instead of
        // starting a new wait.
        focus = nullptr;
        co_return;
    }
    Log::Info("Valid key was pressed for action: " + button + " updating mapping");
    Log::Info("Valid key was pressed for action: " + axis + " updating mapping");
    MapKey(*map, key);
    RefreshAll();
    focus = nullptr;
}

void ActionMapper::MapKey(engine::input::ControllerMap& map, KeyCode key) {
    const std::string& buttonAction = controllerButton->actionName;
    ElementToDelete.clear();
    // The axis action serves two directions, so its bindings are told apart by descriptive name: a
    // line named "Left" drops the axis bindings whose name contains "Left" and leaves the others.
    for (const InputBinding& b : map.Bindings()) {
        if (IsArrow(b.keyCode())) continue;
        if (b.actionId == primaryActionId ||
            (b.actionId == secondaryActionId && b.descriptiveName.find(buttonAction) != std::string::npos))
            ElementToDelete.push_back(b.id);
    }
    // The ids are gathered first because deleting inside the loop would change the list while it
    // is being walked.
    for (int id : ElementToDelete) map.DeleteBinding(id);

    auto make = [&](int actionId, engine::input::Pole pole) {
        InputBinding b;
        b.actionId = actionId;
        b.elementType = engine::input::ElementType::Button;
        b.elementIndex = static_cast<int>(key);
        b.modifierKeys = engine::input::ModifierNone;
        b.pole = pole;
        b.invert = false;
        // A negative result means no binding was made. One success out of the two calls is enough
        // to mark the layout as changed.
        if (map.ReplaceOrCreateBinding(b) >= 0)
            changedLayout = true;
        else
            Log::Error("Couldn't make assignment for key: " + KeyName(key) + " on action: " + std::to_string(actionId));
    };
    make(primaryActionId, engine::input::Pole::Positive);
    // A line named "Left" binds its key to the primary action with the positive pole and to the
    // axis with the negative pole, so the key pulls the axis to the minus side. "Right" gets the
    // positive pole on both.
    bool negative = buttonAction == "Down" || buttonAction == "Left";
    make(secondaryActionId, negative ? engine::input::Pole::Negative : engine::input::Pole::Positive);
}

// statics ---------------------------------------------------------------------------------

void ActionMapper::RestoreDefaults() {
    // Ends a running wait first, so that no key lands in the maps while they are being replaced.
    SetFocusOn(nullptr);
    if (engine::input::ControllerInput* service = engine::input::ControllerInput::Current())
        if (engine::input::InputPlayer* p = service->GetPlayer(0)) p->LoadDefaultMaps(ControllerType::Keyboard);
    // The defaults replace what the store holds the next time it saves.
    changedLayout = true;
    RefreshAll();
}

void ActionMapper::RefreshAll() {
    for (ActionMapper* m : actionMappers)
        if (ControllerButton* glyph = m->controllerButton.Get()) glyph->Refresh();
}

// Writes at once, whatever changedLayout says; testing and clearing the flag is up to the callers.
void ActionMapper::SaveLayout() {
    engine::input::ControllerInput* service = engine::input::ControllerInput::Current();
    engine::input::RemapStore* store = service ? service->UserDataStore() : nullptr;
    if (!store) {
        Log::Error("ActionMapper: no store of user data, the key layout will not be saved");
        return;
    }
    store->Save();
}

bool ActionMapper::AreAllActionsMapped() {
    engine::input::ControllerMap* map = DefaultKeyboardMap();
    if (!map) return false;
    // Returns at the first unmapped line, so a call logs one warning at most. With a map but no
    // enabled lines the answer is true.
    for (ActionMapper* m : actionMappers) {
        bool mapped = false;
        // Looks at the button action alone, not at the axis action. A binding that is disabled or
        // not of button type does not count.
        for (const InputBinding* b : map->BindingsOfAction(m->primaryActionId))
            if (b->enabled && b->elementType == engine::input::ElementType::Button) mapped = true;
        if (!mapped) {
            Log::Warning("Action: " + (m->controllerButton ? m->controllerButton->actionName : std::string()) + " is not mapped");
            return false;
        }
    }
    return true;
}

// Returns the lowest accepted code that no binding of the map uses. With 28 and 29 bound and 30 to
// avoid, the answer is 31 if that is free. 0 means no map or no free key, and isAlphaNumericKey
// refuses it.
int ActionMapper::FindUnusedKey(int toAvoid) const {
    engine::input::ControllerMap* map = DefaultKeyboardMap();
    if (!map) {
        Log::Error("Couldn't find default keyboard map, aborting");
        return 0;
    }
    for (int code = 28; code <= 276; ++code) {
        if (!isAlphaNumericKey(code) || code == toAvoid) continue;
        bool used = std::any_of(map->Bindings().begin(), map->Bindings().end(),
                                [&](const InputBinding& b) { return b.elementIndex == code; });
        if (!used) return code;
    }
    return 0;
}

}  // namespace morvex
