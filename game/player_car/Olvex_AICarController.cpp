#include "game/player_car/Olvex_AICarController.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs.h"
#include "game/common/ObjectNames.h"
#include "game/common/SavedKeys.h"
#include "game/player_car/CarMath.h"
#include "game/player_car/Olvex_AIBrakeZone.h"
#include "game/player_car/Olvex_AIWaypointsContainer.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/currentwaypoint.h"

using engine::Vec3;
using engine::math::clamp;
using engine::math::clamp01;
using engine::math::lerp;

namespace {

// Career levels above this one run downforce and the rubber band.
constexpr int kLastPlainLevel = 5;

}  // namespace

// ---- formulas ---------------------------------------------------------------------------------

// A cap of 0 or less is the limit of the formula as the cap goes to 0: full brake (and no gas).
float Olvex_AICarController::BrakeZoneBrake(float speed, float cap) {
    if (cap <= 0) return 1;
    return lerp(0, 1, (speed - cap) / cap);
}

float Olvex_AICarController::BrakeZoneGas(float speed, float cap, bool changingGear) {
    if (changingGear || cap <= 0) return 0;
    return lerp(1, 0, speed / cap);
}

float Olvex_AICarController::OpenRoadGas(float speed, float rays, float navigatorInput,
                                         bool changingGear) {
    if (changingGear) return 0;
    if (speed < 10) return 1;
    return clamp(std::abs(rays / 10) - std::abs(navigatorInput / 10) + 1, 0.75f, 1.0f);
}

float Olvex_AICarController::OpenRoadBrake(float speed, float steer) {
    return speed >= 25 ? lerp(0, 0.85f, std::abs(steer)) : 0;
}

float Olvex_AICarController::RayValue(float near, float distance, float length) {
    return lerp(near, 0, carmath::ratio(distance, length));
}

// ---- set-up -----------------------------------------------------------------------------------

void Olvex_AICarController::on_wake() {
    carController = get_component<Olvex_CarControllerV3>();
    // The touch controls leave a computer-driven car alone.
    if (carController) carController->AIController = true;
    rigid = get_component<engine::RigidBody>();
    if (!waypointsContainer) waypointsContainer = engine::find_first<Olvex_AIWaypointsContainer>();

    engine::Node& nav = engine::create_node("Navigator", &node());
    nav.transform().set_local_position({0, 0, 0});
    auto& agent = nav.add_component<engine::NavMeshAgent>();
    agent.radius = 1;
    agent.speed = 1;
    agent.angular_speed = 1000;
    agent.height = 1;
    agent.avoidance_priority = 50;
    navigatorObject = &nav;
    navigator = &agent;

    oldMaxSpeed = maximumSpeed;
}

void Olvex_AICarController::on_first_frame() {
    playerCar = engine::find(names::Varnok);
    if (currentwaypoint* tracker = Tracker())
        nextWaypointPassRadius = tracker->nextWaypoint_PassRadius;
}

currentwaypoint* Olvex_AICarController::Tracker() const { return get_component<currentwaypoint>(); }

Vec3 Olvex_AICarController::FrontLeftWheelLocal() const {
    const Olvex_CarControllerV3* car = carController.get();
    engine::Node* wheel = car ? car->FrontLeftWheelTransform.get() : nullptr;
    if (!wheel) return Vec3(0);
    return transform().inverse_transform_point(wheel->transform().position());
}

void Olvex_AICarController::on_frame() {
    if (engine::Node* nav = navigatorObject.get()) {
        const Vec3 wheel = FrontLeftWheelLocal();
        nav->transform().set_local_position({0, wheel.y, wheel.z});
    }
}

// ---- every physics step -----------------------------------------------------------------------

void Olvex_AICarController::on_physics_step() {
    Olvex_CarControllerV3* car = carController.get();
    if (!car || !rigid || !car->canControl) return;
    if (!Navigation()) return;
    ObstacleRays();
    FeedCar();
    StuckHandling();

    const currentwaypoint* tracker = Tracker();
    if (engine::Prefs::get_int(keys::StartRace, 0) > kLastPlainLevel && tracker &&
        tracker->isSmartAi) {
        const float v2 = engine::math::sqr_magnitude(rigid->velocity());
        rigid->add_force_at_position(-transform().up() * 5.0f * v2, transform().position());
        RubberBand();
    }
    if (boostAi) {
        const float v2 = engine::math::sqr_magnitude(rigid->velocity());
        rigid->add_force_at_position(transform().forward() * 2.0f * v2, transform().position());
        call_later("slowSpeed", 0.1);
    }
}

