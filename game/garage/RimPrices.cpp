/*
 * Computes rim prices, saved key names and pending codes from car and rim numbers. The preview
 * stores what code returns and the buy reverses it with decode, so the two formulas must change
 * together.
 */
#include "game/garage/RimPrices.h"

#include "engine/prefs/prefs.h"

namespace rims {

namespace {
bool valid(int car, int k) { return car >= 1 && car <= 7 && k >= 2 && k <= kRims; }
}  // namespace

int price(int k) {
    if (k >= 2 && k <= 6) return 1000;
    if (k >= 7 && k <= kRims) return 1500;
    return 0;
}

// Rims without a price also read "1000", so callers check the range first.
const char* price_text(int k) { return price(k) == 1500 ? "1500" : "1000"; }

std::string key(int car, int k) {
    if (!valid(car, k)) return {};
    const std::string n = std::to_string(car);
    if (k == 2) return "C" + n + "_Wheel_2Lock";
    if (k == 3) return "C" + n + "_Wheel_3Lock";
    return "Car" + n + "_W" + std::to_string(k);
}

bool owned(int car, int k) {
    if (k == 1) return car >= 1 && car <= 7;
    // An empty key marks an invalid rim, which is then never looked up and counts as not owned.
    const std::string name = key(car, k);
    return !name.empty() && engine::Prefs::get_int(name, 0) == 1;
}

bool video_unlock(int car, int k) { return k == 2 && car >= 1 && car <= 6; }

// Nine codes per car, as rim 1 has none: car 3, rim 4 gives 9 * 2 + 3 = 21.
int code(int car, int k) { return 9 * (car - 1) + (k - 1); }

std::optional<Rim> decode(int c) {
    if (c < 1 || c > 63) return std::nullopt;
    // For 21, 20 / 9 + 1 gives car 3 and 20 % 9 + 2 gives rim 4.
    return Rim{(c - 1) / 9 + 1, (c - 1) % 9 + 2};
}

int overlay_list(int car) {
    // Cars 1 and 2, and 3 and 4, have each other's lists.
    static constexpr int kList[7] = {2, 1, 4, 3, 5, 6, 7};
    // List numbers start at 1, so 0 means no list and must not be used as an index after
    // subtracting 1.
    return car >= 1 && car <= 7 ? kList[car - 1] : 0;
}

std::string preview_handler(int car, int k) {
    return "C" + std::to_string(car) + "_Wheel_" + std::to_string(k) + "Lock";
}

std::string select_handler(int car, int k) {
    return "Car" + std::to_string(car) + "_Wheel_" + std::to_string(k);
}

}  // namespace rims
