/*
 * Follows which device drives the game, finds the glyphs for it, shares out the pads between
 * players and plays rumble and haptics. OnStart subscribes to the input service and loads the
 * tables; OnFrame then watches for a change of controller and announces it through the static
 * onControllerChange. A glyph lookup goes from action to binding, from there to an element name,
 * and from model and name to a sprite. Touch is a flag laid over the controller state, set by a
 * finger and cleared when another device is used.
 */
#include "game/input/ControllerManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/input/RawInput.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Sprite.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/core/Preferences.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/CameraSources.h"
#include "game/base/Recyclable.h"
#include "game/base/Recycler.h"
#include "game/input/TouchInput.h"

namespace morvex {

using engine::Log;
using engine::input::ControllerType;
using engine::input::InputBinding;

namespace {

// The events are static and outlive the manager, so their listeners have to be dropped separately
// on a reset.
engine::StaticReset resetEvents{"ControllerManager events", [] {
                                    ControllerManager::onControllerChange.Clear();
                                    ControllerManager::onPlayerInput.Clear();
                                }};

// Accepts null, because the current or last controller may be absent when a change is logged.
std::string NameOf(const engine::input::InputController* c) { return c ? c->name : std::string("none"); }
std::string HardwareNameOf(const engine::input::InputController* c) { return c ? c->hardwareName : std::string("none"); }

bool IsArrowKey(const InputBinding& b) {
    using engine::input::KeyCode;
    KeyCode k = b.keyCode();
    return k == KeyCode::UpArrow || k == KeyCode::DownArrow || k == KeyCode::LeftArrow || k == KeyCode::RightArrow;
}

// This and the three helpers below read a missing GameParameters as false, so a feature stays off
// until the parameters exist.
bool UseController() {
    GameParameters* p = GameParameters::Instance();
    return p && p->useController;
}
bool UseMouse() {
    GameParameters* p = GameParameters::Instance();
    return p && p->useMouse;
}
bool UseKeyboardInMultiplayer() {
    GameParameters* p = GameParameters::Instance();
    return p && p->useKeyboardInMultiplayer;
}
bool UseGamepadTemplate() {
    GameParameters* p = GameParameters::Instance();
    return p && p->useGamepadTemplate;
}
bool GameIsPaused() { return GameManager::HasInstance() && GameManager::Instance()->isPaused; }

// Exact, case-sensitive match with the names used in the content files. An unknown name gives no
// value, and the loaders skip that record.
std::optional<ControllerManager::ControllerModel> ModelFromName(std::string_view name) {
    using M = ControllerManager::ControllerModel;
    static constexpr std::pair<std::string_view, M> kNames[] = {
        {"Keyboard", M::Keyboard},   {"XboxController", M::XboxController}, {"NintendoProController", M::NintendoProController},
        {"SonyController", M::SonyController}, {"SiriRemote", M::SiriRemote}, {"DefaultController", M::DefaultController},
        {"Mouse", M::Mouse},         {"Touch", M::Touch}};
    for (auto& [n, m] : kNames)
        if (n == name) return m;
    return std::nullopt;
}

std::optional<ControllerManager::ControlType> ControlTypeFromName(std::string_view name) {
    if (name == "Navigation") return ControllerManager::ControlType::Navigation;
    if (name == "Shortcuts") return ControllerManager::ControlType::Shortcuts;
    return std::nullopt;
}

}  // namespace

// records --------------------------------------------------------------------

void ControllerManager::ElementGlyph::SplitNames() {
    // Rebuilds the list from the comma-separated names, so calling it again does not add
    // duplicates. "A,B" gives A and B, and "A," gives A and an empty name. Spaces are kept, so a
    // blank after a comma becomes part of the name and has to match too.
    elementNames.clear();
    size_t start = 0;
    while (start <= names.size()) {
        size_t comma = names.find(',', start);
        if (comma == std::string::npos) comma = names.size();
        elementNames.push_back(names.substr(start, comma - start));
        start = comma + 1;
    }
}

// Brings one record into a valid state and applies the fade for deltaTime. The time left is
// limited first, so a negative rest becomes 0 and an overlong request is cut to kMaxRumbleTime.
void ControllerManager::Rumble::Reset(float deltaTime) {
    remainingTime = std::clamp(remainingTime, 0.0f, kMaxRumbleTime);
    if (remainingTime <= 0) {
        leftIntensity = rightIntensity = fadeOutDuration = 0;
        return;
    }
    if (fadeOutDuration != 0 && remainingTime <= fadeOutDuration) {
        // The fall is a share of full strength, not of the current one. With a fade of 0.5 s and
        // steps of 0.1 s each step takes off 0.2, so an intensity of 1 needs five steps and one of
        // 0.4 is gone after two. The test for a zero fade keeps the division valid.
        float fall = deltaTime / fadeOutDuration;
        leftIntensity = std::max(0.0f, leftIntensity - fall);
        rightIntensity = std::max(0.0f, rightIntensity - fall);
    }
}

// The model and glyph lists are not among the registered fields; LoadModels and LoadGlyphs fill
// them from content.
void ControllerManager::Describe(engine::TypeBuilder<ControllerManager>& t) {
    t.Field("useAlternateButtonForDefaultController", &ControllerManager::useAlternateButtonForDefaultController);
    t.Field("considerMouseAsKeyboard", &ControllerManager::considerMouseAsKeyboard);
    t.Field("defaultActionName", &ControllerManager::defaultActionName);
    t.Field("modelToControllerName", &ControllerManager::modelToControllerName);
    t.Field("excludeJoystickFromMultiplayer", &ControllerManager::excludeJoystickFromMultiplayer);
    t.Field("touchFeedback", &ControllerManager::touchFeedback);
    t.Field("guiInput", &ControllerManager::guiInput);
}

// start and frame ----------------------------------------------------------------

void ControllerManager::OnStart() {
    // Comes before the controller test, so touches are heard even when the game runs without
    // controllers.
    ListenToTouches();
    if (!UseController()) return;
    if (!inputManager) inputManager = engine::input::ControllerInput::Current();
    // Returning here leaves started_ false, and OnFrame then does nothing beyond the touch check.
    if (!inputManager) {
        Log::Warning("ControllerManager: no controller-input service, controllers are not followed");
        return;
    }
    // Remembers which service was subscribed to, so that OnDestroy can tell whether it is still
    // the current one.
    listenedService_ = inputManager;
    inputManager->onControllerConnected.Add(this, &ControllerManager::OnControllerConnected);
    inputManager->onControllerDisconnected.Add(this, &ControllerManager::OnControllerDisconnected);
    // Taken before the first frame, so the controller already in use at the start is not announced
    // as a change.
    lastActiveController = GetCurrentController(nullptr);
    // Lists that already hold records are kept; content is read for empty ones alone.
    if (models.empty()) LoadModels();
    if (glyphs.empty() && animatedGlyphs.empty()) LoadGlyphs();
    // Has to follow the loading: GetModelFor answers with defaultModel for as long as this table
    // is empty.
    BuildModelTable();
    ResetAllRumbles();
    engine::platform::Haptics::Current().Initialise();
    for (InputPlayer* p : inputManager->Players()) {
        p->onButtonJustReleased.Add(this, &ControllerManager::OnPlayerInput);
        // The players are noted down so that OnDestroy removes the handler from the same ones that
        // got it here.
        listenedPlayers_.push_back(p);
    }
    InstallCameraHooks();
    started_ = true;
}

void ControllerManager::OnFrame() {
    // Runs ahead of the start test, because touch can be current without a controller service
    // having been started.
    LeaveTouchOnControllerUse();
    if (!started_ || !UseController()) return;
    CheckActiveController();
    if (GameIsPaused()) {
        ResetAllRumbles();
        // Pulses asked for during a pause are dropped, so they do not all come out when play
        // resumes.
        hapticsList.clear();
        return;
    }
    // The strengths are sent before the time is taken off. A rumble of 0.01 s in a frame of 0.016
    // s is therefore still felt for a frame; advancing then sets it to zero, and the next frame
    // stops the pad.
    ApplyRumble();
    AdvanceRumbles(engine::Time::DeltaTime());
}

void ControllerManager::ListenToTouches() {
    // May be called again after guiInput changes. The same input is not subscribed twice, and
    // nothing happens without parameters or with touch switched off.
    TouchInput* input = guiInput.Get();
    if (!input || input == listenedTouches_.Get() || !GameParameters::HasInstance() || !GameParameters::Instance()->useTouch)
        return;
    // The old input is let go before the new one is taken, so a touch is not reported from both.
    if (TouchInput* old = listenedTouches_.Get()) old->onTouchDown.Remove(this, &ControllerManager::OnTouchDown);
    input->onTouchDown.Add(this, &ControllerManager::OnTouchDown);
    listenedTouches_ = input;
}

// The feedback stands upright: the identity rotation.
void ControllerManager::OnTouchDown(const InputHit& hit) {
    // A finger on the screen (not the pointer read as a touch) makes touch the
    // model in use, so the on-screen controls draw, whatever else is in use.
    if (hit.touch.fingerId >= 0 && !touchIsCurrent_) {
        // The flag is raised before the event, so listeners asking for the current model already
        // get Touch. Later fingers find it set and do not fire the event again.
        touchIsCurrent_ = true;
        Log::Info("Current controller is Touch");
        onControllerChange.Invoke();
    }
    engine::input::RawInput* raw = engine::input::RawInput::Current();
    // The feedback effect appears where the cursor is visible; the switch to touch above does not
    // depend on that.
    if (!raw || !raw->CursorVisible()) return;
    if (Recyclable* prefab = touchFeedback.Get()) Recycler::Spawn(prefab, hit.point, engine::Quaternion(1, 0, 0, 0));
}

void ControllerManager::OnDestroy() {
    if (TouchInput* input = listenedTouches_.Get()) input->onTouchDown.Remove(this, &ControllerManager::OnTouchDown);
    // If another service has taken over, the remembered pointers may no longer be valid, so they
    // are left untouched. The listened players belong to that service and follow the same rule.
    if (listenedService_ && listenedService_ == engine::input::ControllerInput::Current()) {
        listenedService_->onControllerConnected.Remove(this, &ControllerManager::OnControllerConnected);
        listenedService_->onControllerDisconnected.Remove(this, &ControllerManager::OnControllerDisconnected);
        for (InputPlayer* p : listenedPlayers_) p->onButtonJustReleased.Remove(this, &ControllerManager::OnPlayerInput);
    }
    // The camera hooks are installed at the end of a successful start, so a manager that did not
    // get that far does not clear hooks it never set.
    if (started_) {
        CameraSources::mainControllerAxis = nullptr;
        CameraSources::setRumble = nullptr;
    }
    Singleton<ControllerManager>::OnDestroy();
}

void ControllerManager::InstallCameraHooks() {
    // The hooks hold a Ref instead of the bare pointer: once the manager is gone the axis reads 0
    // and a rumble request does nothing.
    engine::Ref<ControllerManager> self(this);
    CameraSources::mainControllerAxis = [self](std::string_view axis) {
        ControllerManager* m = self.Get();
        InputPlayer* main = m ? m->MainPlayerInput() : nullptr;
        return main ? main->GetAxis(axis) : 0.0f;
    };
    CameraSources::setRumble = [self](float left, float right, float duration, float fadeOut, int haptic) {
        // No player is passed on, so a rumble from the camera goes to the connected players that
        // have a record.
        if (ControllerManager* m = self.Get()) m->SetRumble(left, right, duration, fadeOut, static_cast<HapticType>(haptic));
    };
}

// events -----------------------------------------------------------------------

void ControllerManager::OnPlayerInput(const engine::input::InputActionEventData& data) {
    // Leaves early when nobody listens, which saves building the name string for each released
    // button.
    if (!onPlayerInput.HasListeners()) return;
    bool joystick = data.IsCurrentInputSource(ControllerType::Joystick);
    // The keyboard counts as a player's device if the game allows it in multiplayer. A release
    // from a mouse is not passed on.
    bool keyboard = data.IsCurrentInputSource(ControllerType::Keyboard) && UseKeyboardInMultiplayer();
    if (joystick || keyboard) onPlayerInput.Invoke(data.player, std::string(data.actionName));
}

void ControllerManager::OnControllerStatus(const char* what, const engine::input::ControllerStatusChangedEventArgs& args) {
    Log::Info(std::string(what) + args.name + " Type: " + std::string(engine::input::ControllerTypeName(args.controllerType)));
    // For a pad the check is made at once instead of in the next frame. Other device types are
    // just logged.
    if (args.controllerType == ControllerType::Joystick) CheckActiveController();
}
void ControllerManager::OnControllerConnected(const engine::input::ControllerStatusChangedEventArgs& args) {
    OnControllerStatus("Controller connected: ", args);
}
void ControllerManager::OnControllerDisconnected(const engine::input::ControllerStatusChangedEventArgs& args) {
    OnControllerStatus("Controller disconnected: ", args);
}

// Compares the controller in use with the remembered one and speaks up on a difference. A
// remembered controller that no longer exists reads as null, so its loss counts as a change too.
void ControllerManager::CheckActiveController() {
    InputController* c = GetCurrentController(nullptr);
    InputController* last = lastActiveController.Get();
    if (c == last) return;
    Log::Info("Current controller is " + NameOf(c) + " (" + HardwareNameOf(c) + "), last was: " + NameOf(last));
    // Stored before the event, because ShouldUseAlternateButton reads it and listeners may ask
    // during the call.
    lastActiveController = c;
    onControllerChange.Invoke();
}

// models --------------------------------------------------------------------------

ControllerManager::InputPlayer* ControllerManager::MainPlayerInput() const {
    // Falls back on the current service, so the queries also work before OnStart has set
    // inputManager.
    engine::input::ControllerInput* service = inputManager ? inputManager : engine::input::ControllerInput::Current();
    return service ? service->GetPlayer(0) : nullptr;
}

// Order of choice: the device the player used last, then the first pad, then the keyboard. A
// connected pad is thus preferred until some device has been used. A null player stands for the
// main one.
ControllerManager::InputController* ControllerManager::GetCurrentController(InputPlayer* inputPlayer) const {
    InputPlayer* p = inputPlayer ? inputPlayer : MainPlayerInput();
    if (!p) return nullptr;
    if (InputController* last = p->LastActiveController()) return last;
    // Asked every frame: the first pad is read without copying the list.
    if (InputController* pad = p->FirstJoystick()) return pad;
    return p->Keyboard();
}

// Maps a device to its model, first by fixed rules for mouse and keyboard, then through the name
// table. It does not look at the touch flag; GetCurrentModel does that.
ControllerManager::ControllerModel ControllerManager::GetModelFor(const InputController* controller) const {
    if (!controller || controllersToModel.empty()) return defaultModel;
    bool mouse = controller->type == ControllerType::Mouse;
    bool keyboard = controller->type == ControllerType::Keyboard;
    // Without mouse support neither device is shown as such: both count as Touch, before the table
    // is asked.
    if (!UseMouse() && (mouse || keyboard)) return ControllerModel::Touch;
    if (UseMouse() && mouse && considerMouseAsKeyboard) return ControllerModel::Keyboard;
    // Pads reporting this general name cannot be told apart by it, so the model picked in
    // UpdateActiveController is used as the key instead.
    bool generic = controller->hardwareName.find("XInput Gamepad") != std::string::npos;
    auto lookUp = [&](const std::string& key) -> std::optional<ControllerModel> {
        for (auto& [name, model] : controllersToModel)
            if (name == key) return model;
        return std::nullopt;
    };
    // The hardware name goes before the plain name, so a pad listed under both gets the model of
    // the hardware name. For a general pad both calls use the same key, and a miss ends in
    // defaultModel.
    if (auto m = lookUp(generic ? currentSelectedModel : controller->hardwareName)) return *m;
    if (auto m = lookUp(generic ? currentSelectedModel : controller->name)) return *m;
    return defaultModel;
}

ControllerManager::ControllerModel ControllerManager::GetCurrentModel(InputPlayer* inputPlayer) const {
    // The flag belongs to the main player. Another player's pad keeps its own model while someone
    // touches the screen.
    if (touchIsCurrent_ && (!inputPlayer || inputPlayer == MainPlayerInput())) return ControllerModel::Touch;
    return GetModelFor(GetCurrentController(inputPlayer));
}

void ControllerManager::LeaveTouchOnControllerUse() {
    if (!touchIsCurrent_) return;
    InputPlayer* main = MainPlayerInput();
    if (!main) return;
    bool used = false;
    // Activity on the main player's keyboard, mouse or first pad ends touch. Any of the three may
    // be absent.
    for (InputController* c : {main->Keyboard(), main->Mouse(), main->FirstJoystick()})
        if (c && c->HadActivityThisFrame()) used = true;
    if (!used) return;
    // Cleared before the event, so listeners asking for the current model get the device that has
    // just been used.
    touchIsCurrent_ = false;
    Log::Info("Current controller is " + NameOf(GetCurrentController(nullptr)) + ", last was: Touch");
    onControllerChange.Invoke();
}

// The result points into models and is no longer valid once LoadModels has replaced that list.
// Null means no record describes the current model.
const ControllerManager::ControllerToModel* ControllerManager::GetControllerToModel(InputPlayer* inputPlayer) const {
    ControllerModel m = GetCurrentModel(inputPlayer);
    for (const ControllerToModel& r : models)
        if (r.controller == m) return &r;
    return nullptr;
}

// Flattens the records into pairs of name and model, which GetModelFor searches. It has to run
// again after models changes, or lookups go on using the old names.
void ControllerManager::BuildModelTable() {
    controllersToModel.clear();
    for (const ControllerToModel& record : models)
        for (const std::string& name : record.names) {
            auto same = std::find_if(controllersToModel.begin(), controllersToModel.end(),
                                     [&](const auto& entry) { return entry.first == name; });
            if (same != controllersToModel.end()) {
                Log::Warning("ControllerManager: the controller name \"" + name +
                             "\" is listed by two models; the first one keeps it");
                continue;
            }
            controllersToModel.emplace_back(name, record.controller);
        }
}

// Replaces the records from a JSON file, or returns false and leaves them as they were. Fields
// missing from an entry keep the defaults of ControllerToModel.
bool ControllerManager::LoadModels(std::string_view contentPath) {
    std::string error;
    auto text = engine::Content::ReadText(contentPath, &error);
    if (!text) {
        Log::Error("ControllerManager: " + std::string(contentPath) + " could not be read: " + error);
        return false;
    }
    // With exceptions switched off, broken text gives a discarded value. That is not an object, so
    // the test below catches it together with a wrong layout.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("models") || !json["models"].is_array()) {
        Log::Error("ControllerManager: " + std::string(contentPath) + " holds no \"models\" list");
        return false;
    }
    // Records gather here and move over at the end, so the failures above cannot leave a
    // half-filled list.
    std::vector<ControllerToModel> read;
    for (const auto& entry : json["models"]) {
        auto model = entry.is_object() && entry.contains("controller") && entry["controller"].is_string()
                         ? ModelFromName(entry["controller"].get<std::string>())
                         : std::nullopt;
        if (!model) {
            Log::Warning("ControllerManager: a model record of " + std::string(contentPath) + " names no known model, skipped");
            continue;
        }
        ControllerToModel r;
        r.controller = *model;
        auto control = [&](const char* key, ControlType& out) {
            // The key is tested first because indexing a const JSON object with a missing key is
            // undefined. A word that names no control type leaves the default in place.
            if (entry.contains(key) && entry[key].is_string())
                if (auto t = ControlTypeFromName(entry[key].get<std::string>())) out = *t;
        };
        control("globalControl", r.globalControl);
        control("navigationControl", r.navigationControl);
        control("inGameControl", r.inGameControl);
        control("menusControl", r.menusControl);
        control("modesControl", r.modesControl);
        control("codexControl", r.codexControl);
        control("popupControl", r.popupControl);
        if (entry.contains("axisFactor") && entry["axisFactor"].is_number()) r.axisFactor = entry["axisFactor"].get<float>();
        if (entry.contains("dragFactor") && entry["dragFactor"].is_number()) r.dragFactor = entry["dragFactor"].get<float>();
        if (entry.contains("names") && entry["names"].is_array())
            for (const auto& n : entry["names"])
                if (n.is_string()) r.names.push_back(n.get<std::string>());
        read.push_back(std::move(r));
    }
    models = std::move(read);
    // This list is optional: a file without it keeps the names set before.
    if (json.contains("modelToControllerName") && json["modelToControllerName"].is_array()) {
        modelToControllerName.clear();
        for (const auto& n : json["modelToControllerName"])
            if (n.is_string()) modelToControllerName.push_back(n.get<std::string>());
    }
    return true;
}