// ---- navigation -------------------------------------------------------------------------------

bool Olvex_AICarController::Guards() {
    const char* problem = nullptr;
    const Olvex_AIWaypointsContainer* course = waypointsContainer.get();
    if (_AIType == AIType::FollowWaypoints && !course) {
        problem = "Waypoints Container Couldn't Found!";
    } else if (_AIType == AIType::FollowWaypoints && course->count() == 0) {
        problem = "Waypoints Container Doesn't Have Any Waypoints!";
    } else if (_AIType == AIType::ChasePlayer && !targetChase) {
        problem = "Target Chase Couldn't Found!";
    }
    if (!problem) return true;
    engine::log::error(problem);
    set_enabled(false);
    return false;
}

// The point driven to, at the car's own height: the current waypoint, or the chased object.
Vec3 Olvex_AICarController::TargetPoint() const {
    engine::Node* target = targetChase.get();
    if (_AIType == AIType::FollowWaypoints) target = waypointsContainer->at(currentWaypoint);
    Vec3 p = target ? target->transform().position() : transform().position();
    p.y = transform().position().y;
    return p;
}

float Olvex_AICarController::NavigatorInput() const {
    const engine::NavMeshAgent* agent = navigator.get();
    if (!agent) return 0;
    const Vec3 v = transform().inverse_transform_direction(agent->desired_velocity());
    return clamp(v.x * 1.5f, -1.0f, 1.0f);
}

bool Olvex_AICarController::Navigation() {
    if (!Guards()) return false;
    Olvex_CarControllerV3& car = *carController;
    if (_AIType == AIType::FollowWaypoints && currentWaypoint >= waypointsContainer->count())
        currentWaypoint = 0;
    const float dt = engine::Time::delta();

    const Vec3 world_target = TargetPoint();
    const Vec3 p = transform().inverse_transform_point(world_target);
    const float n = NavigatorInput();
    if (engine::NavMeshAgent* agent = navigator.get(); agent && agent->is_on_nav_mesh())
        agent->set_destination(world_target);

    // The steer is measured against the car's world position rather than the local origin, so
    // it is sharper near the middle of the world; the car clamps what it receives.
    const float d = engine::math::distance(p, transform().position());
    const float s = carmath::ratio(p.x, d) * static_cast<float>(maxSteerAngle);
    steerInput = lerp(steerInput, s, dt * 100);

    const float speed = car.speed;
    if (inBrakeZone) {
        brakeInput = BrakeZoneBrake(speed, maximumSpeedInBrakeZone);
        gasInput = BrakeZoneGas(speed, maximumSpeedInBrakeZone, car.changingGear);
    } else {
        brakeInput = OpenRoadBrake(speed, steerInput);
        gasInput = OpenRoadGas(speed, rayInput, n, car.changingGear);
    }

    if (_AIType == AIType::FollowWaypoints &&
        engine::math::magnitude(p) < static_cast<float>(nextWaypointPassRadius)) {
        ++currentWaypoint;
        ++totalWaypointPassed;
        if (currentWaypoint >= waypointsContainer->count()) {
            currentWaypoint = 0;
            ++lap;
        }
    }
    return true;
}

// ---- obstacle rays ----------------------------------------------------------------------------

void Olvex_AICarController::CountRay(float turn, int length, float near) {
    const Vec3 wheel = transform().transform_point(FrontLeftWheelLocal());
    const Vec3 pivot{transform().position().x, wheel.y, transform().position().z};
    const Vec3 dir = engine::math::angle_axis(turn, transform().up()) * transform().forward();
    const auto reach = static_cast<float>(length);
    // Triggers and the car's own colliders do not block a ray: it sees what lies beyond them.
    for (const engine::RaycastHit& hit : engine::physics::raycast_all(
             pivot, dir, reach, obstacleLayers, engine::QueryTriggers::Ignore)) {
        engine::Node* hit_node = hit.node();
        if (!hit_node || hit_node == &node() || hit_node->transform().is_child_of(transform()))
            continue;
        raycasting = true;
        rayInput += RayValue(near, hit.distance, reach);
        return;
    }
}

void Olvex_AICarController::ObstacleRays() {
    rayInput = 0;
    raycasting = false;
    CountRay(25, wideRayLength, -0.5f);
    CountRay(-25, wideRayLength, 0.5f);
    CountRay(7, tightRayLength, -1);
    CountRay(-7, tightRayLength, 1);
    CountRay(90, sideRayLength, -1);
    CountRay(-90, sideRayLength, 1);
    ignoreWaypointNow = raycasting && std::abs(rayInput) > 0.5f;
}

