#pragma once
// Names of the scenes loaded by name.

namespace scenes {
inline constexpr const char* TestCourse = "TestCourse";
inline constexpr const char* PlayScene = "PlayScene";
inline constexpr const char* MenuScene = "MenuScene";
inline constexpr const char* MyAds = "MyAds";
inline constexpr const char* LevelSelection = "LevelSelection";
inline constexpr const char* Garage = "Garage";
/// The start-up loader and the splash it loads.
inline constexpr const char* Loading = "Loading";
inline constexpr const char* Scene1 = "Scene 1";
}  // namespace scenes
