/*
 * Builds the objects of a race's opening for one career level and wires them into a CutShotScript,
 * which the caller gets back. build_race_intro finds the start point, rings the course with three
 * switched-off backdrops, then adds the intro scene and the level shots. Spotlight sets, shots and
 * titles are each listed for all 15 levels, but only the current level's set and shot get
 * contents. Positions of the start, waypoints and cars are read during the build, so the level and
 * its cars must be in place first.
 */
#include "content/scenes/race_intro.h"

#include <cmath>
#include <string>

#include "content/hud/ui_kit.h"
#include "content/levels/course_materials.h"
#include "content/levels/level_roots.h"
#include "content/levels/mesh_batch.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/Tags.h"
#include "game/front_end/HideImage.h"
#include "game/front_end/OnEvent.h"
#include "game/player_car/Control.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/CutShotScript.h"
#include "game/race/RandomShots.h"
#include "game/race/ShowAICar.h"
#include "game/race/SmoothMovement.h"

namespace content {

using engine::Node;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// Length of the lists of spotlight sets, shots and titles; level n sits at index n - 1 in each, so
// placeholders for the other levels must stay in.
constexpr int kLevels = 15;

// A bar of the letterbox is only a picture: as it shows, it stops taking touches, so a tap at
// the screen's edge reaches the controls under it.
void picture_only(Node& bar) {
    // The skip button spans y 34 to 86 and the top bar y 0 to 60, so a bar that took touches could
    // swallow taps on the button's upper part.
    auto& hide = bar.add_component<HideImage>();
    bar.add_component<OnEvent>().onSwitchOn.add_binding(&hide, "hideImage");
}

// Returns the node it switches off, so a creation call can be wrapped in place.
Node& off(Node& n) {
    n.set_active(false);
    return n;
}

// Where the course lies: the centre and reach of its waypoints (the start point without any).
struct Reach {
    Vec3 centre{0};
    float radius = 400;
};

// Counts the root itself as under it; a null `n` gives false.
bool under(const Node* n, const Node* root) {
    for (; n; n = n->parent())
        if (n == root) return true;
    return false;
}

// The centre is the mean of the path's waypoints and the radius the distance to the farthest one.
// The tag search covers the whole scene, so paths outside `root` are filtered out; if several lie
// under it, the last found wins. No path, or an empty one, keeps the start point and 400.
Reach course_reach(Node& root, const Vec3& start) {
    Reach r{start, 400};
    Node* path = nullptr;
    for (Node* n : engine::find_all_by_tag(tags::PlayerPath))
        if (under(n, &root)) path = n;
    if (!path || path->child_count() == 0) return r;
    Vec3 sum(0);
    for (int i = 0; i < path->child_count(); ++i) sum += path->child(i)->transform().position();
    r.centre = sum / static_cast<float>(path->child_count());
    float far = 0;
    for (int i = 0; i < path->child_count(); ++i)
        far =
            std::max(far, engine::math::distance(path->child(i)->transform().position(), r.centre));
    r.radius = far;
    return r;
}

// A ring of far shapes around the course: the skyline or the dunes on the horizon.
Node& backdrop(const char* name, const Reach& reach, const Vec4& color, float glow, float tall,
               float wide, int count, float ground) {
    Node& n = engine::create_node(name);
    MeshBatch batch;
    for (int i = 0; i < count; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        // Runs from 0.2 to 1 without randomness, so the skyline is the same on each build. For the
        // city (tall 150, wide 60), shape 0 gets 0.6: 90 high and 60 wide. Taller shapes come out
        // narrower, as the width factor falls from 1.2 to 0.8.
        const float wobble = 0.6f + 0.4f * std::sin(static_cast<float>(i) * 2.3f);
        const float h = tall * wobble;
        const Vec3 at = reach.centre + Vec3(std::cos(a), 0, std::sin(a)) * (reach.radius + 260);
        // Raising the box by half its height rests its base on `ground`, and turning it by minus
        // its angle lines its sides up with the ring.
        batch.box({at.x, ground + h * 0.5f, at.z}, {wide * (1.3f - wobble * 0.5f), h, wide}, color,
                  -a * 57.29578f);
    }
    n.add_component<engine::MeshFilter>(batch.build());
    n.add_component<engine::MeshRenderer>(glow > 0 ? glowing_material(color * glow)
                                                   : surface_material(Vec4(1)));
    return off(n);
}

// All three rings share the same reach and ground and start off, ready for the intro to switch one
// on. NightHeadlights is added once the night node is off, so its hook waits until the night comes
// on.
void environments(CutShotScript& intro, const Reach& reach, float ground) {
    intro.desertObj =
        &backdrop("Desert Environment", reach, {0.78f, 0.55f, 0.34f, 1}, 0, 70, 160, 28, ground);
    intro.cityObj =
        &backdrop("City Environment", reach, {0.62f, 0.66f, 0.72f, 1}, 0, 150, 60, 48, ground);
    Node& night =
        backdrop("Night Environment", reach, {0.55f, 0.6f, 0.9f, 1}, 0.35f, 150, 60, 48, ground);
    night.add_component<NightHeadlights>();
    intro.nightObj = &night;
}

// The intro scene the intro leaves at once: a glide camera over the grid, spotlights on the
// opponents, its own listener, the skip button and the scheme choice.
void intro_scene(CutShotScript& intro, Node& intro_root, Node& root, Node& car, int level) {
    Node& scene = engine::create_node("Cut Shot Scene", &intro_root);
    intro.cutShotScene = &scene;
    Node& ears = engine::create_node("Intro Listener", &scene);
    ears.set_tag(tags::SoundListener);
    ears.add_component<engine::AudioListener>();

    Node& spots = engine::create_node("Opponent Spotlights", &scene);
    auto& show = spots.add_component<ShowAICar>();
    for (int n = 1; n <= kLevels; ++n) {
        Node& set = off(engine::create_node("Level " + std::to_string(n), &spots));
        show.levels.emplace_back(&set);
        // The other levels' sets stay empty but listed, which keeps the index in step with the
        // level number.
        if (n != level) continue;
        if (Node* cars = root.find_child("AICars"))
            for (int i = 0; i < cars->child_count(); ++i) {
                Node& s = engine::create_node("Spot", &set);
                // Each light hangs 8 above where the opponent stands now, turned to point straight
                // down. It is not parented to the car, so it would not follow if the car moved.
                s.transform().set_position(cars->child(i)->transform().position() + Vec3(0, 8, 0));
                s.transform().set_euler_angles({90, 0, 0});
                auto& light = s.add_component<engine::Light>();
                light.type = engine::LightType::Spot;
                light.range = 14;
                light.spot_angle = 40;
            }
    }

    Node& canvas = ui_kit::canvas("Intro Canvas", 8);
    canvas.set_parent(&scene);
    intro.skipBtn =
        &ui_kit::button(canvas, "Skip", "SKIP", {1180, 60}, {150, 52}, intro, "skipStart");
    Node& choice = ui_kit::layer(canvas, "Control Selection");
    ui_kit::button(choice, "Tilt", "TILT", {480, 700}, {150, 56}, intro, "setTouchBtn");
    ui_kit::button(choice, "Buttons", "BUTTONS", {640, 700}, {150, 56}, intro, "setButtonBtn");
    ui_kit::button(choice, "Wheel", "WHEEL", {800, 700}, {150, 56}, intro, "setSteeringBtn");
    ui_kit::button(choice, "Go", "GO", {640, 620}, {150, 56}, intro, "playNextAnimation");
    intro.controlSelection = &choice;
    (void)car;
}

// Level `n`'s shot: a camera high behind the grid gliding down in front of the cars, looking
// at the player's car, with the level's title and, from 3 s, letterbox bars.
Node& shot(int n, int level, Node& parent, Node* start, Node& car) {
    // Other levels, and a level without a start point, get an empty view with no camera.
    Node& view = engine::create_node("Shot " + std::to_string(n), &parent);
    if (n != level || !start) return view;
    const engine::Quat facing = start->transform().rotation();
    const Vec3 grid = start->transform().position();
    // Odd and even levels glide from opposite sides. On level 1 the camera goes from (22, 16, -26)
    // to (-3, 4.5, 16) in the grid's own axes; on level 2 both x values change sign.
    const float side = n % 2 ? 1.0f : -1.0f;
    Node& target = engine::create_node("Target Point", &view);
    // Ahead of the grid and above the cars' roofs, whichever grid spots the opponents take.
    target.transform().set_position(grid + facing * Vec3(-3 * side, 4.5f, 16));
    // Kept off until the end of the build, so the glide has its target, sound, titles and bars
    // when it comes on.
    Node& cam_node = off(engine::create_node("Shot Camera", &view));
    cam_node.transform().set_position(grid + facing * Vec3(22 * side, 16, -26));
    cam_node.transform().look_at(car.transform().position());
    auto& cam = cam_node.add_component<engine::Camera>();
    cam.depth = 4;
    // Must reach past the backdrop: with a course radius of 400 the ring stands at 660, so its far
    // side can be about 1060 from a grid on the course's edge.
    cam.far_clip = 1500;
    auto& glide = cam_node.add_component<SmoothMovement>();
    glide.TargetPoint = &target;
    glide.lookAtPoint = &car;
    glide.speed = 0.7f;
    auto& whoosh = cam_node.add_component<engine::AudioSource>();
    whoosh.set_clip(engine::clip_synth::puff("Intro Whoosh", 700));
    whoosh.set_play_on_wake(false);
    glide.audio = &whoosh;

    Node& canvas = ui_kit::canvas("Shot Canvas", 7);
    canvas.set_parent(&view);
    for (int k = 1; k <= kLevels; ++k) {
        Node& title =
            off(ui_kit::label(canvas, "Title " + std::to_string(k), "LEVEL " + std::to_string(k),
                              {640, 578}, {600, 60}, 46, {1, 0.88f, 0.5f, 1}));
        glide.levels.emplace_back(&title);
    }
    // Switched off before the bars are added, so their switch-on event waits until the letterbox
    // is shown.
    Node& bars = off(ui_kit::layer(canvas, "Letterbox"));
    picture_only(ui_kit::image(bars, "Top", {640, 30}, {1280, 60}, {0, 0, 0, 1}));
    picture_only(ui_kit::image(bars, "Bottom", {640, 770}, {1280, 60}, {0, 0, 0, 1}));
    glide.hideImage = &bars;
    // The camera glides from the moment its shot comes on.
    cam_node.set_active(true);
    return view;
}

// One view per level goes into the list, each switched off, so none plays until it is picked.
void level_shots(Node& intro_root, int level, Node& root, Node& car) {
    Node& holder = engine::create_node("Intro Shots", &intro_root);
    auto& shots = holder.add_component<RandomShots>();
    auto& sting = holder.add_component<engine::AudioSource>();
    sting.set_clip(engine::clip_synth::whine("Intro Sting", 520, 31));
    sting.set_play_on_wake(false);
    Node* start = root.find_child(kStartPointName);
    for (int n = 1; n <= kLevels; ++n)
        shots.views.emplace_back(&off(shot(n, level, holder, start, car)));
    shots.camEffects = &off(engine::create_node("Shot Effects", &holder));
}

}  // namespace

// Every car of the race is in the scene from the load, parked ones and hidden models too.
void NightHeadlights::on_switch_on() {
    for (auto* car : engine::find_all<Olvex_CarControllerV3>(true)) car->lowBeamHeadLightsOn = true;
}

// A `level` outside 1 to 15 matches no entry, so neither spotlights nor a shot camera are built.
// Without a start point the backdrops fall back to the origin, or to the waypoints if there are
// any, with their base 5 below it.
CutShotScript& build_race_intro(int level, Node& levelRoot, Node& playerCar, Node* playObjects,
                                Control* control) {
    Node& intro_root = engine::create_node("Race Intro");
    auto& intro = intro_root.add_component<CutShotScript>();
    intro.controller = control;
    intro.playScene = playObjects;
    Node* start = levelRoot.find_child(kStartPointName);
    const Vec3 grid = start ? start->transform().position() : Vec3(0);
    environments(intro, course_reach(levelRoot, grid), grid.y - 5);
    intro_scene(intro, intro_root, levelRoot, playerCar, level);
    level_shots(intro_root, level, levelRoot, playerCar);
    return intro;
}

}  // namespace content
