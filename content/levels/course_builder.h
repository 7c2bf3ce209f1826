#pragma once
// The course builder: turns a course table into a level under its root object: the terrain
// with its splat map, the road and its physic material, fences tagged "border", "sidewall"
// kerbs, ramps with their jump, force and "ground" landing triggers, NOS pickups, checkpoints,
// collection points, brake, turn and fall-off zones, the start grid, the finish line's gate
// chain, the waypoint container tagged "PlayerPath", the navigation mesh, the props and the
// level's light. Objects whose behaviour lives in race components stand here with their
// names, tags and colliders, so those components find them where they look.

#include <vector>

#include "content/levels/course_table.h"
#include "engine/core/scene.h"

namespace content {

class CourseLine;

/// The layer of the road, its kerbs, fences and ramps: the opponents' navigation mesh is built
/// from it alone (the open land around a course would only slow the build).
inline constexpr int kRoadLayer = 9;
/// The finish line under a level root, and its first gate (the finish gate), by path.
inline constexpr const char* kFinishLineName = "Finish Line";
inline constexpr const char* kFinishGatePath = "Finish Line/Finish Gate";
/// The trigger at the end of each ramp, where a jump takes off.
inline constexpr const char* kJumpTriggerName = "Jump Trigger";

/// What the builder made that the scene wires up afterwards.
struct CourseLayout {
    engine::Node* root = nullptr;
    /// Tagged "PlayerPath"; its children are the waypoints in course order.
    engine::Node* waypoints = nullptr;
    /// The gate chain: the finish gate first, then one lose gate per opponent (hidden).
    engine::Node* finishLine = nullptr;
    std::vector<engine::Node*> gates;
    /// Grid markers; entry 0 is the player's place.
    engine::Node* startGrid = nullptr;
    std::vector<engine::Node*> gridSpots;
    engine::Vec3 startPosition{0};
    engine::Vec3 startEuler{0};
    std::vector<engine::Node*> opponents;
    std::vector<engine::Node*> checkpoints;
    engine::Node* brakeZones = nullptr;
    /// The cap of each brake zone (km/h), in the order of its children.
    std::vector<float> brakeZoneSpeeds;
    engine::Node* fallOff = nullptr;
    float length = 0;
};

/// Builds `table`'s course under `root`. `playerCar` (1..7) picks the opponents' cars where the
/// level gives them the player's model.
CourseLayout build_course(const CourseTable& table, engine::Node& root, int playerCar = 1);

// The builder's pieces, in the order it runs them.
void lay_terrain(const CourseTable& table, const CourseLine& line, engine::Node& root);
void lay_road(const CourseTable& table, const CourseLine& line, engine::Node& root);
/// The start line's trigger under the built grid: the first car across clears the marking.
void wire_start_point(const CourseLayout& layout, float road_width);
/// The walls tagged "Wall" on the tight bends of a table with `cornerWalls`.
void lay_corner_walls(const CourseTable& table, const CourseLine& line, engine::Node& root);
/// The world height of the land at (x, z), as the terrain lays it.
float land_height(const CourseTable& table, const CourseLine& line, float x, float z);
void lay_props(const CourseTable& table, const CourseLine& line, engine::Node& root);
void light_level(const CourseTable& table, engine::Node& root);

}  // namespace content
