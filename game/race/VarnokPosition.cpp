/*
 * Places the car and names the level first, then publishes this root through the static
 * `quorinInstance` and tunes the car's tracker and controller once.
 */
#include "game/race/VarnokPosition.h"

#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/currentwaypoint.h"

void VarnokPosition::on_first_frame() {
    PlaceCar();
    quorinInstance = this;
    engine::Node* car = Object.get();
    // Without a car, the level name, the camera placement and `quorinInstance` are already done;
    // only the tuning is skipped.
    if (!car) return;
    // The car object may be the car itself or hold the shown model below it.
    if (auto* tracker = car->get_component_in_children<currentwaypoint>())
        tracker->nextWaypoint_PassRadius = currentWayPoint;
    if (auto* controller = car->get_component_in_children<Olvex_CarControllerV3>())
        controller->engineTorque = static_cast<float>(carSpeed);
}

void VarnokPosition::PlaceCar() {
    const engine::Vec3 pose_position{Position_X, Position_Y, Position_Z};
    engine::Node* car = Object.get();
    // The node's name picks the pose source: "Challenge 1" copies the marker's position and
    // rotation, any other root uses the typed numbers.
    if (node().name() == ChallengeOne) {
        levelName = ChallengeOne;
        if (car && positionObject) {
            car->transform().set_local_position(positionObject->transform().position());
            car->transform().set_rotation(positionObject->transform().rotation());
        }
    } else {
        // Other names leave `levelName` as typed in the scene.
        if (node().name() == ChallengeFiveDesert) levelName = ChallengeFiveDesert;
        if (car) {
            car->transform().set_local_position(pose_position);
            car->transform().set_local_euler_angles({Rotation_X, Rotation_Y, Rotation_Z});
        }
    }
    if (engine::Node* cam = camPos.get()) cam->transform().set_local_position(pose_position);
}
