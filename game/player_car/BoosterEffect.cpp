/*
 * Eases the chase distance of the rig on the same node towards a target. boosterDown changes that
 * target indirectly, through a flag that on_frame consumes, while boosterUp writes it directly.
 */
#include "game/player_car/BoosterEffect.h"

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/common/SceneLinks.h"
#include "game/player_car/Olvex_Camera.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_DashboardInputs.h"

void BoosterEffect::on_first_frame() {
    // Starting from the rig's own distance keeps the camera still until a boost changes the
    // target.
    if (auto* rig = get_component<Olvex_Camera>()) requiredDistance = rig->TPSDistance;
}

bool BoosterEffect::CarHoldsNos() const {
    if (!(Olvex_DashboardInputs::HeldCarNoS() > 7)) return false;
    if (!boosterPart || !boosterPart->active_in_tree()) return false;
    const Olvex_CarControllerV3* car = Olvex_CarControllerV3::quorinInstance.get();
    return car && car->NoS > 7 && car->useNOS;
}

void BoosterEffect::on_frame() {
    if (checkBoost && CarHoldsNos()) {
        checkBoost = false;
        requiredDistance = 5.5f;
    }
    // At 60 frames a second the lerp factor is about 0.083, so a glide from 4.5 to 5.5 begins with
    // a step of 0.083.
    if (auto* rig = get_component<Olvex_Camera>())
        rig->TPSDistance =
            engine::math::lerp(rig->TPSDistance, requiredDistance, engine::Time::delta() * 5);
}

void BoosterEffect::boosterDown() { checkBoost = true; }

void BoosterEffect::boosterUp() {
    requiredDistance = 4.5f;
    links::set_active(blurImage, false);
    if (engine::Camera* cam = boostCamera.get()) cam->set_enabled(false);
}
