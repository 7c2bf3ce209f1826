#include "game/race/currentwaypoint.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/common/Tags.h"
#include "game/player_car/Olvex_AIWaypointsContainer.h"

namespace {

// The respawn pose sits two waypoints behind the current one, so a course needs three.
constexpr int kFirstTracked = 2;

}  // namespace

Olvex_AIWaypointsContainer* currentwaypoint::PlayerCourse() {
    if (engine::Node* path = engine::find_by_tag(tags::PlayerPath))
        if (auto* c = path->get_component<Olvex_AIWaypointsContainer>()) return c;
    return engine::find_first<Olvex_AIWaypointsContainer>();
}

void currentwaypoint::on_first_frame() {
    // Opponents keep the course typed into them; the player's car follows the player's path.
    // The player's car may start before its level is switched on: it keeps the course the
    // scene gave it when no path is found yet.
    if (node().compare_tag(tags::Player))
        if (Olvex_AIWaypointsContainer* path = PlayerCourse()) waypoints_Container = path;
}

// An unusable course is a scene mistake: say so once and track nothing. The player's course may
// be switched on after the car's first frame (with its level), so the player's car keeps
// looking for it.
bool currentwaypoint::CourseUsable() {
    if (!waypoints_Container && node().compare_tag(tags::Player))
        waypoints_Container = PlayerCourse();
    const Olvex_AIWaypointsContainer* course = waypoints_Container.get();
    if (course && course->count() > kFirstTracked) return true;
    if (!warned_) {
        engine::log::warning(engine::cat("course tracker of \"", node().name(),
                                         "\" has no course of three waypoints or more"));
        warned_ = true;
    }
    return false;
}

bool currentwaypoint::CurrentWaypointLocal(engine::Vec3& out) const {
    const Olvex_AIWaypointsContainer* course = waypoints_Container.get();
    engine::Node* wp = course ? course->at(current_Waypoint) : nullptr;
    if (!wp) return false;
    engine::Vec3 p = wp->transform().position();
    p.y = transform().position().y;
    out = transform().inverse_transform_point(p);
    return true;
}

int currentwaypoint::CourseProgress() const {
    const Olvex_AIWaypointsContainer* course = waypoints_Container.get();
    const int per_pass = course ? std::max(0, course->count() - kFirstTracked) : 0;
    return current_Waypoint + coursePasses * per_pass;
}

void currentwaypoint::on_frame() {
    if (!CourseUsable()) return;
    const Olvex_AIWaypointsContainer& course = *waypoints_Container;
    // A scene value past the end starts the lap again.
    if (current_Waypoint >= course.count()) current_Waypoint = kFirstTracked;

    engine::Vec3 local;
    if (CurrentWaypointLocal(local)) {
        currentDistance = engine::math::magnitude(local);
        if (currentDistance < static_cast<float>(nextWaypoint_PassRadius)) {
            ++current_Waypoint;
            if (current_Waypoint >= course.count()) {
                current_Waypoint = kFirstTracked;
                ++coursePasses;
            }
        }
    }
    if (current_Waypoint < kFirstTracked) current_Waypoint = kFirstTracked;

    if (engine::Node* back = course.at(current_Waypoint - 2)) {
        CurrentWayPointPosition = back->transform().position();
        CurrentWayPointRotation = back->transform().rotation();
    }
    if (engine::Node* ahead = course.at(current_Waypoint))
        rot = ahead->transform().local_rotation();
}
