// What stands around a course, by environment: city blocks and street lamps (lit by night),
// trees by day, rocks, shrubs and cacti in the desert; and the level's sun or moon. Props are
// merged into one mesh per stretch of road so a level draws as a few hundred objects.

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "content/levels/course_builder.h"
#include "content/levels/course_line.h"
#include "content/levels/course_materials.h"
#include "content/levels/level_lighting.h"
#include "content/levels/mesh_batch.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/Tags.h"

namespace content {

using engine::Vec3;
using engine::Vec4;

namespace {

constexpr int kStretch = 150;  // centre-line samples (300 m) laid out in one go
constexpr int kPiece = 50;     // centre-line samples (100 m) per merged prop mesh
// Trees, rocks, cacti and lamp posts are a few pixels tall this far off, deep in the fog: they
// are left out there. Blocks and the lamps' lights by night show as far as the fog lets them.
constexpr float kSmallPropReach = 600;
constexpr float kLampSpacing = 40;  // metres between street lamps (alternating sides)

struct Props {
    const CourseTable& table;
    const CourseLine& line;
    const Palette& palette;
    std::mt19937 random;
    // The meshes of each 100 m of a stretch, so the camera's view and the fog leave out the
    // pieces it cannot show.
    struct Piece {
        MeshBatch solid, glow, small;
    };
    std::vector<Piece> pieces = std::vector<Piece>(kStretch / kPiece + 1);
    int first_sample = 0;
    int piece = 0;

    // What follows belongs to the piece of centre-line sample i.
    void at_sample(int i) {
        piece = std::clamp((i - first_sample) / kPiece, 0, static_cast<int>(pieces.size()) - 1);
    }
    MeshBatch& solid() { return pieces[static_cast<std::size_t>(piece)].solid; }
    MeshBatch& glow() { return pieces[static_cast<std::size_t>(piece)].glow; }
    MeshBatch& small() { return pieces[static_cast<std::size_t>(piece)].small; }

    float uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    }
    float half() const { return table.roadWidth * 0.5f; }
    bool night() const { return table.environment == Environment::CityNight; }

    // A spot `offset` metres to one side of sample i, or false when another part of the
    // course runs closer than `clearance`.
    bool spot(int i, float offset, float clearance, Vec3& out) const {
        out = line.point(i) + line.side(i) * offset;
        return line.nearest(out.x, out.z, clearance) > clearance - 0.01f;
    }

    void building(const Vec3& at, float yaw) {
        const float w = uniform(10, 24), d = uniform(10, 20);
        const float h = night() ? uniform(12, 42) : uniform(7, 22);
        const Vec4 c = palette.buildings[random() % 3] * uniform(0.85f, 1.1f);
        solid().box(at + Vec3(0, h * 0.5f - 0.5f, 0), {w, h, d}, Vec4(c.r, c.g, c.b, 1), yaw);
        // The roof edge.
        solid().box(at + Vec3(0, h, 0), {w + 0.6f, 0.6f, d + 0.6f}, c * 0.7f, yaw);
        // Rows of windows: lit by night, pale glass by day.
        const Vec4 windows = night() ? palette.windows : Vec4(0.55f, 0.65f, 0.75f, 1);
        for (float y = 3; y < h - 1.5f; y += 3.5f) {
            if (uniform(0, 1) < (night() ? 0.35f : 0.1f)) continue;
            MeshBatch& into = night() ? glow() : solid();
            // The strips stand 6 cm out of the walls: only their outer faces show.
            into.box_faces(at + Vec3(0, y, 0), {w * 0.86f, 1.1f, d + 0.12f}, windows, yaw, 2);
            into.box_faces(at + Vec3(0, y, 0), {w + 0.12f, 1.1f, d * 0.8f}, windows, yaw, 0);
        }
    }

    void tree(const Vec3& at) {
        static const auto trunk = engine::mesh_builders::cylinder(0.25f, 1, 8);
        static const auto crown = engine::mesh_builders::cylinder(1, 1, 8);
        const float h = uniform(4, 8);
        small().add(*trunk, at + Vec3(0, h * 0.3f, 0), engine::Quat(1, 0, 0, 0), {1, h * 0.6f, 1},
                    palette.trunk);
        small().add(*crown, at + Vec3(0, h * 0.7f, 0), engine::math::euler({0, uniform(0, 90), 0}),
                    {h * 0.35f, h * 0.6f, h * 0.35f}, palette.foliage * uniform(0.8f, 1.15f));
    }

    void rock(const Vec3& at, float size) {
        const Vec4 c = palette.rock * uniform(0.8f, 1.15f);
        small().add(*engine::mesh_builders::box(Vec3(1)), at,
                    engine::math::euler({uniform(-25, 25), uniform(0, 360), uniform(-25, 25)}),
                    {size * uniform(0.8f, 1.6f), size * uniform(0.5f, 1.0f), size},
                    Vec4(c.r, c.g, c.b, 1));
    }

    void cactus(const Vec3& at) {
        static const auto stem = engine::mesh_builders::cylinder(0.35f, 1, 8);
        const float h = uniform(2.5f, 5);
        small().add(*stem, at + Vec3(0, h * 0.5f, 0), engine::Quat(1, 0, 0, 0), {1, h, 1},
                    palette.foliage);
        small().add(*stem, at + Vec3(0.6f, h * 0.6f, 0), engine::Quat(1, 0, 0, 0),
                    {0.7f, h * 0.35f, 0.7f}, palette.foliage);
    }

