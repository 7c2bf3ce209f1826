#pragma once
// Keys of a desktop keyboard, by position (the W key is where W sits on a US layout).

#include <cstddef>
#include <string_view>

namespace engine {

// clang-format off
enum class Key : unsigned char {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Return, KeypadEnter, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp,
    PageDown, Left, Right, Up, Down, LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt,
    RightAlt, Minus, Equals, Comma, Period, Slash,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

/// Number of keys, for tables indexed by key.
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

/// The key's name as the input settings write it: "a", "7", "space", "left shift", "escape".
std::string_view key_name(Key key);
/// The key named `name` (case-insensitive, as key_name writes it); Key::None when unknown.
Key key_from_name(std::string_view name);

}  // namespace engine
