#include "game/player_car/Olvex_Settings.h"

std::shared_ptr<Olvex_Settings> Olvex_Settings::Load() {
    if (auto s = engine::assets::load<Olvex_Settings>(kAssetName)) return s;
    // Keeps a broken content build driving; the failed load already wrote its error line.
    static const auto fallback = std::make_shared<Olvex_Settings>();
    return fallback;
}
