#pragma once
// The saved keys as the game reaches them: static calls routed to the store the engine opened at
// start-up. The engine commits that store at the end of every frame and at quit.

#include <string>
#include <string_view>

#include "engine/prefs/prefs_store.h"

namespace engine {

/// Static access to the current saved-progress store.
class Prefs {
public:
    /// Routes every call to `store` (not owned); nullptr detaches.
    static void set_current(PrefsStore* store);
    /// The store calls go to, or nullptr.
    static PrefsStore* current();

    /// The int at `key`, or `def` when missing, of another type, or with no store.
    static int get_int(std::string_view key, int def = 0);
    /// The float at `key`, or `def` when missing, of another type, or with no store.
    static float get_float(std::string_view key, float def = 0.f);
    /// The string at `key`, or `def` when missing, of another type, or with no store.
    static std::string get_string(std::string_view key, std::string_view def = "");

    /// Sets `key` to an int, replacing a value of any type.
    static void set_int(std::string_view key, int value);
    /// Sets `key` to a float, replacing a value of any type.
    static void set_float(std::string_view key, float value);
    /// Sets `key` to a string, replacing a value of any type.
    static void set_string(std::string_view key, std::string_view value);

    /// True when `key` holds a value of any type.
    static bool has_key(std::string_view key);
    /// Removes `key`.
    static void delete_key(std::string_view key);
    /// Removes every key.
    static void delete_all();
    /// Commits the pending changes now instead of at the end of the frame.
    static void save();
};

}  // namespace engine
