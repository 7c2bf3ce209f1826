#pragma once
// Names of scene objects that other objects find by name, written once.

namespace names {
/// The player's car object.
inline constexpr const char* Varnok = "Varnok";
}  // namespace names
