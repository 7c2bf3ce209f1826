/*
 * Builds seven cars from one spec table, either as drivable templates or as plain display models.
 * Each spec feeds a body builder that assembles boxes and tubes, a palette of shared materials and
 * a set of wheels with switchable rims; fill_car then adds physics, lamps, cameras, sounds and the
 * controller around them. register_car_templates stores fill_car under each car's template name,
 * and build_car instantiates from there, so registration comes first. Later lookups such as
 * show_rim, car_paint and the lamp code go by node and material names, which makes those names
 * part of the contract. The car's origin is at ground level between the wheels, with z forward.
 */
#include "content/cars/car_models.h"

#include <algorithm>
#include <cassert>

#include "content/cars/car_lights.h"
#include "engine/audio/clip_synth.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/Tags.h"
#include "game/common/Templates.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_HoodCamera.h"
#include "game/player_car/Olvex_WheelCollider.h"
#include "game/race/COMScript.h"

namespace content {
namespace {

using engine::Node;
using engine::Vec3;
using engine::Vec4;
namespace mb = engine::mesh_builders;

// ---- the seven specs -------------------------------------------------------------------------

const CarModel kCars[7] = {
    // n  model            top  mass  torque brake gears  r     w     track wb   susp clear
    {1,
     "Ranch Pickup",
     160,
     1500,
     1800,
     2000,
     5,
     0.42f,
     0.30f,
     1.70f,
     2.90f,
     0.30f,
     0.42f,
     {1.90f, 0.75f, 4.90f},
     {0.75f, 0.12f, 0.10f, 1},
     1,
     0.02f},
    {2,
     "Dune Buggy",
     180,
     950,
     1400,
     1600,
     5,
     0.40f,
     0.32f,
     1.60f,
     2.40f,
     0.35f,
     0.40f,
     {1.60f, 0.55f, 3.40f},
     {0.95f, 0.62f, 0.10f, 1},
     1,
     0.02f},
    {3,
     "Gravel Hatch",
     200,
     1150,
     1600,
     2000,
     6,
     0.33f,
     0.24f,
     1.55f,
     2.50f,
     0.25f,
     0.30f,
     {1.75f, 0.80f, 3.90f},
     {0.12f, 0.38f, 0.80f, 1},
     2,
     0.018f},
    {4,
     "Trail SUV",
     220,
     1700,
     2200,
     2400,
     6,
     0.42f,
     0.30f,
     1.72f,
     2.80f,
     0.30f,
     0.45f,
     {1.95f, 1.05f, 4.60f},
     {0.20f, 0.45f, 0.22f, 1},
     2,
     0.016f},
    {5,
     "Baja Truck",
     240,
     1600,
     2400,
     2400,
     6,
     0.44f,
     0.34f,
     1.90f,
     3.10f,
     0.40f,
     0.48f,
     {2.00f, 0.70f, 5.00f},
     {0.92f, 0.90f, 0.85f, 1},
     1,
     0.014f},
    {6,
     "Rally Coupe",
     260,
     1250,
     2200,
     2200,
     6,
     0.34f,
     0.26f,
     1.62f,
     2.60f,
     0.22f,
     0.26f,
     {1.85f, 0.70f, 4.30f},
     {0.85f, 0.85f, 0.90f, 1},
     2,
     0.012f},
    {7,
     "Sand Rail",
     280,
     1000,
     2000,
     2000,
     6,
     0.38f,
     0.30f,
     1.70f,
     2.90f,
     0.35f,
     0.35f,
     {1.80f, 0.60f, 4.40f},
     {0.10f, 0.10f, 0.12f, 1},
     1,
     0.011f},
};

// ---- parts ---------------------------------------------------------------------------------

std::shared_ptr<engine::Material> lit(const Vec4& c, float smooth = 0.2f) {
    // Makes a new material on each call, so two palettes never share one and recolouring a car
    // leaves the others alone.
    auto m = std::make_shared<engine::Material>(engine::ShaderKind::Opaque);
    m->color = c;
    m->smoothness = smooth;
    return m;
}

// The materials of one car. Parts hold pointers to these, so a change to `paint` shows on all the
// painted panels at once.
struct Palette {
    std::shared_ptr<engine::Material> paint, dark, chrome, glass, light, tail, tyre;
};

Palette palette(const CarModel& s) {
    Palette p;
    p.paint = lit(s.paint, 0.6f);
    // car_paint finds the paint by this name.
    p.paint->name = "Paint";
    p.dark = lit({0.08f, 0.08f, 0.09f, 1}, 0.1f);
    p.chrome = lit({0.75f, 0.76f, 0.78f, 1}, 0.9f);
    p.glass = lit({0.12f, 0.16f, 0.22f, 1}, 0.95f);
    p.light = lit({1, 0.97f, 0.85f, 1}, 0.8f);
    // The head lamps' glass gets a base glow here, apart from the light that add_car_lights hangs
    // on it.
    p.light->emission_color = Vec4(1, 0.95f, 0.8f, 1);
    p.tail = lit({0.6f, 0.05f, 0.05f, 1}, 0.8f);
    // White, because this one material covers the tyre and all the rim styles. The rim colours are
    // given to the wheel mesh instead, and a tint here would discolour them.
    p.tyre = lit(Vec4(1), 0.05f);
    return p;
}

// A box part of the body: size, centre, tilt about X (degrees, nose down is positive).
Node& part(Node& body, const char* name, const Vec3& size, const Vec3& at,
           const std::shared_ptr<engine::Material>& m, float pitch = 0, float yaw = 0) {
    // The size goes into the mesh and the node keeps its scale, which lets part_box work from
    // position and rotation alone.
    Node& n = engine::create_node(name, &body);
    n.transform().set_local_position(at);
    n.transform().set_local_euler_angles({pitch, yaw, 0});
    n.add_component<engine::MeshFilter>(mb::box(size));
    n.add_component<engine::MeshRenderer>(m);
    return n;
}

// The cylinder stands upright along Y when unrotated. A turn of 90 about X lays it along the car,
// and 90 about Z lays it across.
Node& tube(Node& body, const char* name, float radius, float length, const Vec3& at,
           const Vec3& euler, const std::shared_ptr<engine::Material>& m) {
    Node& n = engine::create_node(name, &body);
    n.transform().set_local_position(at);
    n.transform().set_local_euler_angles(euler);
    n.add_component<engine::MeshFilter>(mb::cylinder(radius, length, 10));
    n.add_component<engine::MeshRenderer>(m);
    return n;
}

// add_car_lights looks for these four names to attach the beams. `front` and `back` are z
// positions, with `back` negative.
void lamps(Node& body, const Palette& p, float width, float y, float front, float back) {
    part(body, "Head Light L", {0.28f, 0.14f, 0.05f}, {-width * 0.36f, y, front}, p.light);
    part(body, "Head Light R", {0.28f, 0.14f, 0.05f}, {width * 0.36f, y, front}, p.light);
    part(body, "Tail Light L", {0.26f, 0.12f, 0.05f}, {-width * 0.38f, y, back}, p.tail);
    part(body, "Tail Light R", {0.26f, 0.12f, 0.05f}, {width * 0.38f, y, back}, p.tail);
}

// Each body is built over its collision box: y from `base` (the underside) up, z centred.
void pickup(Node& b, const CarModel& s, const Palette& p, float base) {
    // Only width and length scale with the spec. Heights are fixed offsets from `base`, so
    // changing bodySize.y alters the collision box and leaves the visible body as it was.
    const float w = s.bodySize.x, l = s.bodySize.z;
    part(b, "Chassis", {w, 0.45f, l}, {0, base + 0.22f, 0}, p.paint);
    part(b, "Cab", {w * 0.96f, 0.62f, 1.55f}, {0, base + 0.76f, 0.25f}, p.paint);
    // A negative tilt leans the top of the glass back. hood_point searches for the name
    // "Windshield" to place the hood view.
    part(b, "Windshield", {w * 0.9f, 0.5f, 0.06f}, {0, base + 0.78f, 1.05f}, p.glass, -28);
    part(b, "Rear Window", {w * 0.85f, 0.36f, 0.05f}, {0, base + 0.8f, -0.54f}, p.glass);
    part(b, "Bed Left", {0.08f, 0.32f, 1.8f}, {-w * 0.46f, base + 0.6f, -1.45f}, p.paint);
    part(b, "Bed Right", {0.08f, 0.32f, 1.8f}, {w * 0.46f, base + 0.6f, -1.45f}, p.paint);
    part(b, "Tailgate", {w * 0.92f, 0.32f, 0.08f}, {0, base + 0.6f, -2.35f}, p.paint);
    part(b, "Bull Bar", {w * 0.8f, 0.35f, 0.1f}, {0, base + 0.35f, l * 0.5f + 0.06f}, p.chrome);
    part(b, "Bumper", {w * 1.02f, 0.15f, 0.18f}, {0, base + 0.1f, -l * 0.5f}, p.dark);
    // Lamps are centred 0.01 beyond the body's ends and are 0.05 deep, so they stand 0.035 proud
    // and do not flicker against the panel behind.
    lamps(b, p, w, base + 0.38f, l * 0.5f + 0.01f, -l * 0.5f - 0.01f);
}

// This body has no windscreen and does not call lamps(). Its "Light Bar" and "Tail" parts carry
// the head and brake lights, and hood_point falls back to its defaults.
void buggy(Node& b, const CarModel& s, const Palette& p, float base) {
    const float w = s.bodySize.x, l = s.bodySize.z;
    part(b, "Floor", {w * 0.8f, 0.12f, l * 0.9f}, {0, base + 0.06f, 0}, p.dark);
    part(b, "Nose", {w * 0.7f, 0.3f, 0.9f}, {0, base + 0.25f, l * 0.38f}, p.paint, 12);
    part(b, "Seat", {w * 0.5f, 0.45f, 0.5f}, {0, base + 0.33f, -0.2f}, p.dark);
    part(b, "Engine", {w * 0.55f, 0.4f, 0.7f}, {0, base + 0.3f, -l * 0.36f}, p.chrome);
    for (float x : {-w * 0.42f, w * 0.42f}) {
        // The posts lean towards each other. A 1.0 post tilted by 15 degrees reaches 0.48 above
        // its centre at 0.62, which brings its end to the top rail at 1.1.
        tube(b, "Cage Post", 0.04f, 1.0f, {x, base + 0.62f, 0.25f}, {-15, 0, 0}, p.paint);
        tube(b, "Cage Rear", 0.04f, 1.0f, {x, base + 0.62f, -0.55f}, {15, 0, 0}, p.paint);
        tube(b, "Cage Top", 0.04f, 0.9f, {x, base + 1.1f, -0.15f}, {90, 0, 0}, p.paint);
    }
    // Posts stand at 0.42 of the width on either side, so a bar of 0.84 of the width spans them
    // exactly.
    tube(b, "Cage Cross", 0.04f, w * 0.84f, {0, base + 1.1f, -0.15f}, {0, 0, 90}, p.paint);
    part(b, "Light Bar", {w * 0.6f, 0.1f, 0.1f}, {0, base + 1.18f, 0.25f}, p.light);
    part(b, "Tail", {w * 0.6f, 0.1f, 0.05f}, {0, base + 0.3f, -l * 0.5f}, p.tail);
}

void hatch(Node& b, const CarModel& s, const Palette& p, float base) {
    const float w = s.bodySize.x, l = s.bodySize.z;
    part(b, "Body", {w, 0.5f, l}, {0, base + 0.25f, 0}, p.paint);
    part(b, "Cabin", {w * 0.88f, 0.5f, 2.0f}, {0, base + 0.74f, -0.35f}, p.paint);
    part(b, "Windshield", {w * 0.82f, 0.45f, 0.05f}, {0, base + 0.76f, 0.72f}, p.glass, -32);
    // The positive tilt leans the rear glass forward at the top, the opposite way to the
    // windscreen.
    part(b, "Hatch", {w * 0.82f, 0.4f, 0.05f}, {0, base + 0.78f, -1.38f}, p.glass, 25);
    part(b, "Spoiler", {w * 0.8f, 0.05f, 0.3f}, {0, base + 1.02f, -1.35f}, p.dark, 8);
    part(b, "Roof Vent", {0.3f, 0.06f, 0.3f}, {0, base + 1.02f, 0.1f}, p.dark);
    part(b, "Mud Flaps", {w * 0.9f, 0.2f, 0.03f}, {0, base + 0.05f, -l * 0.5f + 0.1f}, p.dark);
    lamps(b, p, w, base + 0.38f, l * 0.5f + 0.01f, -l * 0.5f - 0.01f);
}

void suv(Node& b, const CarModel& s, const Palette& p, float base) {
    const float w = s.bodySize.x, l = s.bodySize.z;
    part(b, "Body", {w, 0.6f, l}, {0, base + 0.3f, 0}, p.paint);
    part(b, "Cabin", {w * 0.94f, 0.65f, l * 0.72f}, {0, base + 0.92f, -0.3f}, p.paint);
    // The cabin is 0.72 of the length and centred at -0.3, so its front face is at l * 0.36 - 0.3.
    // The glass centre is 0.05 behind that, and the tilt brings its lower edge out through the
    // face.
    part(b, "Windshield", {w * 0.88f, 0.55f, 0.05f}, {0, base + 0.92f, l * 0.36f - 0.35f}, p.glass,
         -20);
    // The cabin's side is at 0.47 of the width. Centred at 0.475, the pane stands about 0.025
    // clear of it on this 1.95 wide body.
    part(b, "Side Windows L", {0.03f, 0.4f, l * 0.6f}, {-w * 0.475f, base + 0.98f, -0.3f}, p.glass);
    part(b, "Side Windows R", {0.03f, 0.4f, l * 0.6f}, {w * 0.475f, base + 0.98f, -0.3f}, p.glass);
    part(b, "Roof Rack", {w * 0.8f, 0.08f, l * 0.5f}, {0, base + 1.3f, -0.3f}, p.dark);
    // Turned to lie flat against the tail. Half its 0.22 thickness is 0.11 and it is centred 0.13
    // behind the body, which leaves a gap of 0.02.
    tube(b, "Spare Wheel", s.wheelRadius * 0.9f, 0.22f, {0, base + 0.75f, -l * 0.5f - 0.13f},
         {90, 0, 0}, p.dark);
    part(b, "Skid Plate", {w * 0.7f, 0.06f, 0.6f}, {0, base + 0.02f, l * 0.42f}, p.chrome);
    lamps(b, p, w, base + 0.45f, l * 0.5f + 0.01f, -l * 0.5f - 0.01f);
}

void trophy(Node& b, const CarModel& s, const Palette& p, float base) {
    const float w = s.bodySize.x, l = s.bodySize.z;
    part(b, "Body", {w * 0.95f, 0.45f, l}, {0, base + 0.23f, 0}, p.paint);
    part(b, "Hood", {w * 0.9f, 0.2f, 1.7f}, {0, base + 0.52f, 1.3f}, p.paint, 6);
    part(b, "Cab", {w * 0.85f, 0.55f, 1.3f}, {0, base + 0.72f, -0.1f}, p.paint);
    part(b, "Windshield", {w * 0.8f, 0.45f, 0.05f}, {0, base + 0.75f, 0.58f}, p.glass, -30);
    part(b, "Bed Cage", {w * 0.8f, 0.5f, 1.6f}, {0, base + 0.7f, -1.6f}, p.dark);
    part(b, "Light Bar", {w * 0.9f, 0.12f, 0.12f}, {0, base + 1.05f, 0.45f}, p.light);
    // The fenders sit over the front wheels: 1.55 is half this car's 3.10 wheelbase. The figure is
    // written out, so a new wheelbase in the spec needs it changed too.
    part(b, "Fender L", {0.25f, 0.3f, 1.0f}, {-w * 0.5f, base + 0.4f, 1.55f}, p.paint);
    part(b, "Fender R", {0.25f, 0.3f, 1.0f}, {w * 0.5f, base + 0.4f, 1.55f}, p.paint);
    lamps(b, p, w, base + 0.35f, l * 0.5f + 0.01f, -l * 0.5f - 0.01f);
}

void coupe(Node& b, const CarModel& s, const Palette& p, float base) {
    const float w = s.bodySize.x, l = s.bodySize.z;
    part(b, "Body", {w * 0.96f, 0.42f, l}, {0, base + 0.21f, 0}, p.paint);
    part(b, "Hood", {w * 0.92f, 0.12f, 1.5f}, {0, base + 0.46f, 1.2f}, p.paint, 5);
    part(b, "Cabin", {w * 0.82f, 0.42f, 1.7f}, {0, base + 0.62f, -0.45f}, p.paint);
    part(b, "Windshield", {w * 0.78f, 0.42f, 0.05f}, {0, base + 0.62f, 0.45f}, p.glass, -40);
    part(b, "Rear Glass", {w * 0.74f, 0.36f, 0.05f}, {0, base + 0.62f, -1.32f}, p.glass, 35);
    // The arches are centred on the wheels, 1.3 being half of the 2.60 wheelbase. They do not
    // follow the spec if that changes.
    part(b, "Arch FL", {0.18f, 0.25f, 0.9f}, {-w * 0.5f, base + 0.35f, 1.3f}, p.paint);
    part(b, "Arch FR", {0.18f, 0.25f, 0.9f}, {w * 0.5f, base + 0.35f, 1.3f}, p.paint);
    part(b, "Arch RL", {0.18f, 0.25f, 0.9f}, {-w * 0.5f, base + 0.35f, -1.3f}, p.paint);
    part(b, "Arch RR", {0.18f, 0.25f, 0.9f}, {w * 0.5f, base + 0.35f, -1.3f}, p.paint);
    part(b, "Wing", {w * 0.95f, 0.05f, 0.35f}, {0, base + 1.0f, -l * 0.46f}, p.dark, 6);
    part(b, "Wing Post L", {0.05f, 0.4f, 0.1f}, {-w * 0.35f, base + 0.8f, -l * 0.46f}, p.dark);
    part(b, "Wing Post R", {0.05f, 0.4f, 0.1f}, {w * 0.35f, base + 0.8f, -l * 0.46f}, p.dark);
    lamps(b, p, w, base + 0.3f, l * 0.5f + 0.01f, -l * 0.5f - 0.01f);
}

// Like the buggy, this body has no windscreen and names its lamps "Light Pod" and "Tail" for
// add_car_lights to find.
void sandrail(Node& b, const CarModel& s, const Palette& p, float base) {
    const float w = s.bodySize.x, l = s.bodySize.z;
    part(b, "Spine", {0.5f, 0.25f, l}, {0, base + 0.15f, 0}, p.paint);
    part(b, "Nose", {w * 0.5f, 0.2f, 1.2f}, {0, base + 0.22f, l * 0.4f}, p.paint, 10);
    part(b, "Side Pod L", {0.3f, 0.3f, 1.6f}, {-w * 0.38f, base + 0.25f, -0.2f}, p.paint);
    part(b, "Side Pod R", {0.3f, 0.3f, 1.6f}, {w * 0.38f, base + 0.25f, -0.2f}, p.paint);
    part(b, "Seat", {0.5f, 0.5f, 0.5f}, {0, base + 0.45f, 0}, p.dark);
    part(b, "Engine", {0.8f, 0.5f, 0.9f}, {0, base + 0.45f, -l * 0.36f}, p.chrome);
    tube(b, "Fan", 0.3f, 0.12f, {0, base + 0.6f, -l * 0.5f}, {90, 0, 0}, p.dark);
    for (float x : {-0.45f, 0.45f}) {
        tube(b, "Hoop Front", 0.04f, 1.1f, {x, base + 0.8f, 0.35f}, {-12, 0, 0}, p.chrome);
        tube(b, "Hoop Back", 0.04f, 1.1f, {x, base + 0.8f, -0.5f}, {20, 0, 0}, p.chrome);
    }
    // The hoops stand 0.45 either side of the centre, so a 0.9 tube joins their tops.
    tube(b, "Hoop Top", 0.04f, 0.9f, {0, base + 1.33f, -0.1f}, {0, 0, 90}, p.chrome);
    part(b, "Light Pod", {0.5f, 0.12f, 0.1f}, {0, base + 1.4f, 0.2f}, p.light);
    part(b, "Tail", {0.5f, 0.1f, 0.05f}, {0, base + 0.3f, -l * 0.5f}, p.tail);
}

// The box a body part takes up in the car's space (the body node sits at the car's origin).
engine::Bounds part_box(const Node& n) {
    // Turns the mesh's own box into one aligned with the car by rotating its eight corners and
    // enclosing them. A tilted part therefore gets a box larger than itself. A node without a mesh
    // returns a default Bounds.
    const auto* filter = n.get_component<engine::MeshFilter>();
    engine::Bounds box;
    if (!filter || !filter->mesh) return box;
    const engine::Bounds& b = filter->mesh->bounds();
    const engine::Transform& t = n.transform();
    bool first = true;
    // The three low bits of `i` pick the sign on x, y and z. For example 5 is binary 101 and gives
    // +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner =
            b.center + b.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const Vec3 at = t.local_position() + t.local_rotation() * corner;
        // The first corner starts the box. Growing the default one instead could take in a point
        // that is not on the part.
        if (first) box = engine::Bounds{at, Vec3(0)};
        box.encapsulate(at);
        first = false;
    }
    return box;
}

// The chase rig rides this far above the hood camera's node in the hood view.
constexpr float kHoodEyeLift = 0.22f;

// Where the hood view rides: just ahead of the windscreen, at the height of its top edge, so the
// view looks down over the bonnet and sees its front edge and the parts on it at the foot of the
// screen, rather than lying just over the roof, whose one flat face would fill the bottom of
// the screen. A car without a windscreen gets the eye a little above the part under it.
Vec3 hood_point(const Node& body) {
    // Defaults for a car without a windscreen: a spot a little ahead of the middle, with the
    // height left entirely to the part found below.
    float z = 0.3f, eye = 0;
    if (const Node* screen = body.find_child("Windshield")) {
        const engine::Bounds glass = part_box(*screen);
        z = glass.max().z + 0.1f;
        eye = glass.max().y;
    }
    float top = 0;
    // Finds the highest part under the eye: one whose box crosses the centre line and covers the
    // chosen z. Parts off to a side, such as fenders, do not count.
    for (int i = 0; i < body.child_count(); ++i) {
        const engine::Bounds box = part_box(*body.child(i));
        if (box.min().x <= 0 && box.max().x >= 0 && box.min().z <= z && box.max().z >= z)
            top = std::max(top, box.max().y);
    }
    // Keeps the eye at least 0.25 above that part, then takes off the lift the rig will add back.
    // The Ranch Pickup's glass tops out at about 1.43, giving a node height of about 1.21. The
    // Sand Rail has only its spine underneath, topping out at 0.625, and gets 0.625 + 0.25 - 0.22
    // = 0.655.
    return {0, std::max(eye, top + 0.25f) - kHoodEyeLift, z};
}

using BodyBuilder = void (*)(Node&, const CarModel&, const Palette&, float);
// Indexed by car number less one, so the order has to match the rows of kCars.
const BodyBuilder kBodies[7] = {pickup, buggy, hatch, suv, trophy, coupe, sandrail};

// ---- wheels --------------------------------------------------------------------------------

// Rim styles: spokes and colour, the same ten on every car.
struct RimStyle {
    int spokes;
    Vec4 color;
    // Rim radius as a share of the wheel's. At 0.64, the Ranch Pickup's 0.42 wheel gets a rim of
    // about 0.27.
    float rim_fraction;
};
// Growing kRimCount without adding a row here still compiles and leaves a zeroed style with no
// spokes.
const RimStyle kRims[kRimCount] = {
    {5, {0.78f, 0.78f, 0.8f, 1}, 0.64f},   {6, {0.15f, 0.15f, 0.16f, 1}, 0.64f},
    {8, {0.85f, 0.7f, 0.2f, 1}, 0.66f},    {4, {0.9f, 0.9f, 0.92f, 1}, 0.60f},
    {10, {0.6f, 0.1f, 0.1f, 1}, 0.68f},    {3, {0.2f, 0.4f, 0.85f, 1}, 0.62f},
    {12, {0.55f, 0.55f, 0.58f, 1}, 0.70f}, {7, {0.95f, 0.5f, 0.1f, 1}, 0.64f},
    {5, {0.1f, 0.6f, 0.3f, 1}, 0.58f},     {9, {0.95f, 0.95f, 0.95f, 1}, 0.70f},
};

// Builds all the rim styles up front and leaves only the first active, so changing rims later is
// just a matter of switching nodes on and off. The nodes are numbered from 1, while rim indices
// start at 0.
Node& wheel_model(Node& parent, const char* name, const CarModel& s, const Palette& p) {
    Node& model = engine::create_node(name, &parent);
    for (int i = 0; i < kRimCount; ++i) {
        engine::mesh_builders::WheelOptions o;
        o.radius = s.wheelRadius;
        o.width = s.wheelWidth;
        o.rim_radius = s.wheelRadius * kRims[i].rim_fraction;
        o.spokes = kRims[i].spokes;
        o.rim_color = kRims[i].color;
        Node& rim = engine::create_node("Rim_" + std::to_string(i + 1), &model);
        rim.add_component<engine::MeshFilter>(mb::wheel(o));
        rim.add_component<engine::MeshRenderer>(p.tyre);
        rim.set_active(i == 0);
    }
    return model;
}

// Where a wheel goes relative to the car's origin; negative x is the left side.
struct Corner {
    const char* name;
    float x, z;
    bool front;
};

}  // namespace

