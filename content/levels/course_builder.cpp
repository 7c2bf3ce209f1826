// The course's objects along the road: the waypoints, the start grid, the finish line's gate
// chain, ramps with their triggers, pickups, checkpoints, collection points, the zones, the
// navigation mesh and the opponents' cars. Ground and props have files of their own.

#include "content/levels/course_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/assets/car_assets.h"
#include "content/cars/car_models.h"
#include "content/levels/course_line.h"
#include "content/levels/course_materials.h"
#include "content/levels/nos_marks.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/Tags.h"
#include "game/player_car/Olvex_CarControllerV3.h"

namespace content {

using engine::Quat;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float kWaypointSpacing = 20;
constexpr float kStartDistance = 45;    // the player's grid place, metres from the line's start
constexpr float kFinishBeforeEnd = 40;  // a point-to-point finish line this far before the end
constexpr float kRampLength = 14;
constexpr float kRampHeight = 0.9f;
constexpr float kLanding = 45;  // the landing trigger's length after the ramp

Quat facing(const CourseLine& line, int i) { return engine::math::look_rotation(line.tangent(i)); }

engine::Node& place(const std::string& name, engine::Node& parent, const Vec3& position,
                    const Quat& rotation) {
    engine::Node& n = engine::create_node(name, &parent);
    n.transform().set_position(position);
    n.transform().set_rotation(rotation);
    return n;
}

// A trigger box on `n`, its centre `lift` metres above the node.
engine::BoxCollider& trigger_box(engine::Node& n, const Vec3& size, float lift) {
    auto& box = n.add_component<engine::BoxCollider>(size);
    box.set_center({0, lift, 0});
    box.set_trigger(true);
    return box;
}

void show(engine::Node& n, const std::shared_ptr<engine::Mesh>& mesh,
          const std::shared_ptr<engine::Material>& material) {
    n.add_component<engine::MeshFilter>(mesh);
    n.add_component<engine::MeshRenderer>(material);
}

// A gate over the road: two posts and a banner (no colliders: the posts stand past the fences).
void arch(engine::Node& parent, float width, const Vec4& color) {
    auto material = glowing_material(color);
    engine::Node& a = engine::create_node("Arch", &parent);
    for (float x : {-width * 0.5f - 2.2f, width * 0.5f + 2.2f})
        show(engine::create_node("Post", &a),
             engine::mesh_builders::box({0.5f, 6, 0.5f}, {x, 3, 0}), material);
    show(engine::create_node("Banner", &a),
         engine::mesh_builders::box({width + 4.9f, 1.2f, 0.3f}, {0, 6, 0}), material);
}

// The sample of the line nearest `fraction` where the road runs straight for `metres` ahead.
int straight_place(const CourseLine& line, float fraction, float metres) {
    const int want = line.index_at(fraction);
    const int span = static_cast<int>(metres / 2);
    for (int offset = 0; offset < line.size() / 4; ++offset) {
        for (int i : {want + offset, want - offset}) {
            bool straight = true;
            for (int k = -10; k <= span && straight; ++k)
                straight = std::abs(line.curvature(i + k)) < 1.0f / 900;
            if (straight && (line.closed() || (i > 40 && i + span < line.size() - 60))) return i;
        }
    }
    return want;
}

}  // namespace

namespace {

struct Builder {
    const CourseTable& table;
    const CourseLine& line;
    engine::Node& root;
    CourseLayout& out;
    int start = 0;   // the player's grid sample
    int finish = 0;  // the finish line's sample

    void waypoints() {
        engine::Node& path = engine::create_node("Waypoints", &root);
        path.set_tag(tags::PlayerPath);
        out.waypoints = &path;
        // Every waypoint faces along the road: a car put back on the course (after it got stuck,
        // or by the respawn button) takes the waypoint's rotation and drives on the right way.
        // (An overturned car reset on a course with no "city" object turns half round from it.)
        // From the grid to the finish line (round the lap back to the line on a lap).
        const float end = line.closed() ? line.length() : line.distance(finish);
        const float run = end - line.distance(start);
        const int count = static_cast<int>(run / kWaypointSpacing);
        for (int k = 0; k <= count; ++k) {
            const int i = k == count ? finish : line.advance(start, k * kWaypointSpacing);
            char name[32];
            std::snprintf(name, sizeof name, "Waypoint %03d", k);
            place(name, path, line.point(i), facing(line, i));
        }
    }

