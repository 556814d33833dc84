/*
 * Turns SDL events into InputEvents and carries the game's rumble and cursor requests back to SDL.
 * HandleEvent translates each event as it arrives, converting coordinates, axis signs and device
 * ids, and appends the result to queue_, which Drain empties into the caller's list in arrival
 * order. A pad has to be opened through its device-added event before its buttons and axes count,
 * because they are looked up in pads_; touches go through fingers_ in the same way. Drain also
 * renews long rumbles, so it has to keep being called while one is held.
 */
#include "engine/input/SdlInputSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine::input {

namespace {

// One mask serves both the start and the quit, so that SDL's per-subsystem counts go back to where
// they were.
constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR | SDL_INIT_EVENTS;
// SDL caps one rumble at 0xFFFF ms; a rumble held until changed is re-sent well before.
constexpr Uint32 kLongRumbleMs = 0xFFFF;
// Less than half of the 65535 ms limit, so a renewal can come some 35 seconds late before the
// motors stop.
constexpr uint64_t kRumbleRefreshMs = 30000;

// A controller type without a case here becomes Unknown; the pad is still opened and used.
GamepadType TypeOf(SDL_GameControllerType t) {
    switch (t) {
        case SDL_CONTROLLER_TYPE_XBOX360: return GamepadType::Xbox360;
        case SDL_CONTROLLER_TYPE_XBOXONE: return GamepadType::XboxOne;
        case SDL_CONTROLLER_TYPE_PS3: return GamepadType::PS3;
        case SDL_CONTROLLER_TYPE_PS4: return GamepadType::PS4;
        case SDL_CONTROLLER_TYPE_PS5: return GamepadType::PS5;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO: return GamepadType::SwitchPro;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT: return GamepadType::SwitchJoyConLeft;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT: return GamepadType::SwitchJoyConRight;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return GamepadType::SwitchJoyConPair;
        case SDL_CONTROLLER_TYPE_VIRTUAL: return GamepadType::Virtual;
        case SDL_CONTROLLER_TYPE_AMAZON_LUNA: return GamepadType::AmazonLuna;
        case SDL_CONTROLLER_TYPE_GOOGLE_STADIA: return GamepadType::GoogleStadia;
        case SDL_CONTROLLER_TYPE_NVIDIA_SHIELD: return GamepadType::NvidiaShield;
        default: return GamepadType::Unknown;
    }
}

// Maps SDL's -32768..32767 to -1..1. The range is lopsided: -32768 / 32767 falls just below -1,
// hence the lower clamp. Triggers are further held to 0..1, and a stick pushed fully up, read as
// -32768, comes out as +1.
float AxisValue(int axis, Sint16 raw) {
    bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    float v = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
    if (trigger) return std::max(0.0f, v);
    // Our sticks read +y up; SDL's read +y down.
    if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
    return v;
}

// The level is clamped before scaling, so it cannot overflow 16 bits: 0.5 gives 32768, and 1.0 or
// more gives 65535.
uint16_t Motor(float level) { return static_cast<uint16_t>(std::lround(std::clamp(level, 0.0f, 1.0f) * 65535.0f)); }

}  // namespace

SdlInputSource::SdlInputSource() {
    // Standard layout by position, so "South" is the bottom face button on every pad.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // A failure is only logged. The object stays usable for keys, mouse and cursor, and started_
    // stays false so that the destructor does not quit subsystems it never started.
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        Log::Error(std::string("Controllers and sensors unavailable: ") + SDL_GetError());
        return;
    }
    started_ = true;
    // An accelerometer that fails to open is passed over and the next one tried. If none opens,
    // accelerometer_ stays null and HasTiltSensor() reports false.
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        accelerometer_ = SDL_SensorOpen(i);
        if (accelerometer_) {
            accelerometerId_ = SDL_SensorGetInstanceID(accelerometer_);
            break;
        }
    }
}

// Pads and the sensor are closed before their subsystems are quit. The default cursor is put back
// before ours is freed, so the one on screen is never a freed one.
SdlInputSource::~SdlInputSource() {
    for (Pad& p : pads_)
        if (p.controller) SDL_GameControllerClose(p.controller);
    pads_.clear();
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    if (cursor_) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(cursor_);
    }
    if (started_) SDL_QuitSubSystem(kSubsystems);
}

