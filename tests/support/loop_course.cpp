/*
 * Lays out a closed stadium loop in the scene being built and puts cars on it, for tests of the
 * computer drivers. Everything is placed by station(), which turns a distance along the centre
 * line into a position and heading. build_loop_course() lays the waypoints first, because the
 * opponents are given that container, then the brake zones and the cars. The returned course keeps
 * the waypoint positions, against which DistanceFromLine() measures, and steer_player_along() is
 * called once per frame to drive the player car.
 */
#include "tests/support/loop_course.h"

#include <cmath>

#include "content/assets/car_assets.h"
#include "content/cars/car_models.h"
#include "content/cars/opponent.h"
#include "content/levels/ground.h"
#include "engine/physics/box_collider.h"
#include "game/common/Tags.h"
#include "game/player_car/Olvex_AIBrakeZone.h"
#include "game/player_car/Olvex_AIBrakeZonesContainer.h"
#include "game/player_car/Olvex_AICarController.h"
#include "game/player_car/Olvex_AIWaypointsContainer.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/currentwaypoint.h"

namespace test {
namespace {

using engine::Vec3;
constexpr float kPi = 3.14159265f;
// Waypoint 0 stands this far up the right-hand straight; the grid lines up behind it.
constexpr float kStartLine = 70;

// A point of the centre line `s` metres from the start of the right-hand straight (driving
// towards +z), and the heading there in degrees of yaw.
struct Station {
    Vec3 at;
    float yaw;
};

Station station(const LoopCourseLayout& k, float s) {
    const float half = k.straight * 0.5f, arc = kPi * k.radius;
    const float lap = 2 * k.straight + 2 * arc;
    // Wraps any distance, negative ones included, into one lap. With the default layout a lap is
    // about 857 m, so -10 becomes 847, near the end of the last bend.
    s = std::fmod(std::fmod(s, lap) + lap, lap);
    if (s < k.straight) return {{k.radius, 0, -half + s}, 0};
    s -= k.straight;
    if (s < arc) {  // the far bend, turning left about (0, half)
        const float a = s / k.radius;
        // Yaw falls as the car turns left. Halfway round the default bend a is 90 degrees, giving
        // the point (0, 0, 180) and a yaw of -90, towards -x.
        return {{k.radius * std::cos(a), 0, half + k.radius * std::sin(a)}, -a * 180 / kPi};
    }
    s -= arc;
    if (s < k.straight) return {{-k.radius, 0, half - s}, -180};
    s -= k.straight;
    const float a = s / k.radius;  // the near bend, about (0, -half)
    return {{-k.radius * std::cos(a), 0, -half - k.radius * std::sin(a)}, -180 - a * 180 / kPi};
}

engine::Quat yaw(float degrees) { return engine::math::euler({0, degrees, 0}); }

void lay_waypoints(const LoopCourseLayout& k, LoopCourse& c) {
    engine::Node& path = engine::create_node("Waypoints");
    path.set_tag(tags::PlayerPath);
    auto& course = path.add_component<Olvex_AIWaypointsContainer>();
    // Rounds to a whole number of waypoints and spreads them evenly, so the gap at the lap's end
    // matches the rest. By default 857 / 20 gives 43 waypoints, about 19.9 m apart.
    const int n = static_cast<int>(std::round(c.length / k.spacing));
    for (int i = 0; i < n; ++i) {
        const float s = kStartLine + c.length * static_cast<float>(i) / static_cast<float>(n);
        const Station st = station(k, s);
        engine::Node& wp = engine::create_node("Waypoint " + std::to_string(i), &path);
        wp.transform().set_position_and_rotation(st.at, yaw(st.yaw));
        course.waypoints.emplace_back(&wp);
        c.line.push_back(st.at);
    }
    c.course = &course;
}

void lay_brake_zones(const LoopCourseLayout& k) {
    engine::Node& holder = engine::create_node("Brake Zones");
    auto& list = holder.add_component<Olvex_AIBrakeZonesContainer>();
    const float arc = kPi * k.radius;
    // The last metres of each straight, before a bend.
    for (float end : {k.straight, 2 * k.straight + arc}) {
        // Centred half a zone length before the bend, so the zone ends where the bend begins. By
        // default the first is centred at 220 m and covers 200 to 240 m.
        const Station st = station(k, end - k.brakeZoneLength * 0.5f);
        engine::Node& zone = engine::create_node("Brake Zone", &holder);
        zone.transform().set_position_and_rotation(st.at, yaw(st.yaw));
        auto& box =
            zone.add_component<engine::BoxCollider>(Vec3(16, 4, k.brakeZoneLength), Vec3(0, 2, 0));
        box.set_trigger(true);
        zone.add_component<Olvex_AIBrakeZone>().targetSpeed = k.brakeZoneSpeed;
        list.brakeZones.emplace_back(&zone);
    }
}

}  // namespace

// Measures to the straight chords between neighbouring waypoints, not to the true arc: a point
// exactly on a default bend can read up to about 0.8 m. With no waypoints the result is infinity.
float LoopCourse::DistanceFromLine(const Vec3& p) const {
    float best = engine::math::kInfinity;
    const engine::Vec2 q{p.x, p.z};
    for (std::size_t i = 0; i < line.size(); ++i) {
        const engine::Vec2 a{line[i].x, line[i].z};
        // The modulo joins the last waypoint back to the first, closing the loop.
        const Vec3& nb = line[(i + 1) % line.size()];
        const engine::Vec2 b{nb.x, nb.z};
        const engine::Vec2 ab = b - a;
        // Clamping keeps the nearest point within the segment, and the floor avoids dividing by
        // zero when two waypoints coincide.
        const float t = engine::math::clamp01(engine::math::dot(q - a, ab) /
                                              std::max(1e-6f, engine::math::dot(ab, ab)));
        best = std::min(best, engine::math::distance(q, a + ab * t));
    }
    return best;
}

// The index counts opponents from 0 in grid order and is not range-checked; the same holds for
// car() and tracker().
Olvex_AICarController& LoopCourse::driver(int i) const {
    return *opponents[static_cast<std::size_t>(i)]->get_component<Olvex_AICarController>();
}
Olvex_CarControllerV3& LoopCourse::car(int i) const {
    return content::car_controller(*opponents[static_cast<std::size_t>(i)]);
}
currentwaypoint& LoopCourse::tracker(int i) const {
    return *opponents[static_cast<std::size_t>(i)]->get_component<currentwaypoint>();
}

LoopCourse build_loop_course(const LoopCourseLayout& k) {
    LoopCourse c;
    c.length = 2 * k.straight + 2 * kPi * k.radius;
    const float w = 2 * k.radius + 120, l = k.straight + 2 * k.radius + 120;
    content::slab("Field", {0, 0, 0}, {w, l}, content::kAsphalt,
                  engine::Vec4(0.3f, 0.3f, 0.32f, 1));
    lay_waypoints(k, c);
    if (k.brakeZones) lay_brake_zones(k);

    // The grid: two columns 3 m either side of the line, rows 9 m apart, the first row 10 m
    // behind waypoint 0.
    const float start_z = -k.straight * 0.5f + kStartLine - 10;
    int slot = 0;
    auto grid = [&](int s) {
        // Even slots stand on the -x side. By default slot 0 is at x = 57, z = -60 and slot 3 at x
        // = 63, z = -69.
        const float side = s % 2 == 0 ? -3.0f : 3.0f;
        return Vec3(k.radius + side, 0.05f, start_z - 9.0f * static_cast<float>(s / 2));
    };
    // A parked player takes no slot, so the first opponent then gets slot 0.
    const Vec3 player_at = k.playerOnGrid ? grid(slot++) : Vec3(k.radius + 30, 0.05f, start_z);
    c.player = &content::build_car(1, "Varnok", player_at, engine::Quat(1, 0, 0, 0));
    c.player->set_tag(tags::Player);
    content::add_player_course_tracking(*c.player);
    for (int i = 0; i < k.opponents; ++i) {
        // The model list must not be empty when there are opponents, since its size is the
        // divisor.
        const int model = k.models[static_cast<std::size_t>(i) % k.models.size()];
        engine::Node& car = content::build_car(model, "Opponent " + std::to_string(i + 1),
                                               grid(slot++), engine::Quat(1, 0, 0, 0));
        car.set_tag(tags::Enemy);
        content::make_opponent(car, c.course);
        car.get_component<currentwaypoint>()->nextWaypoint_PassRadius = k.passRadius;
        c.opponents.push_back(&car);
    }
    return c;
}

void steer_player_along(const LoopCourse& c) {
    auto& car = content::car_controller(*c.player);
    auto* tracker = c.player->get_component<currentwaypoint>();
    // Without a tracker the target stays straight ahead, so the steering is neutral.
    Vec3 local{0, 0, 1};
    if (tracker) tracker->CurrentWaypointLocal(local);
    // Flooring z keeps the angle within 90 degrees either side even when the waypoint lies behind
    // the car.
    const float heading = std::atan2(local.x, std::max(0.1f, local.z));
    // Steering reaches full lock at 0.4 rad, about 23 degrees off the waypoint.
    car.steerInput = engine::math::clamp(heading * 2.5f, -1.0f, 1.0f);
    car.gasInput = car.speed < 70 ? 1.0f : 0.4f;
    car.brakeInput = 0;
    car.handbrakeInput = 0;
}

}  // namespace test