    void start_grid() {
        engine::Node& grid = place("Start Grid", root, line.point(start), facing(line, start));
        out.startGrid = &grid;
        const float lane = std::min(3.5f, table.roadWidth * 0.25f);
        // The player on the left of the front row, the opponents beside and behind.
        const Vec3 spots[] = {
            {-lane, 0, 0}, {lane, 0, 0}, {-lane, 0, -12}, {lane, 0, -12}, {0, 0, -24}};
        int number = 1;
        for (const Vec3& s : spots) {
            engine::Node& spot = engine::create_node("Grid " + std::to_string(number++), &grid);
            spot.transform().set_local_position(s + Vec3(0, 0.05f, 0));
            out.gridSpots.push_back(&spot);
        }
        out.startPosition = out.gridSpots[0]->transform().position();
        out.startEuler = out.gridSpots[0]->transform().euler_angles();
        auto paint = surface_material(palette_of(table.environment).markings);
        show(engine::create_node("Start Line", &grid),
             engine::mesh_builders::box({table.roadWidth, 0.02f, 0.8f}, {0, 0.01f, 4}), paint);
    }

    void finish_line() {
        engine::Node& line_node =
            place(kFinishLineName, root, line.point(finish), facing(line, finish));
        out.finishLine = &line_node;
        // One gate per place: the finish gate, then a lose gate for each following place. Only
        // the first is shown; each arrival hides the shown gate and shows the next.
        const Vec3 size{table.roadWidth + 3, 6, 4};
        for (int g = 0; g <= table.opponents; ++g) {
            engine::Node& gate = engine::create_node(
                g == 0 ? "Finish Gate" : "Lose Gate " + std::to_string(g), &line_node);
            trigger_box(gate, size, 3);
            gate.set_active(g == 0);
            out.gates.push_back(&gate);
        }
        show(engine::create_node("Finish Strip", &line_node),
             engine::mesh_builders::box({table.roadWidth, 0.02f, 1.5f}, {0, 0.01f, 0}),
             surface_material(Vec4(0.95f, 0.95f, 0.95f, 1)));
        arch(line_node, table.roadWidth, Vec4(0.9f, 0.15f, 0.1f, 1));
    }

    void ramps() {
        engine::Node& set = engine::create_node("Ramps", &root);
        auto material = surface_material(Vec4(0.55f, 0.45f, 0.30f, 1));
        int number = 1;
        for (float f : table.ramps) {
            const int i = straight_place(line, f, kRampLength + kLanding + 20);
            const Vec3 t = line.tangent(i);
            const Vec3 p0 = line.point(i);
            const Vec3 p1 = p0 + t * kRampLength + Vec3(0, kRampHeight, 0);
            const Quat q = engine::math::look_rotation(engine::math::normalize(p1 - p0));
            engine::Node& ramp = engine::create_node("Ramp " + std::to_string(number++), &set);
            const Vec3 size{table.roadWidth - 3, 0.6f, engine::math::distance(p0, p1)};
            ramp.transform().set_position((p0 + p1) * 0.5f - q * Vec3(0, 0.3f, 0));
            ramp.transform().set_rotation(q);
            ramp.set_layer(kRoadLayer);
            ramp.add_component<engine::BoxCollider>(size).set_material(ground(kAsphalt));
            show(ramp, engine::mesh_builders::box(size), material);
            // At the ramp's end the jump camera and the push after take-off; then the landing.
            const Quat flat = facing(line, i);
            trigger_box(place(kJumpTriggerName, ramp, p1 - Vec3(0, kRampHeight, 0), flat),
                        {table.roadWidth, 4, 3}, 2);
            trigger_box(place("Force Zone", ramp, p1 - Vec3(0, kRampHeight, 0), flat),
                        {table.roadWidth, 4, 3}, 2);
            engine::Node& landing =
                place("Landing", ramp, p0 + t * (kRampLength + kLanding * 0.5f + 3), flat);
            landing.set_tag(tags::Ground);
            trigger_box(landing, {table.roadWidth + 2, 2.5f, kLanding}, 1);
        }
    }