// A number outside 1 to 7 gives car 1. The reference is into a constant table, so callers may keep
// it.
const CarModel& car_model(int number) {
    if (number < 1 || number > 7) number = 1;
    return kCars[number - 1];
}

// Only for cars made from the templates. The result is dereferenced without a check, and a display
// model has no controller.
Olvex_CarControllerV3& car_controller(engine::Node& car) {
    return *car.get_component<Olvex_CarControllerV3>();
}

// An index out of range gives the colour of the first rim.
engine::Vec4 rim_colour(int index) {
    return kRims[index >= 0 && index < kRimCount ? index : 0].color;
}

// Works on drivable and display cars alike, since both name the parent "Wheel Models". The index
// is not clamped: one out of range hides all the rims. Each child of a wheel is switched, so
// nothing but rims should hang there.
void show_rim(engine::Node& car, int index) {
    Node* models = car.find_child("Wheel Models");
    if (!models) return;
    for (int w = 0; w < models->child_count(); ++w) {
        Node* wheel = models->child(w);
        for (int i = 0; i < wheel->child_count(); ++i) wheel->child(i)->set_active(i == index);
    }
}

namespace {

// The template's builder: `car` is the placed root, named after the template.
void fill_car(Node& car, const CarModel& s) {
    auto& body = car.add_component<engine::RigidBody>();
    body.set_mass(s.mass);
    body.set_drag(s.drag);
    body.set_angular_drag(0.05f);
    body.set_interpolation(engine::RigidBody::Interpolation::Interpolate);

    const Palette p = palette(s);
    // The node stays at the car's origin, which part_box and hood_point rely on. car_paint looks
    // it up by this name.
    Node& visual = engine::create_node("Body", &car);
    kBodies[s.number - 1](visual, s, p, s.clearance);
    // Has to come after the body builder, because it finds the lamp glasses among the parts just
    // made.
    add_car_lights(car, visual, s);

    Node& colliders = engine::create_node("Colliders", &car);
    Node& box = engine::create_node("Body Collider", &colliders);
    // Raised by half its height so the underside is at the clearance. The Ranch Pickup's box is
    // centred at 0.795 and runs from 0.42 to 1.17.
    box.add_component<engine::BoxCollider>(s.bodySize,
                                           Vec3(0, s.clearance + s.bodySize.y * 0.5f, 0));

    Node& com = engine::create_node("COM", &car);
    // Low in the body, only 0.15 of its height above the underside, which helps against rolling
    // over. That is 0.5325 on the Ranch Pickup, against 0.795 for the middle of the collision box.
    com.transform().set_local_position({0, s.clearance + s.bodySize.y * 0.15f, 0.05f});
    // The point the position ranking measures car-to-car distances from.
    com.add_component<COMScript>();

    Node& hood = engine::create_node("Hood Camera", &car);
    hood.transform().set_local_position(hood_point(visual));
    hood.add_component<Olvex_HoodCamera>();

    auto& ctl = car.add_component<Olvex_CarControllerV3>();
    ctl.maxspeed = s.maxspeed;
    ctl.engineTorque = s.engineTorque;
    ctl.brakeTorque = s.brakeTorque;
    ctl.totalGears = s.totalGears;
    // A plain cast, so the spec's drive numbers have to match the values of the WheelType enum.
    ctl._wheelTypeChoise = static_cast<Olvex_CarControllerV3::WheelType>(s.drive);
    ctl.COM = &com;
    ctl.chassis = &visual;
    ctl.permanentGas = false;
    // Each car sounds a little higher than the one before: 42 for car 1 up to 66 for car 7. The
    // idle loop is made at half of that, 21 to 33.
    const float base_hz = 38 + 4.0f * static_cast<float>(s.number);
    ctl.engineClipOn = engine::clip_synth::engine_loop(std::string(s.title) + " On", base_hz, 0.8f);
    ctl.engineClipOff =
        engine::clip_synth::engine_loop(std::string(s.title) + " Off", base_hz, 0.4f);
    ctl.engineClipIdle =
        engine::clip_synth::engine_idle(std::string(s.title) + " Idle", base_hz * 0.5f);
    // This clip comes from the registry, so register_car_assets has to run before a car is built.
    ctl.engineStartClip = engine::assets::load<engine::AudioClip>("Clips/Engine Start");

    // add_suspension_arms and show_rim look these two nodes up by name.
    Node& colliders_parent = engine::create_node("Wheel Colliders", &car);
    Node& models_parent = engine::create_node("Wheel Models", &car);
    const float hx = s.track * 0.5f, hz = s.wheelbase * 0.5f;
    const Corner corners[4] = {{"FL", -hx, hz, true},
                               {"FR", hx, hz, true},
                               {"RL", -hx, -hz, false},
                               {"RR", hx, -hz, false}};
    for (const Corner& c : corners) {
        Node& wn = engine::create_node(c.name, &colliders_parent);
        // The mount sits half the travel above the wheel's centre at rest.
        wn.transform().set_local_position({c.x, s.wheelRadius + s.suspension * 0.5f, c.z});
        auto& wc = wn.add_component<engine::WheelCollider>();
        // With the spring's target at 0.5 the wheel rests half the travel below the mount. The
        // Ranch Pickup's mount is at 0.42 + 0.15 = 0.57, so its wheel centre rests at 0.42, one
        // radius above the ground.
        wc.radius = s.wheelRadius;
        wc.suspension_distance = s.suspension;
        // Spring and damper grow with the mass, so a heavy car sinks on its springs about as far
        // as a light one. The Ranch Pickup's 1500 gives 37500 and 4500.
        wc.suspension_spring.spring = s.mass * 25;
        wc.suspension_spring.damper = s.mass * 3;
        wc.suspension_spring.target_position = 0.5f;
        wc.force_app_point_distance = s.wheelRadius * 0.6f;
        auto& ow = wn.add_component<Olvex_WheelCollider>();
        ow.Olvex = &ctl;
        ow.Skid_Marks = true;

        Node& model = wheel_model(models_parent, c.name, s, p);
        // The visible wheel is a separate node from the collider and starts at the wheel's resting
        // centre, not at the mount.
        model.transform().set_local_position({c.x, s.wheelRadius, c.z});

        engine::Ref<Olvex_WheelCollider> wref(&ow);
        engine::Ref<Node> mref(&model);
        // Sorts the wheel into the controller's slot by axle and side. The tests use the position
        // and not the name, so the signs in the corner table decide.
        if (c.front && c.x < 0) {
            ctl.FrontLeftWheelCollider = wref;
            ctl.FrontLeftWheelTransform = mref;
        } else if (c.front) {
            ctl.FrontRightWheelCollider = wref;
            ctl.FrontRightWheelTransform = mref;
        } else if (c.x < 0) {
            ctl.RearLeftWheelCollider = wref;
            ctl.RearLeftWheelTransform = mref;
        } else {
            ctl.RearRightWheelCollider = wref;
            ctl.RearRightWheelTransform = mref;
        }
    }
    // Comes last because it reads the wheel colliders and their positions.
    add_suspension_arms(car, s);
}

}  // namespace

