#pragma once
// Names of the saved keys, written once. Every reader passes its own default.

#include <string>

namespace keys {
// Tutorial and profile.
inline constexpr const char* EndTutorial = "EndTutorial";
inline constexpr const char* Welcome = "Welcome";
inline constexpr const char* PlayerName = "PlayerName";
inline constexpr const char* UserImage = "UserImage";

// Settings and control schemes.
inline constexpr const char* Vibrate = "Vibrate";
inline constexpr const char* Handler = "Handler";
inline constexpr const char* Sound = "Sound";
inline constexpr const char* Control1 = "Control1";
inline constexpr const char* Control2 = "Control2";
inline constexpr const char* Control3 = "Control3";
inline constexpr const char* Controls = "Controls";
inline constexpr const char* Auto_Control = "Auto_Control";
inline constexpr const char* FirstTime = "FirstTime";
/// Written 1 by the race intro; nothing reads it.
inline constexpr const char* Tutorial = "Tutorial";
inline constexpr const char* SoundVolume = "SoundVolume";
inline constexpr const char* MusicVolume = "MusicVolume";
/// Saved by the settings panel; nothing applies it.
inline constexpr const char* Quality = "Quality";

// Career: the level to play, the current career level (selection and progress pointer), the
// one-way unlock record (Locke{n}) and the flow flags the screens leave for each other.
inline constexpr const char* StartRace = "StartRace";
inline constexpr const char* CLevel2 = "CLevel2";
inline constexpr const char* CLevel = "CLevel";
inline constexpr const char* Count_Challenges = "Count_Challenges";
inline constexpr const char* Finish = "Finish";
inline constexpr const char* Levels = "Levels";
inline constexpr const char* Play_Level = "Play_Level";
inline constexpr const char* next_level = "next_level";
inline constexpr const char* Main = "Main";
inline constexpr const char* Restart1 = "Restart1";
/// "Locke1".."Locke16": 1 once career level n is unlocked; never cleared.
inline std::string Locke(int n) { return "Locke" + std::to_string(n); }

// Roster rotations of the race directors (Challenge6 counts in "Challenge_2").
inline constexpr const char* Roster_Challenge_1 = "Challenge_1";
inline constexpr const char* Roster_Challenge_2 = "Challenge_2";
inline constexpr const char* Roster_Challenge_3 = "Challenge_3";
inline constexpr const char* Roster_Challenge_4 = "Challenge_4";
inline constexpr const char* Roster_Challenge_7 = "Challenge_7";

// Cars and the economy.
inline constexpr const char* Choose_Cars = "Choose_Cars";
inline constexpr const char* Coins = "Coins";
inline constexpr const char* Score_Current = "Score_Current";
/// The accumulated score the garage shows, and the result board's bookkeeping pair.
inline constexpr const char* Score = "Score";
inline constexpr const char* ScoreUpdated = "ScoreUpdated";
inline constexpr const char* ScoreUpdated1 = "ScoreUpdated1";
/// 0 or missing: the showroom's first-run colours are still to be painted.
inline constexpr const char* DefaultColor = "DefaultColor";
/// "Car2_Check".."Car7_Check": 1 once car n is bought (or granted).
inline std::string Car_Check(int n) { return "Car" + std::to_string(n) + "_Check"; }
/// "UnLock_Car2"..: 1 once car n is unlocked without buying.
inline std::string UnLock_Car(int n) { return "UnLock_Car" + std::to_string(n); }
/// "ShowCar3": the bonus-car image was prepared once (the suffix is the level).
inline std::string ShowCar(int n) { return "ShowCar" + std::to_string(n); }
/// "Car1_L1".."Car7_L1": the chosen paint swatch 1..12 of car n (0: as authored).
inline std::string Car_L1(int n) { return "Car" + std::to_string(n) + "_L1"; }
/// "U_Car{n}_L{m}": 1 once swatch m of car n is unlocked.
inline std::string U_Car_L(int n, int m) {
    return "U_Car" + std::to_string(n) + "_L" + std::to_string(m);
}
/// The code of the locked swatch whose price was shown last.
inline constexpr const char* P1 = "P1";
/// "Car1_Tyre".."Car7_Tyre": the equipped rim 1..10 of car n (0: as the scene shows).
inline std::string Car_Tyre(int n) { return "Car" + std::to_string(n) + "_Tyre"; }
/// The code of the rim previewed last, for the rim shop's buy.
inline constexpr const char* CarWheels = "CarWheels";
/// Tuning: slider positions (floats) and levels 1..10 of car n, its apply unlock, and the car
/// whose tuning the race applies.
inline std::string Car_Suspension_Check(int n) {
    return "Car" + std::to_string(n) + "_Suspension_Check";
}
inline std::string Car_Camber_Check(int n) { return "Car" + std::to_string(n) + "_Camber_Check"; }
inline std::string Car_Suspension(int n) { return "Car" + std::to_string(n) + "_Suspension"; }
inline std::string Car_Camber(int n) { return "Car" + std::to_string(n) + "_Camber"; }
inline std::string Car_Mod(int n) { return "Car" + std::to_string(n) + "_Mod"; }
inline constexpr const char* Car_Chk_Sus = "Car_Chk_Sus";
inline constexpr const char* Car_Chk_Cam = "Car_Chk_Cam";

// Driving.
inline constexpr const char* TDS = "TDS";
/// Fence hits of the current run of the fence level.
inline constexpr const char* CalculateHits = "CalculateHits";
/// 1 while the challenge levels' NOS bar is empty, 0 while it holds charge.
inline constexpr const char* NOS = "NOS";

// Ads.
/// Non-zero blocks ads for the run; nothing in the game writes it.
inline constexpr const char* RemoveAds = "RemoveAds";
/// The diamond balance, the time of the last free-coins video (a fixed local date-time form)
/// and the videos counted toward the car-2 and car-5 unlocks.
inline constexpr const char* Diamonds = "Diamonds";
inline constexpr const char* HE = "HE";
inline constexpr const char* DisplayAds = "DisplayAds";
inline constexpr const char* DisplayAds12 = "DisplayAds12";
/// What the video counters unlock (the garage reads them).
inline constexpr const char* UnLock_Car2 = "UnLock_Car2";
inline constexpr const char* UnLock_Car5 = "UnLock_Car5";
inline constexpr const char* Car5_Check = "Car5_Check";
/// 1 once the player has pressed the rate button after a won level.
inline constexpr const char* RateUs = "RateUs";

// Race rules: elimination rounds ended in this race, races started on the rule levels, career
// levels cleared, and the elimination wins' unlock marks (nothing reads them).
inline constexpr const char* PositionCheck = "PositionCheck";
inline constexpr const char* deathCount = "deathCount";
inline constexpr const char* ClearLevel = "ClearLevel";
inline constexpr const char* Lock5 = "Lock5";
inline constexpr const char* Lock9 = "Lock9";
inline constexpr const char* Lock12 = "Lock12";
}  // namespace keys