    void pickups() {
        engine::Node& set = engine::create_node("NOS Pickups", &root);
        auto glow = glowing_material(Vec4(0.2f, 0.75f, 1.0f, 1));
        auto mesh = engine::mesh_builders::cylinder(0.5f, 1.2f, 12);
        int number = 1;
        for (float f : table.nosPickups) {
            const int i = line.index_at(f);
            const float side = (number % 2 ? -1.0f : 1.0f) * table.roadWidth * 0.2f;
            engine::Node& pick = place("NOS Pickup " + std::to_string(number), set,
                                       line.point(i) + line.side(i) * side, facing(line, i));
            trigger_box(pick, {3, 2.5f, 3}, 1.2f);
            engine::Node& model = engine::create_node("Nitro Model", &pick);
            model.transform().set_local_position({0, 1.2f, 0});
            show(model, mesh, glow);
            lay_nos_marks(set, number++, pick, line.point(i), facing(line, i), table.roadWidth);
        }
    }

    void checkpoints() {
        if (table.checkpoints.empty()) return;
        engine::Node& set = engine::create_node("CheckPoints", &root);
        int number = 1;
        for (float f : table.checkpoints) {
            const int i = line.index_at(f);
            engine::Node& cp = place("CheckPoint " + std::to_string(number++), set, line.point(i),
                                     facing(line, i));
            trigger_box(cp, {table.roadWidth + 3, 6, 4}, 3);
            arch(cp, table.roadWidth, Vec4(0.2f, 0.9f, 0.3f, 1));
            out.checkpoints.push_back(&cp);
        }
    }

    void collection_points() {
        if (table.collectionPoints.empty()) return;
        engine::Node& chain = engine::create_node("Collection Points", &root);
        auto glow = glowing_material(Vec4(1.0f, 0.85f, 0.2f, 1));
        auto mesh = engine::mesh_builders::box({1.2f, 1.2f, 1.2f});
        int number = 1;
        for (float f : table.collectionPoints) {
            const int i = line.index_at(f);
            engine::Node& point =
                place("Point " + std::to_string(number++), chain, line.point(i), facing(line, i));
            point.add_component<engine::SphereCollider>(4.0f).set_trigger(true);
            point.get_component<engine::SphereCollider>()->set_center({0, 1.5f, 0});
            engine::Node& model = engine::create_node("Point Model", &point);
            model.transform().set_local_position({0, 1.5f, 0});
            model.transform().set_local_euler_angles({45, 45, 0});
            show(model, mesh, glow);
        }
    }

    // A brake zone before every tight bend, capped for the bend's radius.
    void brake_zones() {
        engine::Node& set = engine::create_node("Brake Zones", &root);
        out.brakeZones = &set;
        int first = -1, number = 1;
        for (int i = 0; i <= line.size(); ++i) {
            const bool tight = i < line.size() && std::abs(line.curvature(i)) > 1.0f / 160;
            if (tight && first < 0) first = i;
            if (tight || first < 0) continue;
            const int mid = (first + i) / 2;
            const int from = line.advance(first, -70);
            const float radius = 1.0f / std::max(1e-4f, std::abs(line.curvature(mid)));
            const Vec3 a = line.point(from), b = line.point(mid);
            engine::Node& zone =
                place("Brake Zone " + std::to_string(number++), set, (a + b) * 0.5f,
                      engine::math::look_rotation(engine::math::normalize(b - a)));
            trigger_box(zone, {table.roadWidth + 8, 4, engine::math::distance(a, b) + 6}, 2);
            out.brakeZoneSpeeds.push_back(std::sqrt(6.5f * radius) * 3.6f);
            first = -1;
        }
    }