// Fills both glyph lists from JSON. A file that cannot be used returns false before anything is
// cleared, so the old glyphs stay. A sprite that does not load costs its own entry and not the
// whole set.
bool ControllerManager::LoadGlyphs(std::string_view contentPath) {
    std::string error;
    auto text = engine::Content::ReadText(contentPath, &error);
    nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!json.is_object()) {
        Log::Error("ControllerManager: " + std::string(contentPath) + " could not be read: " + (text ? "not a JSON object" : error));
        return false;
    }
    // Content is read as it stands: a member of the wrong kind counts as absent.
    auto member = [](const nlohmann::json& j, const char* key) -> const nlohmann::json* {
        if (!j.is_object()) return nullptr;
        auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    };
    auto list = [&](const nlohmann::json& j, const char* key) {
        // Returns a copy, or an empty array for a missing or wrong member, so the loops below need
        // no tests. The copy lives as long as the loop over it, and pointers from member() into
        // its entries are valid that long.
        const nlohmann::json* m = member(j, key);
        return m && m->is_array() ? *m : nlohmann::json::array();
    };
    auto sprite = [&](const nlohmann::json* path) -> std::shared_ptr<engine::Sprite> {
        if (!path || !path->is_string()) return nullptr;
        std::string why;
        auto loaded = engine::Sprite::Load(path->get<std::string>(), &why);
        if (!loaded) Log::Warning("ControllerManager: glyph " + path->get<std::string>() + " did not load: " + why);
        return loaded;
    };
    glyphs.clear();
    animatedGlyphs.clear();
    for (const auto& set : list(json, "glyphs")) {
        const nlohmann::json* controller = member(set, "controller");
        auto model = controller && controller->is_string() ? ModelFromName(controller->get<std::string>()) : std::nullopt;
        if (!model) {
            Log::Warning("ControllerManager: a glyph set of " + std::string(contentPath) + " names no known model, skipped");
            continue;
        }
        ControllerGlyphs read{*model, {}};
        for (const auto& entry : list(set, "glyphs")) {
            const nlohmann::json* names = member(entry, "names");
            ElementGlyph g;
            g.sprite = sprite(member(entry, "sprite"));
            if (!g.sprite || !names || !names->is_string()) continue;
            g.names = names->get<std::string>();
            // Splitting once while loading leaves GetGlyphWithElement with plain comparisons.
            g.SplitNames();
            read.glyphs.push_back(std::move(g));
        }
        glyphs.push_back(std::move(read));
    }
    for (const auto& entry : list(json, "animatedGlyphs")) {
        AnimatedGlyph a{sprite(member(entry, "baseSprite")), sprite(member(entry, "secondSprite"))};
        // A pair missing either sprite is dropped. That also keeps a null base out of the list, so
        // GetSecondaryGlyph cannot find a partner for a missing glyph.
        if (a.baseSprite && a.secondSprite) animatedGlyphs.push_back(std::move(a));
    }
    return true;
}

