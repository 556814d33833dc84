/*
 * Turns raw device state into per-player input: one keyboard, one mouse and a changing set of
 * joysticks are handed to a fixed row of players that share one set of action definitions. The
 * constructor hooks into the raw input's events and the world's Physics systems, and the
 * destructor unhooks both, so the world and the raw input must outlive this object. Polls drive
 * the players' frame update, fixed steps drive their fixed update, and gamepad events add or
 * remove joysticks and then deal unowned ones out again. Joystick ownership is asked of the
 * players, not recorded here.
 */
#include "engine/input/ControllerInput.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/RawInput.h"
#include "engine/input/RemapStore.h"

namespace engine::input {

StaticReset ControllerInput::statics_{"ControllerInput", [] { current_ = nullptr; }};

ControllerInput::ControllerInput(World& world, RawInput& raw, InputContent content, ControllerInputSettings settings)
    : world_(&world), raw_(&raw), content_(std::move(content)), settings_(settings) {
    IndexActions();
    keyboard_ = std::make_unique<InputController>(ControllerType::Keyboard, 0, raw, settings_);
    mouse_ = std::make_unique<InputController>(ControllerType::Mouse, 0, raw, settings_);
    // At least one player always exists, even for a count of 0 or below, because the keyboard and
    // mouse go to players_[0] just after.
    int count = std::max(1, settings_.playerCount);
    for (int i = 0; i < count; ++i) players_.push_back(std::make_unique<InputPlayer>(*this, i));
    players_[0]->SetHasKeyboard(true);
    players_[0]->SetHasMouse(true);

    raw.onPolled.Add(this, &ControllerInput::UpdateFrame);
    raw.onGamepadConnected.Add(this, &ControllerInput::OnGamepadConnected);
    raw.onGamepadDisconnected.Add(this, &ControllerInput::OnGamepadDisconnected);
    // Physics systems run once per fixed step, after the components' OnFixedStep: 0.05 s of
    // accumulated time at a 0.02 s step gives two calls, and a short frame may give none.
    fixedSystem_ = world.AddSystem(SystemPhase::Physics, [this] { UpdateFixedStep(); });
    // Pads that connected before the service existed.
    for (const GamepadState& pad : raw.Gamepads()) OnGamepadConnected(pad);
    current_ = this;
}

ControllerInput::~ControllerInput() {
    world_->RemoveSystem(fixedSystem_);
    raw_->onPolled.Remove(this, &ControllerInput::UpdateFrame);
    raw_->onGamepadConnected.Remove(this, &ControllerInput::OnGamepadConnected);
    raw_->onGamepadDisconnected.Remove(this, &ControllerInput::OnGamepadDisconnected);
    players_.clear();  // maps first: they point back here
    // A later instance may have made itself current; its pointer must survive this one's end.
    if (current_ == this) current_ = nullptr;
}

// players and actions --------------------------------------------------------

InputPlayer* ControllerInput::GetPlayer(int id) const {
    return id >= 0 && id < PlayerCount() ? players_[id].get() : nullptr;
}

std::vector<InputPlayer*> ControllerInput::Players() const {
    std::vector<InputPlayer*> out;
    for (auto& p : players_) out.push_back(p.get());
    return out;
}

const InputAction* ControllerInput::FindAction(std::string_view name) const { return content_.FindAction(name); }

// The result points into content_, so it must not be kept across SetContent.
const InputAction* ControllerInput::FindAction(int id) const {
    int i = ActionIndex(id);
    return i < 0 ? nullptr : &content_.actions[i];
}

int ControllerInput::ActionIndex(int actionId) const {
    auto it = actionIndex_.find(actionId);
    return it == actionIndex_.end() ? -1 : it->second;
}

// emplace keeps the first entry when ids repeat: actions with ids 5, 7, 5 index as 5 -> 0 and 7 ->
// 1, and the third is reachable only by name or position.
void ControllerInput::IndexActions() {
    actionIndex_.clear();
    for (size_t i = 0; i < content_.actions.size(); ++i) actionIndex_.emplace(content_.actions[i].id, static_cast<int>(i));
}

void ControllerInput::SetContent(InputContent content) {
    content_ = std::move(content);
    // The index holds positions in the old action list, so it is rebuilt before the players
    // rebuild their maps. Clearing warned_ lets a name still unknown in the new content be
    // reported once more.
    IndexActions();
    warned_.clear();
    for (auto& p : players_) p->RebuildMaps();
}

void ControllerInput::WarnUnknownAction(std::string_view name) const {
    if (warned_.find(name) != warned_.end()) return;
    warned_.emplace(name);
    Log::Warning("Unknown input action: " + std::string(name));
}

// controllers ----------------------------------------------------------------

std::vector<InputController*> ControllerInput::Joysticks() const {
    std::vector<InputController*> out;
    for (auto& j : joysticks_) out.push_back(j.get());
    return out;
}

// Matches the id, not the position: after joystick 0 disconnects, joystick 1 sits first in the
// list but keeps its id.
InputController* ControllerInput::GetJoystick(int id) const {
    for (auto& j : joysticks_)
        if (j->id == id) return j.get();
    return nullptr;
}

InputController* ControllerInput::FindController(ControllerType type, int id) const {
    switch (type) {
        case ControllerType::Keyboard: return id == 0 ? keyboard_.get() : nullptr;
        case ControllerType::Mouse: return id == 0 ? mouse_.get() : nullptr;
        case ControllerType::Joystick: return GetJoystick(id);
    }
    return nullptr;
}

InputPlayer* ControllerInput::OwnerOf(const InputController& joystick) const {
    for (auto& p : players_)
        if (p->HasJoystick(joystick)) return p.get();
    return nullptr;
}

std::string ControllerInput::ElementNameFor(ControllerType type, int controllerId, ElementType elementType,
                                            int index) const {
    if (InputController* c = FindController(type, controllerId)) return c->ElementName(elementType, index);
    return {};
}

void ControllerInput::OnGamepadConnected(const GamepadState& pad) {
    // A pad can be reported twice, by the constructor's scan and by the event; the second report
    // is ignored.
    for (auto& j : joysticks_)
        if (j->gamepadId == pad.info.id) return;
    // Ids count up and are not reused, so a pad that reconnects comes back as a new joystick.
    auto joystick = std::make_unique<InputController>(ControllerType::Joystick, nextJoystickId_++, *raw_, settings_);
    joystick->gamepadId = pad.info.id;
    joystick->gamepadType = pad.info.type;
    joystick->name = std::string(GamepadFamilyName(pad.info.type));
    joystick->hardwareName = pad.info.name;
    joystick->hardwareTypeGuid = pad.info.guid;
    // The pad id keeps two pads with the same guid apart: guid "ab" with ids 3 and 4 gives "ab#3"
    // and "ab#4".
    joystick->hardwareIdentifier = pad.info.guid + "#" + std::to_string(pad.info.id);
    joystick->supportsVibration = pad.info.hasRumble;
    InputController& added = *joystick;
    joysticks_.push_back(std::move(joystick));
    Log::Info("Joystick " + std::to_string(added.id) + " connected: " + added.hardwareName);
    // Assignment comes before the event, so listeners already see the joystick's owner.
    if (settings_.autoAssignJoysticks) AutoAssignJoysticks();
    onControllerConnected.Invoke(
        ControllerStatusChangedEventArgs{ControllerType::Joystick, added.id, added.name, added.hardwareName});
}

void ControllerInput::OnGamepadDisconnected(const GamepadState& pad) {
    auto it = std::find_if(joysticks_.begin(), joysticks_.end(),
                           [&](const std::unique_ptr<InputController>& j) { return j->gamepadId == pad.info.id; });
    if (it == joysticks_.end()) return;
    // Ownership moves out of the list first: lookups no longer find the joystick, yet the object
    // stays valid while players drop it and listeners are told.
    std::unique_ptr<InputController> gone = std::move(*it);
    joysticks_.erase(it);
    for (auto& p : players_) p->RemoveJoystick(*gone);
    Log::Info("Joystick " + std::to_string(gone->id) + " disconnected: " + gone->hardwareName);
    onControllerDisconnected.Invoke(
        ControllerStatusChangedEventArgs{ControllerType::Joystick, gone->id, gone->name, gone->hardwareName});
    gone.reset();
    // The departure may have freed a slot for a joystick that had no owner.
    if (settings_.autoAssignJoysticks) AutoAssignJoysticks();
}

// Fills players in order, each up to its limit, and leaves owned joysticks where they are. With
// two players and a limit of 1, three pads go to player 0, player 1 and nobody; with a limit of 2,
// the first two both go to player 0.
void ControllerInput::AutoAssignJoysticks() {
    for (auto& j : joysticks_) {
        if (OwnerOf(*j)) continue;
        for (auto& p : players_) {
            if (settings_.assignJoysticksToPlayingPlayersOnly && !p->isPlaying) continue;
            if (p->JoystickCount() >= settings_.maxJoysticksPerPlayer) continue;
            p->AddJoystick(*j, false);
            break;
        }
    }
}

// frame ----------------------------------------------------------------------

void ControllerInput::UpdateFrame() {
    for (auto& p : players_) p->UpdateFrame();
}

void ControllerInput::UpdateFixedStep() {
    for (auto& p : players_) p->UpdateFixedStep();
}

// The store is not owned. It loads at once, on top of the players' present state; null just
// detaches the previous store.
void ControllerInput::SetUserDataStore(RemapStore* store) {
    store_ = store;
    if (store_) store_->Load();
}

}  // namespace engine::input
