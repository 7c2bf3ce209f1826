/*
 * Forwards static key reads and writes to one shared store pointer, which has to be set before
 * anything is kept. Reads with no store fall back to the caller's default, while changes go
 * through a common gate that warns once and drops them. Values, types and pending changes all live
 * in the store, not here.
 */
#include "engine/prefs/prefs.h"

#include "engine/core/log.h"

namespace engine {
namespace {

// Not owned: detach with set_current(nullptr) before the store is destroyed, or later calls follow
// a dangling pointer.
PrefsStore* g_current = nullptr;
// One warning for a run of writes with no store, not one per call.
bool g_warned = false;

// The current store for a change, or nullptr after warning that the change is dropped.
PrefsStore* store_for_write(std::string_view key) {
    if (g_current) return g_current;
    if (!g_warned) {
        log::warning(cat("saved keys changed with no saved-progress store (first: ", key,
                         "); the changes are dropped"));
        g_warned = true;
    }
    return nullptr;
}

}  // namespace

void Prefs::set_current(PrefsStore* store) {
    g_current = store;
    // Rearms the warning, so writes dropped after a later detach are reported again.
    g_warned = false;
}

PrefsStore* Prefs::current() { return g_current; }

int Prefs::get_int(std::string_view key, int def) {
    return g_current ? g_current->get_int(key, def) : def;
}

float Prefs::get_float(std::string_view key, float def) {
    return g_current ? g_current->get_float(key, def) : def;
}

std::string Prefs::get_string(std::string_view key, std::string_view def) {
    return g_current ? g_current->get_string(key, def) : std::string(def);
}

void Prefs::set_int(std::string_view key, int value) {
    if (PrefsStore* store = store_for_write(key)) store->set_int(key, value);
}

void Prefs::set_float(std::string_view key, float value) {
    if (PrefsStore* store = store_for_write(key)) store->set_float(key, value);
}

void Prefs::set_string(std::string_view key, std::string_view value) {
    if (PrefsStore* store = store_for_write(key)) store->set_string(key, value);
}

bool Prefs::has_key(std::string_view key) { return g_current && g_current->has_key(key); }

void Prefs::delete_key(std::string_view key) {
    if (PrefsStore* store = store_for_write(key)) store->delete_key(key);
}

void Prefs::delete_all() {
    // This text is no key; it only fills the "first:" part of the warning.
    if (PrefsStore* store = store_for_write("all keys deleted")) store->delete_all();
}

void Prefs::save() {
    // Silent with no store, since any dropped change has already gone through the warning.
    if (g_current) g_current->commit();
}

}  // namespace engine
