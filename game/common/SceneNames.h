#pragma once
// Names of the scenes loaded by name.

namespace scenes {
inline constexpr const char* PlayScene = "PlayScene";
inline constexpr const char* MenuScene = "MenuScene";
inline constexpr const char* MyAds = "MyAds";
}  // namespace scenes
