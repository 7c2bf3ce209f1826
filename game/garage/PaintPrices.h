#pragma once
// The paint shop's tables: which swatches are free, the price of every locked one, the code a
// lock handler leaves in "P1" for the confirm, and which lock icon covers which swatch. The
// handlers of the shop are generated from these rows, so the tables are the one place a price
// or a code is written.

#include <optional>
#include <string>
#include <vector>

namespace paint {

/// Swatches per car, numbered 1..12.
inline constexpr int kSwatches = 12;
/// The swatch every car unlocks with one rewarded video.
inline constexpr int kAdSwatch = 3;

/// One locked swatch and what the confirm asks for it.
struct LockedSwatch {
    int car;
    int swatch;
    /// The code the lock handler writes into "P1".
    int code;
    /// The price shown on the confirm and ad panels.
    const char* priceText;
    /// The confirm goes through when "Coins" >= this.
    int balanceTest;
    /// What the confirm takes from "Coins". Car 7 shows other prices than it charges for some
    /// swatches; the rows keep both as the shop has always had them.
    int charge;
};

/// True for the swatches a car owns from the start (swatch 1 of car 1, swatches 1 and 2 of the
/// others).
bool is_free(int car, int swatch);
/// The 71 locked swatches, car by car, each car's in swatch order.
const std::vector<LockedSwatch>& locked_swatches();
/// The locked swatch `swatch` of `car`, or null (a free swatch, or out of range).
const LockedSwatch* find(int car, int swatch);
/// The locked swatch whose code is `code`, or null.
const LockedSwatch* find_by_code(int code);

/// The lock-icon list that covers a car's swatches (the list field Car{list}_PaintLocks) and
/// the entry of one swatch in it.
struct LockIcon {
    int list;
    int entry;
};
/// Where the icon of locked swatch `swatch` of `car` sits, or nothing.
std::optional<LockIcon> lock_icon(int car, int swatch);

/// The handler names bound to the swatch buttons.
std::string select_handler(int car, int swatch);  // "Car3_Color5"
std::string lock_handler(int car, int swatch);    // "Car3_Lock5"

}  // namespace paint
