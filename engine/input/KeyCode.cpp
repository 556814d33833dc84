/*
 * Translates between SDL keycodes, KeyCode values and key names. One list, kNamedKeys, feeds both
 * name directions: NameTable indexes it by code and KeyCodeFromName by text. FromSdlKeycode uses
 * NameTable too, as the test for which low codes are real keys, and turns to SdlSpecialTable for
 * the rest. The lookup tables are built on first use and never change afterwards, so the views
 * handed out stay valid while the program runs.
 */
#include "engine/input/KeyCode.h"

#include <SDL_keycode.h>

#include <array>
#include <unordered_map>

namespace engine::input {

namespace {

// The name is a view of a string literal, so rows can be copied into the tables without owning any
// text.
struct NamedKey {
    KeyCode key;
    std::string_view name;
};

// A key left out here loses more than its name. For codes below 128, FromSdlKeycode accepts only
// named entries, so dropping the Hash row would make the # key, code 35, arrive as None. The names
// are also what KeyCodeFromName accepts, so renaming one stops text that uses the old name from
// resolving.
constexpr NamedKey kNamedKeys[] = {
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::Clear, "Clear"},
    {KeyCode::Return, "Return"},
    {KeyCode::Pause, "Pause"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Space, "Space"},
    {KeyCode::Exclaim, "Exclaim"},
    {KeyCode::DoubleQuote, "DoubleQuote"},
    {KeyCode::Hash, "Hash"},
    {KeyCode::Dollar, "Dollar"},
    {KeyCode::Percent, "Percent"},
    {KeyCode::Ampersand, "Ampersand"},
    {KeyCode::Quote, "Quote"},
    {KeyCode::LeftParen, "LeftParen"},
    {KeyCode::RightParen, "RightParen"},
    {KeyCode::Asterisk, "Asterisk"},
    {KeyCode::Plus, "Plus"},
    {KeyCode::Comma, "Comma"},
    {KeyCode::Minus, "Minus"},
    {KeyCode::Period, "Period"},
    {KeyCode::Slash, "Slash"},
    {KeyCode::Alpha0, "Alpha0"},
    {KeyCode::Alpha1, "Alpha1"},
    {KeyCode::Alpha2, "Alpha2"},
    {KeyCode::Alpha3, "Alpha3"},
    {KeyCode::Alpha4, "Alpha4"},
    {KeyCode::Alpha5, "Alpha5"},
    {KeyCode::Alpha6, "Alpha6"},
    {KeyCode::Alpha7, "Alpha7"},
    {KeyCode::Alpha8, "Alpha8"},
    {KeyCode::Alpha9, "Alpha9"},
    {KeyCode::Colon, "Colon"},
    {KeyCode::Semicolon, "Semicolon"},
    {KeyCode::Less, "Less"},
    {KeyCode::Equals, "Equals"},
    {KeyCode::Greater, "Greater"},
    {KeyCode::Question, "Question"},
    {KeyCode::At, "At"},
    {KeyCode::LeftBracket, "LeftBracket"},
    {KeyCode::Backslash, "Backslash"},
    {KeyCode::RightBracket, "RightBracket"},
    {KeyCode::Caret, "Caret"},
    {KeyCode::Underscore, "Underscore"},
    {KeyCode::BackQuote, "BackQuote"},
    {KeyCode::A, "A"}, {KeyCode::B, "B"}, {KeyCode::C, "C"}, {KeyCode::D, "D"}, {KeyCode::E, "E"},
    {KeyCode::F, "F"}, {KeyCode::G, "G"}, {KeyCode::H, "H"}, {KeyCode::I, "I"}, {KeyCode::J, "J"},
    {KeyCode::K, "K"}, {KeyCode::L, "L"}, {KeyCode::M, "M"}, {KeyCode::N, "N"}, {KeyCode::O, "O"},
    {KeyCode::P, "P"}, {KeyCode::Q, "Q"}, {KeyCode::R, "R"}, {KeyCode::S, "S"}, {KeyCode::T, "T"},
    {KeyCode::U, "U"}, {KeyCode::V, "V"}, {KeyCode::W, "W"}, {KeyCode::X, "X"}, {KeyCode::Y, "Y"},
    {KeyCode::Z, "Z"},
    {KeyCode::LeftCurlyBracket, "LeftCurlyBracket"},
    {KeyCode::Pipe, "Pipe"},
    {KeyCode::RightCurlyBracket, "RightCurlyBracket"},
    {KeyCode::Tilde, "Tilde"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::Keypad0, "Keypad0"},
    {KeyCode::Keypad1, "Keypad1"},
    {KeyCode::Keypad2, "Keypad2"},
    {KeyCode::Keypad3, "Keypad3"},
    {KeyCode::Keypad4, "Keypad4"},
    {KeyCode::Keypad5, "Keypad5"},
    {KeyCode::Keypad6, "Keypad6"},
    {KeyCode::Keypad7, "Keypad7"},
    {KeyCode::Keypad8, "Keypad8"},
    {KeyCode::Keypad9, "Keypad9"},
    {KeyCode::KeypadPeriod, "KeypadPeriod"},
    {KeyCode::KeypadDivide, "KeypadDivide"},
    {KeyCode::KeypadMultiply, "KeypadMultiply"},
    {KeyCode::KeypadMinus, "KeypadMinus"},
    {KeyCode::KeypadPlus, "KeypadPlus"},
    {KeyCode::KeypadEnter, "KeypadEnter"},
    {KeyCode::KeypadEquals, "KeypadEquals"},
    {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::DownArrow, "DownArrow"},
    {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::Insert, "Insert"},
    {KeyCode::Home, "Home"},
    {KeyCode::End, "End"},
    {KeyCode::PageUp, "PageUp"},
    {KeyCode::PageDown, "PageDown"},
    {KeyCode::F1, "F1"}, {KeyCode::F2, "F2"}, {KeyCode::F3, "F3"}, {KeyCode::F4, "F4"},
    {KeyCode::F5, "F5"}, {KeyCode::F6, "F6"}, {KeyCode::F7, "F7"}, {KeyCode::F8, "F8"},
    {KeyCode::F9, "F9"}, {KeyCode::F10, "F10"}, {KeyCode::F11, "F11"}, {KeyCode::F12, "F12"},
    {KeyCode::F13, "F13"}, {KeyCode::F14, "F14"}, {KeyCode::F15, "F15"},
    {KeyCode::Numlock, "Numlock"},
    {KeyCode::CapsLock, "CapsLock"},
    {KeyCode::ScrollLock, "ScrollLock"},
    {KeyCode::RightShift, "RightShift"},
    {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::RightControl, "RightControl"},
    {KeyCode::LeftControl, "LeftControl"},
    {KeyCode::RightAlt, "RightAlt"},
    {KeyCode::LeftAlt, "LeftAlt"},
    {KeyCode::RightCommand, "RightCommand"},
    {KeyCode::LeftCommand, "LeftCommand"},
    {KeyCode::LeftWindows, "LeftWindows"},
    {KeyCode::RightWindows, "RightWindows"},
    {KeyCode::AltGr, "AltGr"},
    {KeyCode::Help, "Help"},
    {KeyCode::Print, "Print"},
    {KeyCode::SysReq, "SysReq"},
    {KeyCode::Break, "Break"},
    {KeyCode::Menu, "Menu"},
};

// Trades a little space for a direct lookup: the array has a slot for each code below
// kKeyCodeCount, and codes without a row keep an empty view. Callers read empty as "no such key".
const std::array<std::string_view, kKeyCodeCount>& NameTable() {
    static const auto table = [] {
        std::array<std::string_view, kKeyCodeCount> t{};
        // The array does not check its index, so each key listed must have a value from 0 to
        // kKeyCodeCount - 1. If two rows shared a value, the later name would stay.
        for (const auto& k : kNamedKeys) t[static_cast<int>(k.key)] = k.name;
        return t;
    }();
    return table;
}

// SDL keycodes outside the printable range are scancode-based and sparse.
const std::unordered_map<int32_t, KeyCode>& SdlSpecialTable() {
    // SDL builds these codes by setting bit 30 on the scancode, so SDLK_UP is 1073741906, far too
    // large to index an array; hence a hash map. Several keys may lead to one KeyCode, as
    // SDLK_MENU and SDLK_APPLICATION do. The GUI keys come out as LeftWindows and RightWindows on
    // every platform, and no entry yields LeftCommand or RightCommand, so code that looks for the
    // Command key must test the Windows codes.
    static const std::unordered_map<int32_t, KeyCode> table = {
        {SDLK_KP_0, KeyCode::Keypad0},
        {SDLK_KP_1, KeyCode::Keypad1},
        {SDLK_KP_2, KeyCode::Keypad2},
        {SDLK_KP_3, KeyCode::Keypad3},
        {SDLK_KP_4, KeyCode::Keypad4},
        {SDLK_KP_5, KeyCode::Keypad5},
        {SDLK_KP_6, KeyCode::Keypad6},
        {SDLK_KP_7, KeyCode::Keypad7},
        {SDLK_KP_8, KeyCode::Keypad8},
        {SDLK_KP_9, KeyCode::Keypad9},
        {SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
        {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
        {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply},
        {SDLK_KP_MINUS, KeyCode::KeypadMinus},
        {SDLK_KP_PLUS, KeyCode::KeypadPlus},
        {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_KP_EQUALS, KeyCode::KeypadEquals},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_INSERT, KeyCode::Insert},
        {SDLK_HOME, KeyCode::Home},
        {SDLK_END, KeyCode::End},
        {SDLK_PAGEUP, KeyCode::PageUp},
        {SDLK_PAGEDOWN, KeyCode::PageDown},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F2, KeyCode::F2},
        {SDLK_F3, KeyCode::F3},
        {SDLK_F4, KeyCode::F4},
        {SDLK_F5, KeyCode::F5},
        {SDLK_F6, KeyCode::F6},
        {SDLK_F7, KeyCode::F7},
        {SDLK_F8, KeyCode::F8},
        {SDLK_F9, KeyCode::F9},
        {SDLK_F10, KeyCode::F10},
        {SDLK_F11, KeyCode::F11},
        {SDLK_F12, KeyCode::F12},
        {SDLK_F13, KeyCode::F13},
        {SDLK_F14, KeyCode::F14},
        {SDLK_F15, KeyCode::F15},
        {SDLK_NUMLOCKCLEAR, KeyCode::Numlock},
        {SDLK_CAPSLOCK, KeyCode::CapsLock},
        {SDLK_SCROLLLOCK, KeyCode::ScrollLock},
        {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RCTRL, KeyCode::RightControl},
        {SDLK_LCTRL, KeyCode::LeftControl},
        {SDLK_RALT, KeyCode::RightAlt},
        {SDLK_LALT, KeyCode::LeftAlt},
        {SDLK_LGUI, KeyCode::LeftWindows},
        {SDLK_RGUI, KeyCode::RightWindows},
        {SDLK_MODE, KeyCode::AltGr},
        {SDLK_HELP, KeyCode::Help},
        {SDLK_PRINTSCREEN, KeyCode::Print},
        {SDLK_SYSREQ, KeyCode::SysReq},
        {SDLK_PAUSE, KeyCode::Pause},
        {SDLK_CLEAR, KeyCode::Clear},
        {SDLK_MENU, KeyCode::Menu},
        {SDLK_APPLICATION, KeyCode::Menu},
    };
    return table;
}

}  // namespace

