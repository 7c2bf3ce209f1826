#pragma once
// The rim shop's tables: ten rims per car, rim 1 free, rims 2..6 at 1000 coins and 7..10 at
// 1500; the ownership key of each rim, the pending code the preview leaves in "CarWheels" for
// the buy, and the names of the handlers generated from them.

#include <optional>
#include <string>

namespace rims {

inline constexpr int kRims = 10;

/// Coins rim `k` costs (0 for rim 1 and out of range).
int price(int k);
/// The price as the panel shows it ("1000", "1500").
const char* price_text(int k);
/// The ownership key of rim k (2..10) of car n: "C{n}_Wheel_2Lock", "C{n}_Wheel_3Lock" or
/// "Car{n}_W{k}"; "" for rim 1 and out of range.
std::string key(int car, int k);
/// Rim 1 always; the others when their key reads exactly 1.
bool owned(int car, int k);
/// Rim 2 of cars 1..6 can also be unlocked by a video.
bool video_unlock(int car, int k);

/// The pending code of rim k (2..10) of car n: 9 x (n - 1) + (k - 1), 1..63.
int code(int car, int k);
struct Rim {
    int car;
    int k;
};
/// The rim a pending code names, or nothing outside 1..63.
std::optional<Rim> decode(int code);

/// Which lock-overlay list (Car{list}Wheels_Lock) covers car n's rims.
int overlay_list(int car);

std::string preview_handler(int car, int k);  // "C3_Wheel_2Lock"
std::string select_handler(int car, int k);   // "Car3_Wheel_2"

}  // namespace rims
