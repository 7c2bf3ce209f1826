#pragma once
// A closed course for the computer drivers: a stadium loop (two straights joined by two
// half-circle bends) on a flat asphalt field, its waypoint container tagged "PlayerPath", a brake
// zone before each bend, the player car `Varnok` beside the grid and opponents on the grid.
// Nothing on the field but the cars, so "on the course" means near its centre line.

#include <vector>

#include "engine/core/scene.h"

class Olvex_AIWaypointsContainer;
class Olvex_AICarController;
class Olvex_CarControllerV3;
class currentwaypoint;

namespace test {

struct LoopCourseLayout {
    float straight = 240;  // metres of each straight
    float radius = 60;     // of the bends, at the centre line
    float spacing = 20;    // metres between waypoints
    bool brakeZones = true;
    float brakeZoneSpeed = 50;  // km/h
    float brakeZoneLength = 40;
    int opponents = 1;
    /// The opponents' course trackers count a waypoint reached within this radius (their
    /// drivers take it over): tighter than the default 40 m so that they hold the bends.
    int passRadius = 20;
    /// Car models of the opponents, in grid order (repeated when shorter).
    std::vector<int> models = {3, 4, 1, 2};
    /// Where the player car stands: beside the grid (parked) or on it.
    bool playerOnGrid = false;
};

struct LoopCourse {
    Olvex_AIWaypointsContainer* course = nullptr;
    engine::Node* player = nullptr;
    std::vector<engine::Node*> opponents;
    /// The centre line, closed (the waypoints' positions).
    std::vector<engine::Vec3> line;
    float length = 0;

    /// Metres from `p` to the centre line, in the ground plane.
    float DistanceFromLine(const engine::Vec3& p) const;
    Olvex_AICarController& driver(int i) const;
    Olvex_CarControllerV3& car(int i) const;
    currentwaypoint& tracker(int i) const;
};

/// Builds the course into the scene being built (call it inside a fixture builder).
LoopCourse build_loop_course(const LoopCourseLayout& layout = {});

/// Writes the player car's inputs for one frame: gas, and steering towards the waypoint its
/// course tracker heads for (a test's stand-in for a player on the touch controls).
void steer_player_along(const LoopCourse& c);

}  // namespace test
