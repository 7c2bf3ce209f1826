/*
 * Converts between keys and their names through one table indexed by the enum's value, so the
 * names must stand in exactly the order of Key. The reverse direction searches the same table
 * linearly, ignoring case.
 */
#include "engine/input/key.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// clang-format off
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "none",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r",
    "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "space", "return", "enter", "escape", "backspace", "tab", "delete", "insert", "home", "end",
    "page up", "page down", "left", "right", "up", "down", "left shift", "right shift",
    "left ctrl", "right ctrl", "left alt", "right alt", "-", "=", ",", ".", "/",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
};
// clang-format on

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which a plain char may hold for non-ASCII
        // bytes.
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (std::tolower(ca) != std::tolower(cb)) return false;
    }
    return true;
}

}  // namespace

std::string_view key_name(Key key) {
    const auto i = static_cast<std::size_t>(key);
    // Key::Count, or a value cast from past it, reads as "none" instead of indexing beyond the
    // table.
    return i < kKeyCount ? kNames[i] : kNames[0];
}

Key key_from_name(std::string_view name) {
    for (std::size_t i = 1; i < kKeyCount; ++i)
        if (same_ignoring_case(kNames[i], name)) return static_cast<Key>(i);
    return Key::None;
}

}  // namespace engine
