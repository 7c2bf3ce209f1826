#pragma once
// The live place of one car, shown on the badge above it. Each car's ranker ranks only its own
// car against the others found by name (level number, separator, level number; or "Varnok" for
// the player car): by waypoint index, then by the distance to that waypoint, one step per pass.
// In knock-out mode (`Challenge4`) the last car is knocked out 21 s after the start and every
// 20 s after: an opponent is slowed, stopped and removed; the player loses the race.
//
// The racer list holds the other cars found (never this car, never more than were found), and
// a destroyed opponent is dropped from it in the next frame. A car alone ranks first and is
// never knocked out.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

class PositionManager : public engine::Component {
public:
    /// Declared for callers; nothing sets it.
    static inline engine::Ref<PositionManager> Instance;
    /// Knock-out mode: cleared by every ranker when it starts, raised by the elimination
    /// director.
    static inline bool Challenge4 = false;

    bool calculatePosition = true;
    /// Badge material per place: entry p - 1 shows place p.
    std::vector<std::shared_ptr<engine::Material>> positions_Material;
    engine::Ref<engine::MeshRenderer> positonDisplay_Object;
    int position = 0;
    int total_Contestants = 1;
    std::vector<engine::Ref<PositionManager>> opponetVehicles;
    /// One per opponent: it is counted as ahead of this car.
    std::vector<bool> opponentLogicBool;
    /// The course: its children are the waypoints in driving order.
    engine::Ref<engine::Node> waypoints_Container;
    /// This car's current waypoint, copied from its course tracker every frame.
    int current_Waypoint = 0;
    int lap_No = 1;
    int totalWaypoint_Passed = 0;
    int nextWaypoint_PassRadius = 40;
    float currentDistance = 0;
    bool BackMoving = false;
    bool checkBackMoving = false;
    float temp = 0;
    std::string spliter = "_";
    bool changingWayPoint = false;
    float carDistance = 0;

    /// The pattern a car's name must hold to be ranked with the others on this level.
    static std::string NamePattern();

    void on_first_frame() override;
    void on_late_frame() override;

    // Timed steps.
    void waitForPosition();
    void Check();
    void stopCar();
    void destroyCar();

    ENGINE_METHODS(PositionManager, waitForPosition, Check, stopCar, destroyCar)

    void GetOpponents();
    void InitializeStartingPosition();
    void Navigation();
    void PositionCalulator();
    void Knockout();

private:
    void setArrowPosition();
    void ShowPlace();
    engine::Vec3 Marker() const;
    /// One step of the place for opponent `i` (`ahead`: this car has passed it).
    void Pass(std::size_t i, bool ahead);
};
