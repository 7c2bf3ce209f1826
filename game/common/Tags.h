#pragma once
// Object tags that carry meaning across the game.

namespace tags {
inline constexpr const char* Player = "Player";
inline constexpr const char* Enemy = "Enemy";
inline constexpr const char* Border = "border";
inline constexpr const char* Sidewall = "sidewall";
inline constexpr const char* City = "city";
inline constexpr const char* PlayerPath = "PlayerPath";
inline constexpr const char* MainCamera = "MainCamera";
/// Landing ground after a jump ramp.
inline constexpr const char* Ground = "ground";
/// The root of a menu canvas whose presses click.
inline constexpr const char* UICanvas = "UICanvas";
/// The music player, paused while the race intro plays; its volume follows "MusicVolume".
inline constexpr const char* Music = "Music";
/// The intro's own listener, switched off once the race takes the view.
inline constexpr const char* SoundListener = "SoundListener";
/// Sources whose volume follows the sound setting.
inline constexpr const char* Sound = "Sound";
/// The persistent showroom cars the garage cameras orbit.
inline constexpr const char* Cars = "Cars";
/// The boost flames and the air streaks the boost button shows while a boost runs.
inline constexpr const char* Nitro = "nitro";
inline constexpr const char* AirEffect = "AirEffect";
}  // namespace tags
