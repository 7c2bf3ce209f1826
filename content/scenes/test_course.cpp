#include "content/scenes/test_course.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "content/assets/car_assets.h"
#include "content/cars/car_models.h"
#include "content/hud/control_hud.h"
#include "content/levels/ground.h"
#include "content/scenes/autodrive.h"
#include "content/scenes/chase_camera.h"
#include "engine/core/application.h"
#include "engine/prefs/prefs.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "game/common/ObjectNames.h"
#include "game/common/SavedKeys.h"
#include "game/common/Tags.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/ButtonsCode.h"

namespace content {

using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float kStraightLength = 3200;
// The grass field under the whole course, and the barrier round its edge.
constexpr float kFieldWidth = 1200, kFieldLength = kStraightLength + 800;
constexpr float kFieldCenterZ = kStraightLength * 0.5f - 200;
constexpr float kBarrierHeight = 3, kBarrierThickness = 2;

constexpr float kHillsWidth = 480, kHillsLength = 400;
// Over this many metres from each border the hills come down to the field, so a car drives
// onto them from any side instead of meeting a cliff.
constexpr float kHillsFoot = 40;

float hills(float x, float z) {
    const float rolling = 6 * std::sin(x * 0.025f) * std::cos(z * 0.02f) + 6;
    const float ridge = 10 * std::exp(-std::pow((x - 250) / 60, 2.0f));
    const float border = std::min({x, z, kHillsWidth - x, kHillsLength - z});
    const float foot = engine::math::clamp01(border / kHillsFoot);
    return std::max(0.0f, rolling + ridge - 2) * foot * foot * (3 - 2 * foot);
}

Vec4 hill_layers(float x, float z) {
    // Grass over most of it, a band of sand, a muddy hollow and an asphalt track across.
    Vec4 w{1, 0, 0, 0};
    if (x > 120 && x < 190) w = {0, 1, 0, 0};
    if (std::hypot(x - 80, z - 300) < 45) w = {0, 0, 1, 0};
    if (std::abs(z - 120) < 8) w = {0, 0, 0, 1};
    return w;
}

// Concrete barriers along the inside of the field's edge: a car that runs out of course meets a
// wall instead of driving off the world, so a long unattended run keeps driving.
void close_the_field() {
    const Vec4 concrete{0.62f, 0.60f, 0.56f, 1};
    const float x = (kFieldWidth - kBarrierThickness) * 0.5f;
    const float z = (kFieldLength - kBarrierThickness) * 0.5f;
    const engine::Vec2 side{kBarrierThickness, kFieldLength}, end{kFieldWidth, kBarrierThickness};
    for (auto [name, center, size] :
         {std::tuple{"Barrier West", Vec3{-x, 0, kFieldCenterZ}, side},
          std::tuple{"Barrier East", Vec3{x, 0, kFieldCenterZ}, side},
          std::tuple{"Barrier South", Vec3{0, 0, kFieldCenterZ - z}, end},
          std::tuple{"Barrier North", Vec3{0, 0, kFieldCenterZ + z}, end}}) {
        slab(name, center, size, kAsphalt, concrete, kBarrierHeight, kBarrierHeight)
            .set_tag(tags::Border);
    }
}

void lay_course() {
    // Grass everywhere under the course, a hand below the slabs, closed at its edge.
    engine::Node& field = slab("Field", {0, 0, kFieldCenterZ}, {kFieldWidth, kFieldLength}, kGrass,
                               {0.30f, 0.48f, 0.20f, 1}, -0.02f, 2);
    // Drawn after the slabs and hills lying on it, so what they cover is not shaded twice.
    field.get_component<engine::MeshRenderer>()->material()->render_queue = 2010;
    close_the_field();
    slab("Straight", {0, 0, kStraightLength * 0.5f - 100}, {24, kStraightLength}, kAsphalt,
         {0.26f, 0.26f, 0.28f, 1});
    engine::Node& wall = slab("Sidewall Strip", {14, 0, kStraightLength * 0.5f - 100},
                              {4, kStraightLength}, kAsphalt, {0.55f, 0.52f, 0.48f, 1});
    wall.set_tag(tags::Sidewall);
    slab("Sand Patch", {-32, 0, 300}, {40, 300}, kSand, {0.84f, 0.72f, 0.48f, 1});
    slab("Mud Patch", {-32, 0, 700}, {40, 300}, kMud, {0.36f, 0.26f, 0.16f, 1});
    slab("Skid Pad", {-90, 0, 150}, {60, 120}, kAsphalt, {0.3f, 0.3f, 0.32f, 1});
    terrain("Hills", {60, -0.01f, 0}, {kHillsWidth, 24, kHillsLength}, 4, {hills, hill_layers});
}

void light_and_sky() {
    engine::RenderSettings& s = engine::RenderSettings::current();
    s.ambient_light = Vec4(0.42f, 0.42f, 0.46f, 1);
    s.sky_top_color = Vec4(0.25f, 0.48f, 0.85f, 1);
    s.sky_horizon_color = Vec4(0.80f, 0.86f, 0.92f, 1);
    s.fog.enabled = true;
    s.fog.mode = engine::FogMode::Linear;
    s.fog.color = s.sky_horizon_color;
    s.fog.start = 300;
    s.fog.end = 1400;
    engine::Node& sun = engine::create_node("Sun");
    sun.transform().set_euler_angles({50, 35, 0});
    sun.add_component<engine::Light>().intensity = 1.1f;
}

}  // namespace

void build_test_course_with(int number) {
    light_and_sky();
    lay_course();
    engine::Node& car = build_car(number, names::Varnok, {0, 0.05f, 0}, engine::Quat(1, 0, 0, 0));
    car.set_tag(tags::Player);
    build_chase_camera(car);
    build_control_hud(*car.get_component<Olvex_CarControllerV3>(), false);
    // No start chain here: the player steers at once.
    ButtonsCode::playerCarControl = true;
    report_player_car(names::Varnok);
    if (engine::Application::option("autodrive"))
        engine::create_node("Autodrive").add_component<Autodrive>();
}

// The car is the saved choice, as in a race ("Choose_Cars", 1..7).
void build_test_course() { build_test_course_with(engine::Prefs::get_int(keys::Choose_Cars, 1)); }

}  // namespace content
