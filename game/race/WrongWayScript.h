#pragma once
// The wrong-way warning on the player car: after more than 5 s of heading away from the current
// waypoint while away from the last spot where it headed right, the message shows. Silent until
// the control tutorial is done.

#include "engine/core/scene.h"

class Olvex_AIWaypointsContainer;
class currentwaypoint;

class WrongWayScript : public engine::Component {
public:
    engine::Ref<Olvex_AIWaypointsContainer> waypointsContainer;
    /// Frames spent within `wayPointRadius` of the current waypoint.
    int totalWaypointPassed = 0;
    /// Replaced at start by the course tracker's pass radius.
    int wayPointRadius = 5;
    /// The wrong-way message.
    engine::Ref<engine::Node> massage;
    /// The heading of the player car: above 0 when it faces its current waypoint (the cosine of
    /// the angle between its nose and the way to the waypoint, -1..1).
    static inline float carDirection = 0;
    /// The car's last position while it headed right.
    engine::Vec3 backDistance{0};
    /// Seconds spent heading wrong away from `backDistance`.
    float counter = 0;
    engine::Ref<engine::Node> dustPart;

    void on_first_frame() override;
    void on_frame() override;
    /// Hides the start's dust effect (5 s after start).
    void HideDust();

    ENGINE_METHODS(WrongWayScript, HideDust)

    /// The heading value for a waypoint at `local` in the car's own frame.
    static float Heading(const engine::Vec3& local);

private:
    engine::Ref<currentwaypoint> tracker_;
};
