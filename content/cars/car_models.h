#pragma once
// The seven cars: procedural bodies over one rig (body, colliders, centre of mass, four wheel
// colliders, four wheel models with ten rims each, hood camera), each tuned to drive well at its
// own top speed.

#include <memory>
#include <string>

#include "engine/core/scene.h"

class Olvex_CarControllerV3;
namespace engine {
class Material;
}

namespace content {

/// What differs between the seven cars.
struct CarModel {
    int number;          // 1..7, as saved in "Choose_Cars"
    const char* title;   // the model's name
    float maxspeed;      // km/h, typed into the car
    float mass;          // kg
    float engineTorque;  // N m
    float brakeTorque;   // N m
    int totalGears;
    float wheelRadius;
    float wheelWidth;
    float track;            // metres between the left and right wheels
    float wheelbase;        // metres between the front and rear axles
    float suspension;       // suspension travel in metres
    float clearance;        // height of the body's underside at rest
    engine::Vec3 bodySize;  // the collision box (width, height, length)
    engine::Vec4 paint;
    int drive;  // Olvex_CarControllerV3::WheelType
    float drag;
};

/// The model of car `number` (1..7; others read car 1).
const CarModel& car_model(int number);

/// Registers the seven car templates (templates::Car(1..7)): each builds a car ready to drive,
/// its links set, its engine starting when it wakes.
void register_car_templates(engine::Assets& assets);

/// Instantiates the template of car `number` as a node named `name` at a pose (one activation
/// batch, so the car wakes under its own name).
engine::Node& build_car(int number, const std::string& name, const engine::Vec3& position,
                        const engine::Quat& rotation, engine::Node* parent = nullptr);

/// The car controller of a built car.
Olvex_CarControllerV3& car_controller(engine::Node& car);

/// How many rims each car carries (the garage picks one).
inline constexpr int kRimCount = 10;

/// The colour of rim `index` (0-based), for the rim shop's buttons.
engine::Vec4 rim_colour(int index);

/// Shows rim `index` (0-based) on every wheel of a built car.
void show_rim(engine::Node& car, int index);

/// The body and wheel models of car `number` with no physics, engine or sound, for the
/// showroom; its body is painted with `paint`, which the caller may share between scenes.
engine::Node& build_car_display(int number, const std::string& name,
                                std::shared_ptr<engine::Material> paint,
                                engine::Node* parent = nullptr);

/// The body paint material of a built car (the one named "Paint"), or null.
std::shared_ptr<engine::Material> car_paint(engine::Node& car);

}  // namespace content