// The stored lock mode is applied again because Confined needs a window: a mode chosen before the
// window was set takes full effect here.
void SdlInputSource::SetWindow(SDL_Window* window) {
    window_ = window;
    ApplyGrab();
}

// A zero or negative size is ignored and the last good one kept.
void SdlInputSource::SetScreenSize(int width, int height) {
    if (width > 0 && height > 0) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
}

// Falls back to the SetScreenSize() values when there is no window or when it reports an empty
// size.
Vector2 SdlInputSource::PixelSize() const {
    if (window_) {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(window_, &w, &h);
        if (w > 0 && h > 0) return {static_cast<float>(w), static_cast<float>(h)};
    }
    return {static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
}

// Pixels per window point (HiDPI windows have more than one).
Vector2 SdlInputSource::PointScale() const {
    if (!window_) return {1, 1};
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Avoids dividing by zero when the window has no area.
    if (w <= 0 || h <= 0) return {1, 1};
    Vector2 pixels = PixelSize();
    return {pixels.x / static_cast<float>(w), pixels.y / static_cast<float>(h)};
}

// Window coordinates (points, y down) to pixels with y up.
Vector2 SdlInputSource::FromWindow(int x, int y) const {
    // On an 800x600 point window with 1600x1200 pixels the scale is 2, so point (100, 50) becomes
    // pixel (200, 1200 - 100) = (200, 1100).
    Vector2 scale = PointScale();
    return {static_cast<float>(x) * scale.x, PixelSize().y - static_cast<float>(y) * scale.y};
}

// True means the event is of an input kind, not that something was queued: repeats, unmapped keys
// and unknown pads are dropped and still return true.
bool SdlInputSource::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Only the first press is queued; the system's auto-repeat would otherwise look like
            // new presses.
            if (event.key.repeat) return true;
            KeyCode key = FromSdlKeycode(event.key.keysym.sym);
            if (key == KeyCode::None) return true;
            queue_.push_back(event.type == SDL_KEYDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            Vector2 pos = FromWindow(event.motion.x, event.motion.y);
            Vector2 scale = PointScale();
            // The vertical delta is only scaled and negated, without the window height, since it
            // is a difference: yrel 5 at scale 2 gives -10.
            Vector2 delta{static_cast<float>(event.motion.xrel) * scale.x, -static_cast<float>(event.motion.yrel) * scale.y};
            queue_.push_back(InputEvent::MouseMove(pos, delta));
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            int button = -1;
            switch (event.button.button) {
                case SDL_BUTTON_LEFT: button = 0; break;
                case SDL_BUTTON_RIGHT: button = 1; break;
                case SDL_BUTTON_MIDDLE: button = 2; break;
                case SDL_BUTTON_X1: button = 3; break;
                case SDL_BUTTON_X2: button = 4; break;
                default: return true;
            }
            Vector2 pos = FromWindow(event.button.x, event.button.y);
            queue_.push_back(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseButtonDown(button, pos)
                                                               : InputEvent::MouseButtonUp(button, pos));
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // SDL marks wheels whose direction the system has reversed; multiplying by -1 gives
            // them the same sign as the others.
            float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            queue_.push_back(InputEvent::MouseWheel({event.wheel.preciseX * flip, event.wheel.preciseY * flip}));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            Vector2 size = PixelSize();
            // SDL's touch y runs down from 0 to 1, so 0.25 on a 1200 pixel high window gives 0.75
            // * 1200 = 900.
            Vector2 pos{event.tfinger.x * size.x, (1.0f - event.tfinger.y) * size.y};
            if (event.type == SDL_FINGERDOWN) {
                queue_.push_back(InputEvent::TouchDown(FingerId(event.tfinger.touchId, event.tfinger.fingerId, true), pos));
            } else {
                int id = FingerId(event.tfinger.touchId, event.tfinger.fingerId, false);
                // A move or lift of a finger whose press was not seen has no id and is dropped.
                if (id < 0) return true;
                if (event.type == SDL_FINGERMOTION) {
                    queue_.push_back(InputEvent::TouchMove(id, pos));
                } else {
                    queue_.push_back(InputEvent::TouchUp(id, pos));
                    // The id is freed only after the lift is queued. A later press may reuse it,
                    // and the queue order keeps the lift ahead of that press.
                    ReleaseFinger(event.tfinger.touchId, event.tfinger.fingerId);
                }
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index, while for removal and for buttons and axes
            // it is an instance id. The two must not be swapped.
            OpenPad(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* pad = FindByInstance(event.cbutton.which);
            // SDL's button number is cast straight to our enum, so numbers beyond its count are
            // refused first. The axis case below does the same.
            if (!pad || event.cbutton.button >= kGamepadButtonCount) return true;
            auto b = static_cast<GamepadButton>(event.cbutton.button);
            queue_.push_back(event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::GamepadButtonDown(pad->id, b)
                                                                    : InputEvent::GamepadButtonUp(pad->id, b));
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* pad = FindByInstance(event.caxis.which);
            if (!pad || event.caxis.axis >= kGamepadAxisCount) return true;
            queue_.push_back(InputEvent::GamepadAxisMotion(pad->id, static_cast<GamepadAxis>(event.caxis.axis),
                                                           AxisValue(event.caxis.axis, event.caxis.value)));
            return true;
        }
        case SDL_SENSORUPDATE: {
            if (!accelerometer_ || event.sensor.which != accelerometerId_) return true;
            // SDL reports the push against gravity (+z lying face up); we report gravity itself.
            Vector3 g{-event.sensor.data[0], -event.sensor.data[1], -event.sensor.data[2]};
            // Divided by standard gravity, the result is in g: a device lying face up reads about
            // (0, 0, -1).
            queue_.push_back(InputEvent::Acceleration(g / SDL_STANDARD_GRAVITY));
            return true;
        }
        default:
            return false;
    }
}

void SdlInputSource::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

// Appends to `out` without clearing it. The queue is emptied afterwards, so no event is handed out
// twice.
void SdlInputSource::Drain(std::vector<InputEvent>& out) {
    RefreshRumbles();
    out.insert(out.end(), std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
    queue_.clear();
}

// Decided by platform alone: a desktop with no mouse plugged in still reports one.
bool SdlInputSource::MousePresent() const {
    std::string platform = SDL_GetPlatform();
    return platform != "Android" && platform != "iOS";
}

// pads -----------------------------------------------------------------------

void SdlInputSource::OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (FindByInstance(instance)) return;  // SDL announces pads present at start-up again
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("A game controller could not be opened: ") + SDL_GetError());
        return;
    }
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller);
    Pad pad;
    pad.controller = controller;
    pad.instance = SDL_JoystickInstanceID(joystick);
    // Ids count up and are not reused, so a pad that is unplugged and returns gets a new one.
    pad.id = nextPadId_++;

    GamepadInfo info;
    info.id = pad.id;
    const char* name = SDL_GameControllerName(controller);
    // SDL may have no name for the pad, and a std::string cannot be built from null.
    info.name = name ? name : "Game Controller";
    info.type = TypeOf(SDL_GameControllerGetType(controller));
    char guid[64] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick), guid, sizeof guid);
    info.guid = guid;
    info.hasRumble = SDL_GameControllerHasRumble(controller) == SDL_TRUE;
    pads_.push_back(pad);
    queue_.push_back(InputEvent::GamepadConnected(std::move(info)));
}

