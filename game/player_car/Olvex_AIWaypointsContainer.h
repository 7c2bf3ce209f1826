#pragma once
// A course for the computer drivers and the course trackers: an ordered list of waypoints (the
// lap runs from index 0 to the last and round again), or one object to chase.

#include <vector>

#include "engine/core/scene.h"

class Olvex_AIWaypointsContainer : public engine::Component {
public:
    enum class Type { FollowWaypoints, ChaseThisObject };

    Type type = Type::FollowWaypoints;
    /// The waypoints in driving order; index 0 is the first.
    std::vector<engine::Ref<engine::Node>> waypoints;
    /// What a chasing driver follows.
    engine::Ref<engine::Node> target;

    /// The number of waypoints.
    int count() const { return static_cast<int>(waypoints.size()); }
    /// Waypoint `i`, or null when `i` is out of range or the waypoint is gone.
    engine::Node* at(int i) const;
};