// Tells whether a zone of the interface is worked with shortcuts instead of navigation, according
// to the record of the last active controller.
bool ControllerManager::ShouldUseAlternateButton(ControlZone zone) const {
    if (!lastActiveController) {
        engine::input::ControllerInput* service = inputManager ? inputManager : engine::input::ControllerInput::Current();
        // With no controller known yet, a present mouse means no alternate buttons; without a
        // mouse, or without a service, the answer is yes.
        return !(service && service->Raw().MousePresent());
    }
    ControllerModel m = GetModelFor(lastActiveController.Get());
    const ControllerToModel* record = nullptr;
    for (const ControllerToModel& r : models)
        if (r.controller == m) record = &r;
    // Fallbacks in order: the default model has its own setting, another model without a record
    // borrows the first one, and with no records at all the answer is false.
    if (!record && m == defaultModel) return useAlternateButtonForDefaultController;
    if (!record && !models.empty()) record = &models.front();
    if (!record) return false;  // no records describe any model
    ControlType type;
    switch (zone) {
        case ControlZone::Global: type = record->globalControl; break;
        case ControlZone::InGame: type = record->inGameControl; break;
        case ControlZone::Menus: type = record->menusControl; break;
        case ControlZone::Modes: type = record->modesControl; break;
        case ControlZone::Codex: type = record->codexControl; break;
        case ControlZone::Popup: type = record->popupControl; break;
        case ControlZone::Navigation: type = record->navigationControl; break;
        // An unknown zone has to return here, because type would otherwise be read without having
        // been set.
        default: return false;
    }
    return type == ControlType::Shortcuts;
}

