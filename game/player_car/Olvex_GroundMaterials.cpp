/*
 * Asks the asset loader for the ground table by its fixed name.
 */
#include "game/player_car/Olvex_GroundMaterials.h"

std::shared_ptr<Olvex_GroundMaterials> Olvex_GroundMaterials::instance() {
    return engine::assets::load<Olvex_GroundMaterials>(kAssetName);
}
