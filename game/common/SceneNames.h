#pragma once
// Names of the scenes loaded by name.

namespace scenes {
inline constexpr const char* Splash = "Splash";
inline constexpr const char* Boot = "Boot";
inline constexpr const char* TestCourse = "TestCourse";
inline constexpr const char* PlayScene = "PlayScene";
inline constexpr const char* MenuScene = "MenuScene";
inline constexpr const char* MyAds = "MyAds";
inline constexpr const char* Garage = "Garage";
inline constexpr const char* LevelSelection = "LevelSelection";
}  // namespace scenes
