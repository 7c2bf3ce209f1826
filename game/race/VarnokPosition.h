#pragma once
// The start grid of a level root: puts the player car on the level's grid, hands the car the
// level's engine torque and its course tracker the level's pass radius, and publishes the
// level's name for the few places that behave differently on particular levels (the chase
// camera and the position badge on "Challenge 1", the fence counter on "Challenge 10").
//
// First frame, in this order: placement by the root's name, quorinInstance, pass radius, torque.

#include <string>

#include "engine/core/scene.h"

class VarnokPosition : public engine::Component {
public:
    /// The root whose grid markers place the car, and whose name is its level name.
    static constexpr const char* ChallengeOne = "Challenge 1";
    /// The desert checkpoint level's root, which also names its own level.
    static constexpr const char* ChallengeFiveDesert = "Challenge 5 Desert";

    /// The player car.
    engine::Ref<engine::Node> Object;
    /// Grid marker used by the root named "Challenge 1".
    engine::Ref<engine::Node> positionObject;
    /// The car's start pose in its parent's space (every root but "Challenge 1").
    float Position_X = 0, Position_Y = 0, Position_Z = 0;
    float Rotation_X = 0, Rotation_Y = 0, Rotation_Z = 0;
    /// Pass radius handed to the car's course tracker.
    int currentWayPoint = 0;
    /// Engine torque handed to the car controller.
    int carSpeed = 1500;
    /// Placed at the car's local position when set.
    engine::Ref<engine::Node> camPos;
    /// The level's name: the value typed in the scene, or the root's own name on the two roots
    /// above.
    std::string levelName;

    /// The running level root (the last one whose first frame ran).
    static inline engine::Ref<VarnokPosition> quorinInstance;

    void on_first_frame() override;

private:
    void PlaceCar();
};