// The first non-empty joystick name decides: 3 and 2 for the two names tested, 1 for another one,
// 0 for none. With an empty name followed by "Wireless Controller" the result is 2.
int ControllerManager::GetIndexControllerLayout() const {
    engine::input::ControllerInput* service = inputManager ? inputManager : engine::input::ControllerInput::Current();
    if (!service) return 0;
    for (const std::string& name : service->Raw().JoystickNames()) {
        if (name.empty()) continue;
        if (name == "Pro Controller") return 3;
        if (name == "Wireless Controller") return 2;
        return 1;
    }
    return 0;
}

namespace {
// Asks the players in order of id and stops at the first yes. Without a service the answer is no.
template <class Ask>
bool AnyPlayer(Ask ask) {
    engine::input::ControllerInput* service = engine::input::ControllerInput::Current();
    if (!service) return false;
    for (int id = 0; id < service->PlayerCount(); ++id)
        if (ask(*service->GetPlayer(id))) return true;
    return false;
}
}  // namespace

bool ControllerManager::GetButtonDown(std::string_view action) {
    return AnyPlayer([&](InputPlayer& p) { return p.GetButtonDown(action); });
}
bool ControllerManager::GetButtonUp(std::string_view action) {
    return AnyPlayer([&](InputPlayer& p) { return p.GetButtonUp(action); });
}