void SdlInputSource::ClosePad(SDL_JoystickID instance) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; });
    if (it == pads_.end()) return;
    // Queued before the erase, which destroys the entry the id is read from. Pad does not close
    // its controller itself, so that is done here too.
    queue_.push_back(InputEvent::GamepadDisconnected(it->id));
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
}

// The pointer is into pads_, so it must not be kept across OpenPad or ClosePad, which may move the
// entries.
SdlInputSource::Pad* SdlInputSource::FindByInstance(SDL_JoystickID instance) {
    for (Pad& p : pads_)
        if (p.instance == instance) return &p;
    return nullptr;
}

SdlInputSource::Pad* SdlInputSource::FindById(int id) {
    for (Pad& p : pads_)
        if (p.id == id) return &p;
    return nullptr;
}

void SdlInputSource::SetGamepadRumble(int gamepadId, float low, float high, float seconds) {
    Pad* pad = FindById(gamepadId);
    if (!pad) return;
    pad->low = Motor(low);
    pad->high = Motor(high);
    bool off = pad->low == 0 && pad->high == 0;
    // Negative seconds mean "until changed". Switching both motors off clears the flag, so
    // RefreshRumbles does not start them again.
    pad->rumbleForever = !off && seconds < 0;
    // Clamped before the cast to SDL's limit: 0.5 s gives 500 ms, 100 s gives 65535 ms.
    Uint32 ms = off ? 0 : (seconds < 0 ? kLongRumbleMs : static_cast<Uint32>(std::min(65535.0f, seconds * 1000.0f)));
    pad->refreshAt = SDL_GetTicks64() + kRumbleRefreshMs;
    if (SDL_GameControllerRumble(pad->controller, pad->low, pad->high, ms) != 0)
        Log::Warning(std::string("Rumble refused by the controller: ") + SDL_GetError());
}

