#pragma once
// Names of the saved keys, written once.

namespace keys {
inline constexpr const char* EndTutorial = "EndTutorial";
inline constexpr const char* Vibrate = "Vibrate";
inline constexpr const char* Handler = "Handler";
inline constexpr const char* Control1 = "Control1";
inline constexpr const char* Control2 = "Control2";
inline constexpr const char* Control3 = "Control3";
inline constexpr const char* Controls = "Controls";
inline constexpr const char* Auto_Control = "Auto_Control";
inline constexpr const char* StartRace = "StartRace";
inline constexpr const char* Choose_Cars = "Choose_Cars";
inline constexpr const char* FirstTime = "FirstTime";
inline constexpr const char* TDS = "TDS";
/// Non-zero blocks ads for the run; nothing in the game writes it.
inline constexpr const char* RemoveAds = "RemoveAds";
}  // namespace keys