// glyphs ---------------------------------------------------------------------------

std::shared_ptr<engine::Sprite> ControllerManager::GetGlyphWithAction(std::string_view action) {
    // Uses the real controller and its model, so the glyph of a pad or key is returned even while
    // touch is current.
    InputController* c = GetCurrentController(nullptr);
    return GetGlyphWithAction(action, c, GetModelFor(c), nullptr);
}

const InputBinding* ControllerManager::FindBinding(InputPlayer& player, const InputController& controller,
                                                   int actionId) const {
    // A change refreshes every glyph on screen: nothing here allocates.
    bool keyboard = controller.type == ControllerType::Keyboard;
    for (const auto& map : player.MapsView()) {
        // Other devices' maps and disabled maps are passed over, so a glyph does not show a
        // binding that is switched off.
        if (map->controllerType() != controller.type || map->controllerId() != controller.id || !map->enabled) continue;
        const InputBinding* first = nullptr;
        int count = 0;
        for (const InputBinding& b : map->Bindings()) {
            if (b.actionId != actionId) continue;
            if (++count == 1) first = &b;
            // On a keyboard a key other than an arrow is preferred. For an action bound to the up
            // arrow and then to W, W is returned; bound to the arrow alone, the arrow is. With two
            // arrows and nothing else the search goes on to the next map.
            if (!keyboard || !IsArrowKey(b)) return &b;
        }
        if (count == 1) return first;  // bound once, even to an arrow
    }
    // Reached when no map settled the matter; the service's own first binding is taken then, and
    // it may be null.
    return player.GetFirstBindingWithAction(controller, actionId);
}

