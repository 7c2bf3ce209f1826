#pragma once
// The career as the saved keys hold it: career levels are numbered 1..15 in "StartRace",
// "CLevel" and "CLevel2", and minus one they index the per-level object lists. "CLevel2"
// reaches 16 once the last level is won; nothing is played at 16.

namespace career {

inline constexpr int kLevelCount = 15;
/// "CLevel2" after winning the last level.
inline constexpr int kAllLevelsWon = kLevelCount + 1;

/// A level number that names a career level.
inline constexpr bool is_level(int n) { return n >= 1 && n <= kLevelCount; }

/// The name the result tables and the welcome panel show while none is saved.
inline constexpr const char* kDefaultPlayerName = "Player8497";

}  // namespace career