    // Streets of blocks on both sides; open spaces with trees by day.
    void city(int first, int last) {
        for (int i = first; i < last; i += 13) {
            at_sample(i);
            for (float sign : {-1.0f, 1.0f}) {
                Vec3 at;
                const float yaw =
                    engine::math::euler_angles(engine::math::look_rotation(line.tangent(i))).y;
                const bool open = !night() && uniform(0, 1) < 0.35f;
                if (!open && spot(i, sign * (half() + uniform(20, 30)), half() + 14, at))
                    building(at, yaw);
                if (!night() && spot(i, sign * (half() + uniform(5, 8)), half() + 4, at)) tree(at);
            }
        }
    }

    void desert(int first, int last) {
        for (int i = first; i < last; i += 5) {
            at_sample(i);
            for (float sign : {-1.0f, 1.0f}) {
                Vec3 at;
                const float r = uniform(0, 1);
                const float far = uniform(7, r < 0.3f ? 20 : 120);
                if (!spot(i, sign * (half() + far), half() + 5, at)) continue;
                at.y = land_height(table, line, at.x, at.z) - 0.3f;
                if (r < 0.5f)
                    rock(at, uniform(0.8f, far > 40 ? 7 : 3));
                else if (r < 0.62f)
                    cactus(at);
            }
        }
    }

    void lamps(engine::Node& parent, int first, int last) {
        int number = 0;
        const float step = kLampSpacing / (line.length() / static_cast<float>(line.size()));
        for (float f = static_cast<float>(first); f < static_cast<float>(last); f += step) {
            const int i = static_cast<int>(f);
            at_sample(i);
            const float sign = number++ % 2 ? 1.0f : -1.0f;
            Vec3 at;
            if (!spot(i, sign * (half() + 3), half() + 2.5f, at)) continue;
            const Vec3 arm = -line.side(i) * sign;  // the arm reaches over the road
            small().box(at + Vec3(0, 4, 0), {0.25f, 8, 0.25f}, Vec4(0.3f, 0.3f, 0.32f, 1));
            small().box(at + arm * 1.2f + Vec3(0, 8, 0),
                        {std::abs(arm.x) * 2.4f + 0.2f, 0.2f, std::abs(arm.z) * 2.4f + 0.2f},
                        Vec4(0.3f, 0.3f, 0.32f, 1));
            (night() ? glow() : small())
                .box(at + arm * 2.3f + Vec3(0, 7.75f, 0), {1.3f, 0.4f, 1.3f},
                     night() ? palette.windows : Vec4(0.75f, 0.75f, 0.7f, 1));
            if (!night()) continue;
            engine::Node& lamp = engine::create_node("Street Lamp", &parent);
            lamp.transform().set_position(at + arm * 2.3f + Vec3(0, 7.2f, 0));
            auto& light = lamp.add_component<engine::Light>();
            light.type = engine::LightType::Point;
            light.color = Vec4(1.0f, 0.80f, 0.55f, 1);
            light.intensity = 3;
            light.range = 34;
            // Dozens of lamps line a street: lit per vertex, they cost little.
            light.render_mode = engine::LightRenderMode::ForceVertex;
        }
    }

    void begin(int first) {
        first_sample = first;
        piece = 0;
    }

    void flush(engine::Node& parent, int number) {
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            Piece& p = pieces[k];
            const std::string suffix =
                " " + std::to_string(number) + (k == 0 ? "" : "." + std::to_string(k));
            if (!p.solid.empty()) {
                engine::Node& n = engine::create_node("Props" + suffix, &parent);
                n.add_component<engine::MeshFilter>(p.solid.build());
                n.add_component<engine::MeshRenderer>(surface_material(Vec4(1)));
            }
            if (!p.small.empty()) {
                engine::Node& n = engine::create_node("Small Props" + suffix, &parent);
                n.add_component<engine::MeshFilter>(p.small.build());
                auto& r = n.add_component<engine::MeshRenderer>(surface_material(Vec4(1)));
                r.max_view_distance = kSmallPropReach;
            }
            if (!p.glow.empty()) {
                engine::Node& n = engine::create_node("Lights" + suffix, &parent);
                n.add_component<engine::MeshFilter>(p.glow.build());
                n.add_component<engine::MeshRenderer>(glowing_material(Vec4(1)));
            }
            p = {};
        }
    }
};

}  // namespace

void lay_props(const CourseTable& table, const CourseLine& line, engine::Node& root) {
    Props p{table, line, palette_of(table.environment), std::mt19937(table.seed)};
    const bool city = table.environment != Environment::Desert;
    // The city's blocks carry the tag "city", which also tells the respawn which way the
    // waypoints face.
    engine::Node& set = engine::create_node(city ? "City" : "Desert", &root);
    if (city) set.set_tag(tags::City);
    int number = 0;
    for (int first = 0; first < line.size(); first += kStretch) {
        const int last = std::min(line.size(), first + kStretch);
        p.begin(first);
        if (city) {
            p.city(first, last);
            p.lamps(set, first, last);
        } else {
            p.desert(first, last);
        }
        p.flush(set, number++);
    }
}

void light_level(const CourseTable& table, engine::Node& root) {
    auto& lighting = root.add_component<LevelLighting>();
    lighting.environment = table.environment;
    engine::Node& sun =
        engine::create_node(table.environment == Environment::CityNight ? "Moon" : "Sun", &root);
    auto& light = sun.add_component<engine::Light>();
    switch (table.environment) {
        case Environment::CityNight:
            sun.transform().set_euler_angles({35, 120, 0});
            light.color = Vec4(0.55f, 0.62f, 0.85f, 1);
            light.intensity = 0.3f;
            break;
        case Environment::CityDay:
            sun.transform().set_euler_angles({50, 35, 0});
            light.intensity = 1.1f;
            break;
        case Environment::Desert:
            sun.transform().set_euler_angles({38, -55, 0});
            light.color = Vec4(1.0f, 0.90f, 0.74f, 1);
            light.intensity = 1.3f;
            break;
    }
}

}  // namespace content
