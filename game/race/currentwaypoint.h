#pragma once
// The course tracker of one car: the waypoint the car heads for and the pose it is put back to
// when it respawns (the waypoint two behind). Indices 0 and 1 are only ever respawn poses: the
// tracker starts at 2 and comes back to 2 after the last waypoint.
//
// Every frame: distance to the current waypoint (at the car's own height), advance when within
// the pass radius, keep the index at 2 or more, then the respawn pose.

#include <vector>

#include "engine/core/scene.h"

class Olvex_AIWaypointsContainer;

class currentwaypoint : public engine::Component {
public:
    /// Kept for the scene; the tracker follows `waypoints_Container`.
    std::vector<engine::Ref<Olvex_AIWaypointsContainer>> waypoints_ContainerList;
    /// The waypoint the car heads for (2 or more after the first frame).
    int current_Waypoint = 0;
    int disableTargetAi = 0;
    /// A waypoint counts as reached within this many metres.
    int nextWaypoint_PassRadius = 40;
    /// Metres to the current waypoint, at the car's height.
    float currentDistance = 0;
    engine::Ref<engine::Node> tutoiralNodeList;
    engine::Ref<Olvex_AIWaypointsContainer> waypoints_Container;
    /// The respawn pose: waypoint `current_Waypoint` - 2.
    engine::Vec3 CurrentWayPointPosition{0};
    engine::Quat CurrentWayPointRotation{1, 0, 0, 0};
    /// Local rotation of the current waypoint.
    engine::Quat rot{1, 0, 0, 0};
    /// This car takes part in the computer drivers' rubber band.
    bool isSmartAi = false;
    /// Times the index came back to 2 after the last waypoint (passes of the whole course).
    int coursePasses = 0;

    void on_first_frame() override;
    void on_frame() override;

    /// The course the player drives: the container on the object tagged "PlayerPath", else the
    /// first container in the scene.
    static Olvex_AIWaypointsContainer* PlayerCourse();
    /// The current waypoint's position at the car's height, in the car's own frame; false when
    /// the course is missing or too short.
    bool CurrentWaypointLocal(engine::Vec3& out) const;
    /// How far along the course the car has come, counting each pass: the index alone goes back
    /// to 2 at the end, so a car that has finished would look the farthest behind.
    int CourseProgress() const;

private:
    bool CourseUsable();
    bool warned_ = false;
};