std::shared_ptr<engine::Sprite> ControllerManager::GetGlyphWithAction(std::string_view action, InputController* controller,
                                                                      ControllerModel model, InputPlayer* inputPlayer) {
    InputPlayer* player = inputPlayer ? inputPlayer : MainPlayerInput();
    if (!player || !controller) return nullptr;
    // The mouse is looked up through the keyboard's bindings, while the model passed in stays as
    // it is.
    if (controller->type == ControllerType::Mouse) {
        controller = player->Keyboard();
        if (!controller) return nullptr;
    }
    engine::input::ControllerInput* service = inputManager ? inputManager : engine::input::ControllerInput::Current();
    if (!service) return nullptr;
    // An empty name asks for the default action, so a glyph can be had without naming one.
    const engine::input::InputAction* a = service->FindAction(action.empty() ? std::string_view(defaultActionName) : action);
    if (!a) return nullptr;
    const InputBinding* binding = FindBinding(*player, *controller, a->id);
    if (!binding) return nullptr;
    std::string_view element;
    const engine::input::GamepadTemplate* tmpl = controller->Template();
    // Chooses whose names the glyph tables are searched with. The default model uses the
    // template's names whenever there is a template; other models do so if the parameters ask for
    // it. In the remaining cases it is the name the device gives its own element.
    if ((model != ControllerModel::DefaultController && !UseGamepadTemplate()) || !tmpl) {
        element = binding->elementIdentifierName;
    } else {
        // targets_ is a member that is filled again for each lookup, so its content holds until
        // the next call. The first target decides the glyph.
        if (tmpl->GetElementTargets(*binding, targets_) == 0 || !targets_.front().element) return nullptr;
        element = targets_.front().element->descriptiveName;
    }
    return GetGlyphWithElement(model, element);
}

// The name has to match exactly. Several sets may describe the same model: the search goes through
// them in order and the first hit wins.
std::shared_ptr<engine::Sprite> ControllerManager::GetGlyphWithElement(ControllerModel model, std::string_view elementName) const {
    for (const ControllerGlyphs& set : glyphs) {
        if (set.controller != model) continue;
        for (const ElementGlyph& g : set.glyphs)
            if (std::find(g.elementNames.begin(), g.elementNames.end(), elementName) != g.elementNames.end()) return g.sprite;
    }
    return nullptr;
}

