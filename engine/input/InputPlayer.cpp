/*
 * Turns what a player's controllers report into action state that game code can query. UpdateFrame
 * has Evaluate gather one Sample per action from the enabled maps, then folds the samples into
 * states_; UpdateFixedStep later compares that result with the previous fixed step and raises
 * release events. The button and axis getters only read states_, so they give the same answer
 * until the next UpdateFrame. states_ and samples_ are indexed by the service's action index,
 * which is why RebuildMaps has to follow a content change. mapRules_ keeps the enable choices
 * apart from the maps, so CreateMaps can apply them to maps made later.
 */
#include "engine/input/InputPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/ControllerInput.h"

namespace engine::input {

namespace {
// The shift matches the test in InputActionEventData::IsCurrentInputSource, so both must change
// together. A type with value 2 gives the bit 4, and a uint8_t has room for type values 0 to 7.
uint8_t SourceBit(ControllerType type) { return static_cast<uint8_t>(1u << static_cast<int>(type)); }
}  // namespace

// RebuildMaps reads the service's actions and content right here, so the service must have them
// loaded before it creates a player. Id 0 gives the name "Player0".
InputPlayer::InputPlayer(ControllerInput& service, int id) : service_(&service), id_(id), name_("Player" + std::to_string(id)) {
    RebuildMaps();
}

// actions --------------------------------------------------------------------

const InputPlayer::ActionState* InputPlayer::State(std::string_view action) const {
    // The name is resolved to an id and then to an index by the other overload. Callers on a hot
    // path can skip the name lookup by passing the id.
    const InputAction* a = service_->FindAction(action);
    if (!a) {
        service_->WarnUnknownAction(action);
        return nullptr;
    }
    return State(a->id);
}

const InputPlayer::ActionState* InputPlayer::State(int actionId) const {
    int i = service_->ActionIndex(actionId);
    // states_ has the length the action list had at the last RebuildMaps, so the upper bound also
    // catches an action added to the service since then.
    if (i < 0 || i >= static_cast<int>(states_.size())) {
        service_->WarnUnknownAction("id " + std::to_string(actionId));
        return nullptr;
    }
    return &states_[i];
}

bool InputPlayer::GetButton(std::string_view action) const {
    const ActionState* s = State(action);
    return s && s->held;
}
// True for the whole frame in which UpdateFrame turned the action on. Several fixed steps inside
// that frame therefore all see the same press.
bool InputPlayer::GetButtonDown(std::string_view action) const {
    const ActionState* s = State(action);
    return s && s->held && !s->wasHeld;
}
bool InputPlayer::GetButtonUp(std::string_view action) const {
    const ActionState* s = State(action);
    return s && !s->held && s->wasHeld;
}
float InputPlayer::GetAxis(std::string_view action) const {
    const ActionState* s = State(action);
    return s ? s->value : 0.0f;
}
bool InputPlayer::GetButton(int actionId) const {
    const ActionState* s = State(actionId);
    return s && s->held;
}
bool InputPlayer::GetButtonDown(int actionId) const {
    const ActionState* s = State(actionId);
    return s && s->held && !s->wasHeld;
}
bool InputPlayer::GetButtonUp(int actionId) const {
    const ActionState* s = State(actionId);
    return s && !s->held && s->wasHeld;
}
float InputPlayer::GetAxis(int actionId) const {
    const ActionState* s = State(actionId);
    return s ? s->value : 0.0f;
}

// controllers ----------------------------------------------------------------

InputController* InputPlayer::Keyboard() const { return hasKeyboard_ ? &service_->Keyboard() : nullptr; }
// The flag is read on each call, so SetHasMouse takes effect at the next Evaluate. The mouse maps
// exist either way and are merely skipped while this returns null.
InputController* InputPlayer::Mouse() const { return hasMouse_ ? &service_->Mouse() : nullptr; }

// Refs that give null are left out, so the result can be shorter than JoystickCount(). It is a
// snapshot, which lets callers change joysticks_ while they walk it.
std::vector<InputController*> InputPlayer::Joysticks() const {
    std::vector<InputController*> out;
    for (const auto& j : joysticks_)
        if (InputController* c = j.Get()) out.push_back(c);
    return out;
}

InputController* InputPlayer::FirstJoystick() const {
    for (const auto& j : joysticks_)
        if (InputController* c = j.Get()) return c;
    return nullptr;
}

bool InputPlayer::HasJoystick(const InputController& joystick) const {
    return std::any_of(joysticks_.begin(), joysticks_.end(), [&](const Ref<InputController>& j) { return j.Get() == &joystick; });
}

bool InputPlayer::AddJoystick(InputController& joystick, bool removeFromOtherPlayers) {
    if (joystick.type != ControllerType::Joystick) return false;
    // A joystick already held counts as success and keeps its present maps, including changes made
    // to them; CreateMaps would replace them.
    if (HasJoystick(joystick)) return true;
    // HasJoystick has ruled out this player, so an owner found here is another one. It must let go
    // first, or two players would answer to the same joystick.
    if (InputPlayer* owner = service_->OwnerOf(joystick)) {
        if (!removeFromOtherPlayers) return false;
        owner->RemoveJoystick(joystick);
    }
    joysticks_.push_back(Ref<InputController>(&joystick));
    CreateMaps(ControllerType::Joystick, joystick.id);
    return true;
}

bool InputPlayer::RemoveJoystick(InputController& joystick) {
    auto it = std::find_if(joysticks_.begin(), joysticks_.end(), [&](const Ref<InputController>& j) { return j.Get() == &joystick; });
    if (it == joysticks_.end()) return false;
    joysticks_.erase(it);
    DeleteMaps(ControllerType::Joystick, joystick.id);
    // Without this, LastActiveController() would go on naming a joystick the player no longer
    // holds.
    if (lastActive_.Get() == &joystick) lastActive_.Reset();
    return true;
}

void InputPlayer::RemoveAllJoysticks() {
    // Joysticks() returns a copy, so the erase inside RemoveJoystick does not disturb this loop.
    // The clear afterwards drops the null Refs that the copy skipped.
    for (InputController* j : Joysticks()) RemoveJoystick(*j);
    joysticks_.clear();
}

// The order matters to UpdateFrame, where a later entry overrides an earlier one.
void InputPlayer::HeldControllers(std::vector<InputController*>& out) const {
    out.clear();
    if (InputController* m = Mouse()) out.push_back(m);
    if (InputController* k = Keyboard()) out.push_back(k);
    for (const auto& j : joysticks_)
        if (InputController* c = j.Get()) out.push_back(c);
}

// maps -----------------------------------------------------------------------

std::vector<ControllerMap*> InputPlayer::Maps() const {
    // maps_ keeps ownership. The pointers dangle once CreateMaps, DeleteMaps or RebuildMaps
    // replaces the maps, so fetch them again after such a call.
    std::vector<ControllerMap*> out;
    for (const auto& m : maps_) out.push_back(m.get());
    return out;
}

std::vector<ControllerMap*> InputPlayer::GetMaps(ControllerType type, int controllerId) const {
    std::vector<ControllerMap*> out;
    for (const auto& m : maps_)
        if (m->controllerType() == type && m->controllerId() == controllerId) out.push_back(m.get());
    return out;
}

ControllerMap* InputPlayer::GetMap(ControllerType type, int controllerId, int categoryId, int layoutId) const {
    for (const auto& m : maps_)
        if (m->controllerType() == type && m->controllerId() == controllerId && m->categoryId() == categoryId &&
            m->layoutId() == layoutId)
            return m.get();
    return nullptr;
}

ControllerMap* InputPlayer::GetFirstMapInCategory(ControllerType type, int controllerId, int categoryId) const {
    for (const auto& m : maps_)
        if (m->controllerType() == type && m->controllerId() == controllerId && m->categoryId() == categoryId)
            return m.get();
    return nullptr;
}

void InputPlayer::SetMapsEnabled(bool enabled, ControllerType type, std::string_view category, std::string_view layout) {
    int cat = service_->CategoryId(category);
    // Here -1 stands for every layout, but an unknown name also comes back negative. The check
    // below tells the two apart by whether a layout name was given.
    int lay = layout.empty() ? -1 : service_->LayoutId(layout);
    if (cat < 0 || (!layout.empty() && lay < 0)) {
        Log::Warning("No input maps changed: unknown category \"" + std::string(category) + "\" or layout \"" +
                     std::string(layout) + "\"");
        return;
    }
    // Rules are written even where no map exists yet, so that a joystick added later follows them.
    // With three layouts and no layout name, this sets three rules; the loop after it updates the
    // maps that already exist.
    for (int l = 0; l < static_cast<int>(service_->Layouts().size()); ++l)
        if (lay < 0 || l == lay) mapRules_[{static_cast<int>(type), cat, l}] = enabled;
    for (auto& m : maps_)
        if (m->controllerType() == type && m->categoryId() == cat && (lay < 0 || m->layoutId() == lay)) m->enabled = enabled;
}

void InputPlayer::SetAllMapsEnabled(bool enabled, ControllerType type) {
    for (int c = 0; c < static_cast<int>(service_->Categories().size()); ++c)
        for (int l = 0; l < static_cast<int>(service_->Layouts().size()); ++l)
            mapRules_[{static_cast<int>(type), c, l}] = enabled;
    for (auto& m : maps_)
        if (m->controllerType() == type) m->enabled = enabled;
}

// Touches the rules only; existing maps keep their enabled flag until the caller recreates them.
// Erasing first removes rules for category and layout pairs that content does not define. If two
// definitions share a key, the later one decides.
void InputPlayer::ResetRules(ControllerType type) {
    std::erase_if(mapRules_, [&](const auto& rule) { return std::get<0>(rule.first) == static_cast<int>(type); });
    for (const MapDefinition& def : service_->Content().maps)
        if (def.controllerType == type) mapRules_[{static_cast<int>(type), def.categoryId, def.layoutId}] = def.enabled;
}

void InputPlayer::CreateMaps(ControllerType type, int controllerId) {
    // Makes a repeated call replace the controller's maps instead of adding a second set.
    DeleteMaps(type, controllerId);
    for (const MapDefinition& def : service_->Content().maps) {
        if (def.controllerType != type) continue;
        auto map = std::make_unique<ControllerMap>(*service_, type, controllerId, def.categoryId, def.layoutId);
        auto rule = mapRules_.find({static_cast<int>(type), def.categoryId, def.layoutId});
        // A remembered rule beats the authored state, so ResetRules has to run before this when
        // the authored defaults are wanted back.
        map->enabled = rule != mapRules_.end() ? rule->second : def.enabled;
        for (const InputBinding& b : def.bindings) {
            // The definitions belong to the service's content and are shared between players, so
            // the map gets a copy, without the authored id.
            InputBinding copy = b;
            copy.id = -1;
            map->ReplaceOrCreateBinding(copy);
        }
        maps_.push_back(std::move(map));
    }
}

void InputPlayer::DeleteMaps(ControllerType type, int controllerId) {
    std::erase_if(maps_, [&](const std::unique_ptr<ControllerMap>& m) {
        return m->controllerType() == type && m->controllerId() == controllerId;
    });
}

void InputPlayer::LoadDefaultMaps(ControllerType type) {
    ResetRules(type);
    if (type == ControllerType::Joystick) {
        for (InputController* j : Joysticks()) CreateMaps(type, j->id);
    } else {
        // The keyboard and mouse maps use controller id 0 throughout, here and in RebuildMaps.
        CreateMaps(type, 0);
    }
}

void InputPlayer::RebuildMaps() {
    maps_.clear();
    // Held state is lost along with the old indices. A button kept down across a rebuild reads as
    // a new press at the next UpdateFrame, and no release event fires for the old hold.
    states_.assign(service_->Actions().size(), ActionState{});
    // Must come before CreateMaps, which reads the rules. Choices made through SetMapsEnabled do
    // not survive a rebuild.
    for (ControllerType t : {ControllerType::Keyboard, ControllerType::Mouse, ControllerType::Joystick}) ResetRules(t);
    CreateMaps(ControllerType::Keyboard, 0);
    CreateMaps(ControllerType::Mouse, 0);
    for (InputController* j : Joysticks()) CreateMaps(ControllerType::Joystick, j->id);
}

const InputBinding* InputPlayer::GetFirstBindingWithAction(const InputController& controller, int actionId,
                                                           bool enabledMapsOnly) const {
    for (const auto& m : maps_) {
        if (m->controllerType() != controller.type || m->controllerId() != controller.id) continue;
        if (enabledMapsOnly && !m->enabled) continue;
        if (const InputBinding* b = m->FirstBindingOfAction(actionId)) return b;
    }
    return nullptr;
}

// updates --------------------------------------------------------------------

void InputPlayer::Evaluate(std::vector<Sample>& samples) const {
    // Starting from zeros is what releases actions: a map, controller or binding skipped below
    // adds nothing, and its action falls back to not held.
    samples.assign(states_.size(), Sample{});
    const ControllerInputSettings& settings = service_->Settings();
    const InputController* keyboard = Keyboard();
    for (const auto& map : maps_) {
        if (!map->enabled) continue;
        InputController* controller = nullptr;
        switch (map->controllerType()) {
            case ControllerType::Keyboard: controller = Keyboard(); break;
            case ControllerType::Mouse: controller = Mouse(); break;
            case ControllerType::Joystick: {
                InputController* j = service_->GetJoystick(map->controllerId());
                // Maps refer to a joystick by id, so the id is resolved every frame and ownership
                // checked again. A map whose joystick is gone stays in maps_ but has no effect.
                controller = j && HasJoystick(*j) ? j : nullptr;
                break;
            }
        }
        if (!controller || !controller->enabled) continue;
        for (const InputBinding& b : map->Bindings()) {
            if (!b.enabled) continue;
            // The index fits samples because both follow the action list as of the last
            // RebuildMaps.
            int index = service_->ActionIndex(b.actionId);
            if (index < 0) continue;
            // Each modifier asked for must be down on its left or right key, but extra ones do not
            // block. A Control+S binding ignores S alone and accepts Control+Shift+S.
            if (b.modifierKeys && map->controllerType() == ControllerType::Keyboard && keyboard) {
                auto held = [&](KeyCode l, KeyCode r) { return keyboard->GetButton(static_cast<int>(l)) || keyboard->GetButton(static_cast<int>(r)); };
                if ((b.modifierKeys & ModifierShift) && !held(KeyCode::LeftShift, KeyCode::RightShift)) continue;
                if ((b.modifierKeys & ModifierControl) && !held(KeyCode::LeftControl, KeyCode::RightControl)) continue;
                if ((b.modifierKeys & ModifierAlt) && !held(KeyCode::LeftAlt, KeyCode::RightAlt)) continue;
                // FromSdlKeycode reports SDL's GUI keys as LeftWindows and RightWindows, so those
                // are the codes to look for here.
                if ((b.modifierKeys & ModifierCommand) && !held(KeyCode::LeftWindows, KeyCode::RightWindows)) continue;
            }
            float v = 0;
            bool pressed = false;
            if (b.elementType == ElementType::Button) {
                pressed = controller->GetButton(b.elementIndex);
                v = pressed ? 1.0f : 0.0f;
            } else {
                float a = controller->GetAxis(b.elementIndex);
                // A half range keeps one side of the axis and makes it positive. A reading of -0.6
                // becomes 0.6 for Negative and 0 for Positive, while a full range leaves it at
                // -0.6.
                if (b.range == AxisRange::Positive) a = std::max(a, 0.0f);
                if (b.range == AxisRange::Negative) a = std::max(-a, 0.0f);
                v = a;
                pressed = std::abs(a) >= settings.buttonThreshold;
            }
            // Invert and a negative pole each flip the sign, so having both cancels out. pressed
            // was settled before the flips and does not depend on direction.
            if (b.invert) v = -v;
            if (b.pole == Pole::Negative) v = -v;
            Sample& s = samples[index];
            // Taking the maximum instead of a sum keeps two bindings for the same direction from
            // adding up to 2.
            if (v > 0) s.positive = std::max(s.positive, v);
            if (v < 0) s.negative = std::max(s.negative, -v);
            if (pressed) s.pressed = true;
            // A push below the button threshold still counts as a source, because it can drive an
            // axis action.
            if (pressed || v != 0) s.sources |= SourceBit(controller->type);
        }
    }
}

void InputPlayer::UpdateFrame() {
    HeldControllers(held_);
    // The last active entry of held_ wins, so in a frame where several are used a joystick beats
    // the keyboard and the keyboard beats the mouse.
    for (InputController* c : held_)
        if (c->enabled && c->HadActivityThisFrame()) lastActive_.Reset(c);

    Evaluate(samples_);
    const auto& actions = service_->Actions();
    for (size_t i = 0; i < states_.size() && i < actions.size(); ++i) {
        ActionState& st = states_[i];
        const Sample& s = samples_[i];
        // Must be saved before held is overwritten, or GetButtonDown and GetButtonUp would never
        // see a change.
        st.wasHeld = st.held;
        st.value = s.positive - s.negative;
        // With a threshold of 0.5, a stick at 0.3 leaves a button action not held though GetAxis
        // reads 0.3. Opposite keys pressed together hold a button action but give an axis action
        // 0, so it is not held.
        st.held = actions[i].type == InputActionType::Button ? s.pressed : st.value != 0;
        // Left alone on release, so the release event can still tell which controllers drove the
        // action.
        if (st.held) st.sources = s.sources;
    }
}

void InputPlayer::UpdateFixedStep() {
    const auto& actions = service_->Actions();
    for (size_t i = 0; i < states_.size() && i < actions.size(); ++i) {
        ActionState& st = states_[i];
        // Fixed steps keep their own pair of flags because they do not line up with frames. With
        // two steps in one frame, only the first sees a release; a press that begins and ends
        // between two steps is not seen at all.
        st.fixedWasHeld = st.fixedHeld;
        st.fixedHeld = st.held;
        if (st.fixedHeld) st.fixedSources = st.sources;
        if (!st.fixedWasHeld || st.fixedHeld) continue;
        // Checked after the flags are updated, so a listener added later does not receive an old
        // release.
        if (!onButtonJustReleased.HasListeners()) continue;
        // data lives only for this call, and its name is a view, so a listener that needs them
        // later must copy them.
        InputActionEventData data{this, actions[i].id, actions[i].name, st.fixedSources};
        onButtonJustReleased.Invoke(data);
    }
}

}  // namespace engine::input
