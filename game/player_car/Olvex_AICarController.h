#pragma once
// The computer driver of an opponent. It drives the car on its node the way a player does,
// through the car's input fields (gas, brake, steer, direction), so opponents run the same
// physics as the player car.
//
// Every physics step while the car may be driven, in this order: navigation (steer towards the
// current waypoint, brake and gas for corners and brake zones, advance the waypoint), obstacle
// rays (they only lower the gas), feeding the car, stuck handling; then, from career level 6
// on, downforce and the rubber band against the player; then the rubber band's push.

#include "engine/core/scene.h"
#include "engine/math/mathf.h"

class Olvex_CarControllerV3;
class Olvex_AIWaypointsContainer;
class currentwaypoint;
namespace engine {
class RigidBody;
class NavMeshAgent;
}  // namespace engine

class Olvex_AICarController : public engine::Component {
public:
    enum class AIType { FollowWaypoints = 0, ChasePlayer = 1 };

    /// The player car, found by its name `Varnok`.
    engine::Ref<engine::Node> playerCar;
    engine::Ref<Olvex_CarControllerV3> carController;
    engine::Ref<engine::RigidBody> rigid;
    /// The course; the first container in the scene when the scene sets none.
    engine::Ref<Olvex_AIWaypointsContainer> waypointsContainer;
    /// The waypoint being driven to.
    int currentWaypoint = 0;
    engine::Ref<engine::Node> targetChase;
    AIType _AIType = AIType::FollowWaypoints;

    // ---- obstacle rays -------------------------------------------------------------------
    int obstacleLayers = ~0;
    int wideRayLength = 40;
    int tightRayLength = 30;
    int sideRayLength = 60;
    /// Sum of the values of the rays that hit (it only lowers the gas).
    float rayInput = 0;
    /// Any ray hit.
    bool raycasting = false;

    /// Seconds spent stuck (cycles 0..4 while stuck).
    float resetTime = 0;
    /// Seconds on the same waypoint, and that waypoint: a car knocked into a corner it cannot back
    /// out of is put back on the course, as the player's car is.
    float sameWaypointTime = 0;
    int sameWaypoint = -1;

    // ---- outputs -------------------------------------------------------------------------
    float steerInput = 0;
    float gasInput = 0;
    float brakeInput = 0;

    bool limitSpeed = false;
    /// km/h: the top speed while `limitSpeed` is set.
    float maximumSpeed = 100;
    float oldMaxSpeed = 0;
    bool smoothedSteer = true;

    /// km/h the car holds in the brake zone it is in.
    float maximumSpeedInBrakeZone = 0;
    bool inBrakeZone = false;

    /// Completed passes through the whole list of waypoints.
    int lap = 0;
    int totalWaypointPassed = 0;
    /// Replaced at the first frame by the car's course tracker's radius.
    int nextWaypointPassRadius = 40;
    bool ignoreWaypointNow = false;

    engine::Ref<engine::NavMeshAgent> navigator;
    engine::Ref<engine::Node> navigatorObject;
    int maxSteerAngle = 180;

    /// The rubber band's push is on.
    bool boostAi = false;
    int finalWp[4] = {0, 0, 0, 0};
    /// This driver takes part in the rubber band.
    bool isSmartAi = true;

    // ---- lifecycle -----------------------------------------------------------------------
    void on_wake() override;
    void on_first_frame() override;
    void on_frame() override;
    void on_physics_step() override;
    void on_trigger_begin(engine::Collider& other) override;
    void on_trigger_end(engine::Collider& other) override;

    /// Ends the push (0.1 s after each push).
    void slowSpeed();
    void stopBoost();
    void startSpeed();

    ENGINE_METHODS(Olvex_AICarController, slowSpeed, stopBoost, startSpeed)

    // ---- steps (public so that tests can run them one at a time) -------------------------
    /// Steering, brake, gas and the waypoint advance; false when a guard switched the driver
    /// off.
    bool Navigation();
    /// Casts the six obstacle rays and sums their values into `rayInput`.
    void ObstacleRays();
    void FeedCar();
    void StuckHandling();
    /// Pushes an opponent far behind the player and holds back one far ahead.
    void RubberBand();

    /// The brake inside a brake zone whose cap is `cap` km/h.
    static float BrakeZoneBrake(float speed, float cap);
    /// The gas inside a brake zone.
    static float BrakeZoneGas(float speed, float cap, bool changingGear);
    /// The gas outside a brake zone, from the rays' sum and the navigator's input.
    static float OpenRoadGas(float speed, float rays, float navigatorInput, bool changingGear);
    /// The brake outside a brake zone, from the driver's steer.
    static float OpenRoadBrake(float speed, float steer);
    /// The value of one ray that hit at `distance` of `length`, whose value at the car is `near`.
    static float RayValue(float near, float distance, float length);

private:
    bool Guards();
    engine::Vec3 TargetPoint() const;
    float NavigatorInput() const;
    void CountRay(float turn, int length, float near);
    engine::Vec3 FrontLeftWheelLocal() const;
    currentwaypoint* Tracker() const;
    void ShowBoostEffect(bool on);
    void LiftBrakeZoneCap();
};
