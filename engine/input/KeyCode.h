#pragma once
// KeyCode: the game's numbering of keyboard keys. Printable keys take their
// (lower-case) character code; the others follow the classic desktop table
// (keypad 256..272, arrows 273..276, navigation 277..281, F1..F15 282..296,
// locks and modifiers 300..313, system keys 315..319). Stored remaps and the
// key-remapping screen rely on these numbers, so they never change.
//
// FromSdlKeycode() is the one table from SDL keycodes (layout-dependent, as a
// player expects of "the key marked W"); keys with no number here map to None.
// Names are the ones written in content maps ("W", "UpArrow", "Space").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::input {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Clear = 12,
    Return = 13,
    Pause = 19,
    Escape = 27,
    Space = 32,
    Exclaim = 33,
    DoubleQuote = 34,
    Hash = 35,
    Dollar = 36,
    Percent = 37,
    Ampersand = 38,
    Quote = 39,
    LeftParen = 40,
    RightParen = 41,
    Asterisk = 42,
    Plus = 43,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Colon = 58,
    Semicolon = 59,
    Less = 60,
    Equals = 61,
    Greater = 62,
    Question = 63,
    At = 64,
    LeftBracket = 91,
    Backslash = 92,
    RightBracket = 93,
    Caret = 94,
    Underscore = 95,
    BackQuote = 96,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    LeftCurlyBracket = 123,
    Pipe = 124,
    RightCurlyBracket = 125,
    Tilde = 126,
    Delete = 127,
    Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod = 266,
    KeypadDivide = 267,
    KeypadMultiply = 268,
    KeypadMinus = 269,
    KeypadPlus = 270,
    KeypadEnter = 271,
    KeypadEquals = 272,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Insert = 277,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15,
    Numlock = 300,
    CapsLock = 301,
    ScrollLock = 302,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    RightCommand = 309,
    LeftCommand = 310,
    LeftWindows = 311,
    RightWindows = 312,
    AltGr = 313,
    Help = 315,
    Print = 316,
    SysReq = 317,
    Break = 318,
    Menu = 319,
};

// Every key code is below this; tables of key state are this long.
inline constexpr int kKeyCodeCount = 320;

// SDL_Keycode (as its integer value) -> KeyCode; None when the key has no number.
KeyCode FromSdlKeycode(int32_t sdlKeycode);

// "W", "UpArrow", "Keypad0"...; empty for a number that names no key.
std::string_view KeyCodeName(KeyCode key);
// Inverse of KeyCodeName (exact, case-sensitive); nullopt for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

inline bool IsArrowKey(KeyCode key) {
    return key == KeyCode::UpArrow || key == KeyCode::DownArrow || key == KeyCode::LeftArrow ||
           key == KeyCode::RightArrow;
}

}  // namespace engine::input