// Compares the sprite objects, not their paths, so the base has to be the very object found by the
// glyph lookup. Returning the base itself signals that there is no second frame, which
// ControllerButton reads as no animation.
std::shared_ptr<engine::Sprite> ControllerManager::GetSecondaryGlyph(const std::shared_ptr<engine::Sprite>& baseSprite) const {
    for (const AnimatedGlyph& a : animatedGlyphs)
        if (a.baseSprite == baseSprite) return a.secondSprite;
    return baseSprite;
}

// layouts and assignment ------------------------------------------------------------

bool ControllerManager::LoadLayout(std::string_view layout) {
    InputPlayer* main = MainPlayerInput();
    engine::input::ControllerInput* service = inputManager ? inputManager : engine::input::ControllerInput::Current();
    if (!main || !service) {
        Log::Error("ControllerManager: no main input player, layout " + std::string(layout) + " not loaded");
        return false;
    }
    // Checked before any map is touched, since switching all maps off for an unknown layout would
    // leave the pads without one.
    if (service->LayoutId(layout) < 0) {
        Log::Error("ControllerManager: unknown controller layout \"" + std::string(layout) + "\", the maps stay as they are");
        return false;
    }
    // Everything for pads goes off first, so that the chosen layout is not active together with
    // the previous one. The keyboard maps are not affected.
    main->SetAllMapsEnabled(false, ControllerType::Joystick);
    main->SetMapsEnabled(true, ControllerType::Joystick, "Default", layout);
    InputController* c = GetCurrentController(nullptr);
    Log::Info("Set maps to " + std::string(layout) + " for controller " + NameOf(c) + " " + HardwareNameOf(c));
    return true;
}

void ControllerManager::UpdateActiveController(int index) {
    Log::Info("UpdateActiveController: " + std::to_string(index));
    // With three names the valid indices are 0 to 2. Refused values leave both the index and the
    // selected model as they were.
    if (index < 0 || index >= static_cast<int>(modelToControllerName.size())) {
        Log::Warning("ControllerManager: no controller name at layout index " + std::to_string(index) + ", ignored");
        return;
    }
    currentIndexControllerLayout = index;
    currentSelectedModel = modelToControllerName[static_cast<size_t>(index)];
    // Fired even when no device changed, because general pads may now have another model and their
    // glyphs have to be redrawn.
    onControllerChange.Invoke();
}

// With maxPlayers at 2 the players with ids 0 and 1 take part. The mode flag has to be set before
// the reassignment, which reads it.
void ControllerManager::EnterMultiplayerControls(int maxPlayers) {
    if (!inputManager) return;
    isInMultiplayerMode = true;
    for (InputPlayer* p : inputManager->Players()) p->isPlaying = p->id() < maxPlayers;
    inputManager->SetMaxJoysticksPerPlayer(1);
    ReassignControllersToPlayers();
}

void ControllerManager::LeaveMultiplayerControls() {
    if (!inputManager) return;
    isInMultiplayerMode = false;
    // Back to a single player: id 0 alone plays, and the raised limit lets that player hold up to
    // 100 pads.
    for (InputPlayer* p : inputManager->Players()) p->isPlaying = p->id() == 0;
    inputManager->SetMaxJoysticksPerPlayer(100);
    ReassignControllersToPlayers();
}

// Takes pads away from the players and lets the service hand them out again. It uses inputManager
// without a test, so callers check it first, as both multiplayer methods do.
void ControllerManager::ReassignControllersToPlayers() {
    InputController* current = GetCurrentController(nullptr);
    // The pad in the main player's hands is kept, so switching modes does not take it away. If the
    // keyboard or mouse is in use, no pad is protected.
    InputController* kept = current && current->type == ControllerType::Joystick ? current : nullptr;
    bool single = inputManager->JoystickCount() == 1;
    for (InputPlayer* p : inputManager->Players()) {
        auto pads = p->Joysticks();
        for (auto it = pads.rbegin(); it != pads.rend(); ++it) {
            if (*it == kept) continue;
            // A lone pad in multiplayer stays where it is here; the step below decides about it.
            if (isInMultiplayerMode && single) continue;
            p->RemoveJoystick(**it);
        }
    }
    // With one pad and a keyboard that may take part, the pad is given to player 1. The joystick
    // count of 1 makes sure front() has an element.
    if (isInMultiplayerMode && UseKeyboardInMultiplayer() && single && inputManager->PlayerCount() > 1)
        inputManager->GetPlayer(1)->AddJoystick(*inputManager->Joysticks().front());
    inputManager->AutoAssignJoysticks();
}

void ControllerManager::ExcludeJoystick(bool exclude) {
    if (!inputManager) return;
    for (InputController* j : inputManager->Joysticks())
        if (std::find(excludeJoystickFromMultiplayer.begin(), excludeJoystickFromMultiplayer.end(), j->name) !=
            excludeJoystickFromMultiplayer.end())
            j->enabled = exclude;
}

// rumble and haptics -------------------------------------------------------------------

void ControllerManager::InitRumbleForPlayer(Player* player) {
    // Asking again for a player who has a record changes nothing, so a rumble in progress is not
    // reset. The null test comes first because RumbleOf compares pointers and could match a record
    // whose player is gone.
    if (!player || RumbleOf(player)) return;
    currentRumbles.push_back({engine::Ref<Player>(player), Rumble{}});
}

