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
/// Opponents past the first: each carries its own tag so each finish-line counter knows its car.
inline constexpr const char* Enemy2 = "Enemy2";
inline constexpr const char* Enemy3 = "Enemy3";
inline constexpr const char* Enemy4 = "Enemy4";
/// Sparks and other effects that may touch a trigger without being a car.
inline constexpr const char* Spark = "Spark";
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
/// The concrete walls on the bends of the drift levels: a hit spoils the drift in progress.
inline constexpr const char* Wall = "Wall";
}  // namespace tags