// ---- feeding the car --------------------------------------------------------------------------

// The car takes its inputs from one driver at a time: this one hands them over as one record
// (handbrake and boost as they stand).
void Olvex_AICarController::FeedCar() {
    Olvex_CarControllerV3& car = *carController;
    const float dt = engine::Time::delta();
    DriverInput in = car.Inputs();
    in.gas = 0;
    if (car.direction == 1) {
        in.gas = gasInput;
        // A top speed of 0 or less is the limit of the easing: no gas.
        if (limitSpeed)
            in.gas *= maximumSpeed > 0 ? clamp01(lerp(10, 0, car.speed / maximumSpeed)) : 0.0f;
    }
    in.steer = smoothedSteer ? lerp(car.steerInput, steerInput, dt * 20) : steerInput;
    // Reversing takes the gas as its throttle.
    in.brake = car.direction == 1 ? brakeInput : gasInput;
    car.Drive(DriverInput::Driver::Computer, in);
}

// ---- stuck handling ---------------------------------------------------------------------------

void Olvex_AICarController::StuckHandling() {
    Olvex_CarControllerV3& car = *carController;
    if (car.speed <= 5 && rigid->local_velocity().z < 1) resetTime += engine::Time::delta();
    if (resetTime >= 2) car.direction = -1;
    if (resetTime >= 4 || car.speed >= 25) {
        car.direction = 1;
        resetTime = 0;
    }
    // Backing off and going again does not free a car turned against a fence after a knock; one
    // that reaches no new waypoint in all that time goes back on the course.
    constexpr float kPutBackAfter = 15;
    if (_AIType != AIType::FollowWaypoints || currentWaypoint != sameWaypoint) {
        sameWaypoint = currentWaypoint;
        sameWaypointTime = 0;
    } else if ((sameWaypointTime += engine::Time::delta()) >= kPutBackAfter && Tracker()) {
        car.WrongWayOfCar();
        car.direction = 1;
        resetTime = 0;
        sameWaypointTime = 0;
    }
}

// ---- rubber band ------------------------------------------------------------------------------

void Olvex_AICarController::ShowBoostEffect(bool on) {
    if (node().child_count() > 0) node().child(0)->set_active(on);
}

void Olvex_AICarController::RubberBand() {
    if (!isSmartAi) return;
    if (!playerCar) {
        playerCar = engine::find(names::Varnok);
        return;
    }
    const currentwaypoint* own = Tracker();
    const currentwaypoint* player = playerCar->get_component<currentwaypoint>();
    if (!own || !player) return;
    // Compared by progress, passes counted: a player who has finished is ahead of everyone.
    const int o = own->CourseProgress();
    const int q = player->CourseProgress();
    if (o <= q - 6) {
        boostAi = true;
        rigid->set_drag(0.05f);
        LiftBrakeZoneCap();
        ShowBoostEffect(true);
    } else if (o <= q + 3) {
        LiftBrakeZoneCap();
        rigid->set_drag(0.05f);
        boostAi = false;
    } else {
        boostAi = false;
        rigid->set_drag(0.3f);
        ShowBoostEffect(false);
    }
}

// The band clears the cap of a brake zone only once the car is out of it. Inside a zone a cap
// of 0 is full brake and no gas, and a car that stops there would never drive on: an opponent
// near or behind the player slows for the bends like any other.
void Olvex_AICarController::LiftBrakeZoneCap() {
    if (!inBrakeZone) maximumSpeedInBrakeZone = 0;
}

void Olvex_AICarController::slowSpeed() { boostAi = false; }
void Olvex_AICarController::stopBoost() { boostAi = false; }
void Olvex_AICarController::startSpeed() {
    if (rigid) rigid->set_drag(0.05f);
}

// ---- brake zones ------------------------------------------------------------------------------

void Olvex_AICarController::on_trigger_begin(engine::Collider& other) {
    const auto* zone = other.node().get_component<Olvex_AIBrakeZone>();
    if (!zone) return;
    inBrakeZone = true;
    maximumSpeedInBrakeZone = zone->targetSpeed;
}

void Olvex_AICarController::on_trigger_end(engine::Collider& other) {
    if (!other.node().get_component<Olvex_AIBrakeZone>()) return;
    maximumSpeedInBrakeZone = 0;
    inBrakeZone = false;
}