// The pointer leads into currentRumbles; do not hold it across a call that adds or removes
// records.
const ControllerManager::Rumble* ControllerManager::RumbleOf(const Player* player) const {
    for (const PlayerRumble& r : currentRumbles)
        if (r.player.Get() == player) return &r.rumble;
    return nullptr;
}

// With a player given, that record alone is changed, and created if needed. Without one, the
// existing records of connected players are changed.
void ControllerManager::SetRumble(float leftIntensity, float rightIntensity, float duration, float fadeOutDuration,
                                  HapticType haptic, Player* player) {
    InitRumbleForPlayer(player);
    for (PlayerRumble& r : currentRumbles) {
        Player* p = r.player.Get();
        if (!p) continue;
        if (player ? p != player : !PlayerManager::IsPlayerConnected(p)) continue;
        // Overlapping rumbles merge by taking the larger value. A strength of 0.3 with 1.0 s left,
        // joined by 0.6 for 0.2 s, runs on at 0.6 for 1.0 s. The fade is not merged: the latest
        // request sets it.
        r.rumble.remainingTime = std::max(r.rumble.remainingTime, duration);
        r.rumble.leftIntensity = std::max(r.rumble.leftIntensity, leftIntensity);
        r.rumble.rightIntensity = std::max(r.rumble.rightIntensity, rightIntensity);
        r.rumble.fadeOutDuration = fadeOutDuration;
    }
    // Queued for ApplyRumble instead of played here, so that several requests in one frame can be
    // joined.
    if (haptic != HapticType::None && GetCurrentModel() == ControllerModel::Touch && Preferences::vibrationOn())
        hapticsList.push_back(haptic);
}

void ControllerManager::ResetAllRumbles(float) {
    for (PlayerRumble& r : currentRumbles) r.rumble.Reset(0);
}

// Sends the current state to one kind of output: device haptics while touch is current, pad motors
// otherwise. The queue is emptied on each path, so an old pulse does not turn up after a change of
// device.
void ControllerManager::ApplyRumble() {
    if (!Preferences::vibrationOn()) {
        hapticsList.clear();
        return;
    }
    if (GetCurrentModel() == ControllerModel::Touch) {
        PlayHaptics();
        return;
    }
    hapticsList.clear();
    for (PlayerRumble& r : currentRumbles) {
        Player* p = r.player.Get();
        // A player may be gone or have no input player yet; the record stays and is passed over
        // for this frame.
        if (!p || !p->inputPlayer) continue;
        ControllerModel m = GetCurrentModel(p->inputPlayer);
        // The last active device decides, so a player who is typing gets no rumble on a pad that
        // is lying idle.
        if (m == ControllerModel::Keyboard || m == ControllerModel::Mouse || m == ControllerModel::Touch) continue;
        InputController* pad = GetCurrentController(p->inputPlayer);
        if (!pad || pad->type != ControllerType::Joystick || !pad->supportsVibration) continue;
        // Strengths that have run out turn into an explicit stop, since the motors would otherwise
        // keep the last value they were given.
        if (r.rumble.leftIntensity + r.rumble.rightIntensity <= 0)
            pad->StopVibration();
        else
            pad->SetVibration(r.rumble.leftIntensity, r.rumble.rightIntensity);
    }
}

void ControllerManager::PlayHaptics() {
    // Several pulses in one frame become a single light one instead of being played on top of each
    // other. A lone pulse plays as requested.
    if (hapticsList.size() > 1)
        engine::platform::Haptics::Current().Play(static_cast<int>(HapticType::LightImpact));
    else if (!hapticsList.empty())
        engine::platform::Haptics::Current().Play(static_cast<int>(hapticsList.front()));
    hapticsList.clear();
}

void ControllerManager::AdvanceRumbles(float deltaTime) {
    // Players who left the roster take their records with them.
    std::erase_if(currentRumbles, [](const PlayerRumble& r) { return !r.player; });
    for (PlayerRumble& r : currentRumbles) {
        // Time is taken off before Reset, which then limits it and works out the fade from the new
        // rest. A record that reaches 0 is silenced in the same call.
        r.rumble.remainingTime -= deltaTime;
        r.rumble.Reset(deltaTime);
    }
}

// debug aids -------------------------------------------------------------------------

void ControllerManager::PrintControllerName() const {
    Log::Info("PrintControllerName");
    if (!inputManager) return;
    // Empty names are skipped, as in GetIndexControllerLayout.
    for (const std::string& name : inputManager->Raw().JoystickNames())
        if (!name.empty()) Log::Info(name);
}

void ControllerManager::DumpAllControllerElements() const {
    if (!inputManager) return;
    for (InputController* j : inputManager->Joysticks()) {
        const engine::input::GamepadTemplate* tmpl = j->Template();
        // The elements come from the template, so a pad without one has nothing to list and is
        // left out altogether.
        if (!tmpl) continue;
        Log::Info(j->name + " " + j->hardwareName + " " + j->hardwareTypeGuid + " " + j->hardwareIdentifier);
        for (const auto& e : tmpl->Elements()) Log::Info(std::string(e.descriptiveName) + " " + std::to_string(e.id));
    }
}

}  // namespace morvex