void SdlInputSource::RefreshRumbles() {
    uint64_t now = SDL_GetTicks64();
    for (Pad& p : pads_) {
        if (!p.rumbleForever || now < p.refreshAt) continue;
        // Counted from now rather than from the missed time, so a long pause leads to one renewal,
        // not a burst.
        p.refreshAt = now + kRumbleRefreshMs;
        SDL_GameControllerRumble(p.controller, p.low, p.high, kLongRumbleMs);
    }
}

// touches --------------------------------------------------------------------

// Small finger ids, lowest free first, as the game keys touches by them.
int SdlInputSource::FingerId(SDL_TouchID touch, SDL_FingerID finger, bool create) {
    // Finger numbers are paired with their touch device, because two devices may use the same
    // number.
    auto key = std::make_pair(touch, finger);
    auto it = fingers_.find(key);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // Tries 0, 1, 2... against the ids in use: with 0 and 2 held, 0 is taken and 1 is free, so the
    // new finger gets 1.
    int id = 0;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [k, v] : fingers_)
            if (v == id) taken = true;
        if (!taken) break;
    }
    fingers_[key] = id;
    return id;
}

void SdlInputSource::ReleaseFinger(SDL_TouchID touch, SDL_FingerID finger) { fingers_.erase({touch, finger}); }

// cursor ---------------------------------------------------------------------

void SdlInputSource::SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void SdlInputSource::SetCursorLockMode(CursorLockMode mode) {
    lockMode_ = mode;
    ApplyGrab();
}

void SdlInputSource::ApplyGrab() {
    // Locked uses relative mode, which needs no window; Confined grabs the window. Each call sets
    // both, so leaving one mode for another switches the old one off.
    SDL_SetRelativeMouseMode(lockMode_ == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    if (window_) SDL_SetWindowMouseGrab(window_, lockMode_ == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
}

// A null or invalid image brings back the default cursor. If making the new cursor fails, the
// current one stays.
void SdlInputSource::SetCursorImage(const CursorImage* image, Vector2 hotspot) {
    SDL_Cursor* next = nullptr;
    if (image && image->Valid()) {
        // The surface borrows the image's pixels, tightly packed at 4 bytes each, and is freed
        // before this block ends. The const_cast is there only because SDL takes a non-const
        // pointer.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image->rgba.data()), image->width,
                                                                  image->height, 32, image->width * 4,
                                                                  SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            // SDL refuses a hotspot outside the image, so x = 40 on a 32 pixel wide cursor becomes
            // 31.
            int hx = std::clamp(static_cast<int>(hotspot.x), 0, image->width - 1);
            int hy = std::clamp(static_cast<int>(hotspot.y), 0, image->height - 1);
            next = SDL_CreateColorCursor(surface, hx, hy);
            SDL_FreeSurface(surface);
        }
        if (!next) {
            Log::Warning(std::string("Cursor image not applied: ") + SDL_GetError());
            return;
        }
    }
    // The new cursor is set before the old one is freed. cursor_ holds only cursors made here; it
    // is null while the default, which SDL owns, is shown.
    SDL_SetCursor(next ? next : SDL_GetDefaultCursor());
    if (cursor_) SDL_FreeCursor(cursor_);
    cursor_ = next;
}

}  // namespace engine::input