// Registers the chassis joint's template along with the cars. The builders keep a reference to
// their spec, which stays valid because car_model returns entries of a constant table. A CarCount
// above 7 would repeat car 1 for the extra numbers.
void register_car_templates(engine::Assets& assets) {
    register_car_body_parts(assets);
    for (int n = 1; n <= templates::CarCount; ++n) {
        const CarModel& s = car_model(n);
        assets.add_template(templates::Car(n), [&s](Node& car) { fill_car(car, s); });
    }
}

// Needs register_car_templates to have run. The assert is the only check on the result, and it
// disappears in builds with NDEBUG.
engine::Node& build_car(int number, const std::string& name, const engine::Vec3& position,
                        const engine::Quat& rotation, engine::Node* parent) {
    // One batch around the instantiation, so the car wakes under its own name.
    engine::ActivationBatch batch(engine::Engine::current().world());
    engine::Node* car =
        engine::instantiate(engine::Assets::current()->get_template(templates::Car(number)),
                            position, rotation, parent);
    assert(car && "the car templates are registered with the content");
    car->set_name(name);
    return *car;
}

// A car to look at: body and wheels without rigid body, colliders, controller or lamp beams. A
// given `paint` replaces the spec's own, and null keeps it. car_paint will find a replacement only
// if that material is also named "Paint".
engine::Node& build_car_display(int number, const std::string& name,
                                std::shared_ptr<engine::Material> paint, engine::Node* parent) {
    const CarModel& s = car_model(number);
    Palette p = palette(s);
    if (paint) p.paint = std::move(paint);
    Node& root = engine::create_node(name, parent);
    Node& visual = engine::create_node("Body", &root);
    // Uses s.number and not `number`, since car_model may have fallen back to car 1 and the raw
    // value could run past the table.
    kBodies[s.number - 1](visual, s, p, s.clearance);
    Node& models = engine::create_node("Wheel Models", &root);
    const float hx = s.track * 0.5f, hz = s.wheelbase * 0.5f;
    const Corner corners[4] = {{"FL", -hx, hz, true},
                               {"FR", hx, hz, true},
                               {"RL", -hx, -hz, false},
                               {"RR", hx, -hz, false}};
    for (const Corner& c : corners) {
        Node& model = wheel_model(models, c.name, s, p);
        model.transform().set_local_position({c.x, s.wheelRadius, c.z});
    }
    return root;
}

// Returns the first material named "Paint" under the body. One match is enough because a car's
// painted parts are given the same material. The result is null when there is no "Body" node or no
// such material.
std::shared_ptr<engine::Material> car_paint(engine::Node& car) {
    Node* body = car.find_child("Body");
    if (!body) return nullptr;
    for (auto* r : body->get_components_in_children<engine::MeshRenderer>(true))
        for (const auto& m : r->materials)
            if (m && m->name == "Paint") return m;
    return nullptr;
}

}  // namespace content