// Gives None for a key it does not know, so callers need no separate error path. Codes 1 to 127
// are converted by value and the others by table.
KeyCode FromSdlKeycode(int32_t sdlKeycode) {
    // This range also takes in control characters that SDL uses as keycodes, such as 8 for
    // Backspace, 27 for Escape and 127 for Delete. The lower bound keeps zero and negative codes
    // from indexing the table; they go on to the map, which has no entry for them.
    if (sdlKeycode > 0 && sdlKeycode < 128) {
        // Printable keys are their character; SDL gives letters in lower case already.
        return NameTable()[sdlKeycode].empty() ? KeyCode::None : static_cast<KeyCode>(sdlKeycode);
    }
    const auto& special = SdlSpecialTable();
    auto it = special.find(sdlKeycode);
    return it == special.end() ? KeyCode::None : it->second;
}

// Gives an empty view both for a code outside the table and for one inside it that has no name.
std::string_view KeyCodeName(KeyCode key) {
    int code = static_cast<int>(key);
    // The check has to precede the lookup, since a KeyCode cast from an arbitrary integer could
    // otherwise read past the array.
    if (code <= 0 || code >= kKeyCodeCount) return {};
    return NameTable()[code];
}

// The match is exact, including case: "A" is found, while "a" and "left shift" are not.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    static const auto byName = [] {
        std::unordered_map<std::string_view, KeyCode> m;
        for (const auto& k : kNamedKeys) m.emplace(k.name, k.key);
        // None has no row in kNamedKeys, so it is added by hand. A caller can then tell the text
        // "None", which succeeds with KeyCode::None, from an unknown name, which gives nullopt.
        m.emplace("None", KeyCode::None);
        return m;
    }();
    auto it = byName.find(name);
    if (it == byName.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine::input