    void turn_zones() {
        engine::Node& set = engine::create_node("Turn Zones", &root);
        int number = 1;
        for (float f : table.turnZones) {
            const int i = line.index_at(f);
            trigger_box(
                place("Turn Zone " + std::to_string(number++), set, line.point(i), facing(line, i)),
                {table.roadWidth + 3, 4, 30}, 2);
        }
    }

    // Below the whole course: a car that falls off the world ends its race here.
    void fall_off() {
        const engine::Vec2 lo = line.min(), hi = line.max();
        const Vec3 centre{(lo.x + hi.x) * 0.5f, table.roadHeight - 40, (lo.y + hi.y) * 0.5f};
        engine::Node& zone = place("Fall Off Zone", root, centre, Quat(1, 0, 0, 0));
        trigger_box(zone, {hi.x - lo.x + 800, 20, hi.y - lo.y + 800}, 0);
        out.fallOff = &zone;
    }

    // The opponents' walkable ground: the road between its fences.
    void nav_mesh() {
        engine::Node& nav = engine::create_node("Navigation", &root);
        auto& surface = nav.add_component<engine::NavMeshSurface>();
        surface.settings.agent_radius = 1;
        surface.settings.agent_height = 1;
        surface.settings.max_climb = 0.6f;
        surface.settings.max_slope = 30;
        surface.settings.cell_size = 1.5f;
        // The road is one long outline: unsplit edges keep cutting it into polygons quick.
        surface.settings.max_edge_length = 0;
        surface.settings.max_edge_error = 2.0f;
        surface.settings.cell_height = 0.3f;
        const engine::Vec2 lo = line.min(), hi = line.max();
        surface.layers = 1u << kRoadLayer;
        surface.use_area = true;
        surface.area.center = {(lo.x + hi.x) * 0.5f, table.roadHeight, (lo.y + hi.y) * 0.5f};
        surface.area.extents = {(hi.x - lo.x) * 0.5f + 20, 30, (hi.y - lo.y) * 0.5f + 20};
    }

    void opponents(int player_car) {
        // The ranking finds a level's racers by a name built from the level number.
        const std::string pattern = std::to_string(table.number) + (table.number > 9 ? "@" : "_") +
                                    std::to_string(table.number);
        for (int k = 0; k < table.opponents && k + 1 < static_cast<int>(out.gridSpots.size());
             ++k) {
            const int model = table.sameCar || table.boss ? player_car : 2 + (k + table.number) % 6;
            engine::Node* spot = out.gridSpots[static_cast<std::size_t>(k + 1)];
            engine::Node& car =
                build_car(model, pattern + " Opponent " + std::to_string(k + 1),
                          spot->transform().position(), spot->transform().rotation(), &root);
            car.set_tag(tags::Enemy);
            // Parked until the race director wakes its computer driver; the touch controls
            // never drive it.
            auto& ctl = car_controller(car);
            ctl.AIController = true;
            ctl.canControl = false;
            out.opponents.push_back(&car);
        }
    }
};

}  // namespace

CourseLayout build_course(const CourseTable& table, engine::Node& root, int playerCar) {
    const CourseLine line(table);
    CourseLayout out;
    out.root = &root;
    out.length = line.length();
    Builder b{table, line, root, out};
    b.start = line.advance(0, kStartDistance);
    b.finish = line.closed() ? 0 : line.advance(line.size() - 1, -kFinishBeforeEnd);
    light_level(table, root);
    lay_terrain(table, line, root);
    lay_road(table, line, root);
    if (table.cornerWalls) lay_corner_walls(table, line, root);
    b.waypoints();
    b.start_grid();
    b.finish_line();
    wire_start_point(out, table.roadWidth);
    b.ramps();
    b.pickups();
    b.checkpoints();
    b.collection_points();
    b.brake_zones();
    b.turn_zones();
    b.fall_off();
    b.nav_mesh();
    lay_props(table, line, root);
    b.opponents(playerCar);
    return out;
}

}  // namespace content
