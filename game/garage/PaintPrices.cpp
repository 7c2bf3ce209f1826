#include "game/garage/PaintPrices.h"

namespace paint {
namespace {

int first_locked(int car) { return car == 1 ? 2 : 3; }

// The same price is shown, tested and charged, except on car 7.
LockedSwatch priced(int car, int swatch, int code, const char* text, int coins) {
    return {car, swatch, code, text, coins, coins};
}

LockedSwatch row(int car, int swatch) {
    // Car 1 counts its codes from swatch 2 (0..10); the others from 11 up, ten per car.
    const int code = car == 1 ? swatch - 2 : 10 * (car - 1) + (swatch - 2);
    if (car == 7) {
        switch (swatch) {
            case 3: return {car, swatch, code, "1000", 1000, 500};
            case 4: return {car, swatch, code, "1000", 500, 500};
            case 10: return {car, swatch, code, "1500", 1000, 1000};
            default: return priced(car, swatch, code, "1000", 1000);
        }
    }
    if (car == 6) return priced(car, swatch, code, "1000", 1000);
    if (swatch <= 6) return priced(car, swatch, code, "500", 500);
    if (swatch <= 9) return priced(car, swatch, code, "800", 800);
    return priced(car, swatch, code, "1000", 1000);
}

std::vector<LockedSwatch> build_rows() {
    std::vector<LockedSwatch> rows;
    for (int car = 1; car <= 7; ++car)
        for (int m = first_locked(car); m <= kSwatches; ++m) rows.push_back(row(car, m));
    return rows;
}

}  // namespace

bool is_free(int car, int swatch) { return swatch >= 1 && swatch < first_locked(car); }

const std::vector<LockedSwatch>& locked_swatches() {
    static const std::vector<LockedSwatch> rows = build_rows();
    return rows;
}

const LockedSwatch* find(int car, int swatch) {
    for (const LockedSwatch& r : locked_swatches())
        if (r.car == car && r.swatch == swatch) return &r;
    return nullptr;
}

const LockedSwatch* find_by_code(int code) {
    for (const LockedSwatch& r : locked_swatches())
        if (r.code == code) return &r;
    return nullptr;
}

std::optional<LockIcon> lock_icon(int car, int swatch) {
    // The icon lists were laid out in another order than the cars.
    static constexpr int kList[7] = {4, 6, 3, 1, 5, 2, 7};
    if (!find(car, swatch)) return std::nullopt;
    // Car 1's list covers all eleven of its locked swatches, 12 included, so that swatch's
    // icon goes once it is bought like every other.
    return LockIcon{kList[car - 1], swatch - first_locked(car)};
}

std::string select_handler(int car, int swatch) {
    return "Car" + std::to_string(car) + "_Color" + std::to_string(swatch);
}

std::string lock_handler(int car, int swatch) {
    return "Car" + std::to_string(car) + "_Lock" + std::to_string(swatch);
}

}  // namespace paint
