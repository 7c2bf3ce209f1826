/*
 * Builds the boost, race and NOS parts of the HUD and wires them to the car and controls held in a
 * PlayerRig. build_boost_hud makes the flames first because the boost camera needs them, then the
 * button, the bars, the speed component and the NOS handlers, and returns pointers to what it
 * made. link_boost passes some of those pointers on to the race director, while wire_nos_pickups
 * separately fits out the pickups of a level. Missing rig members skip their part, so pointers in
 * the result can be null.
 */
#include "content/hud/boost_hud.h"

#include <memory>
#include <string_view>

#include "content/hud/nos_launch.h"
#include "content/hud/sprites.h"
#include "content/hud/ui_kit.h"
#include "content/levels/nos_marks.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animation_player.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_rect.h"
#include "game/common/Tags.h"
#include "game/player_car/BoosterEffect.h"
#include "game/player_car/CarSpeed.h"
#include "game/player_car/Get_NOS.h"
#include "game/player_car/MyBoostManager.h"
#include "game/player_car/NOS_Boost.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_UIController.h"
#include "game/player_car/PedalHandlers.h"
#include "game/player_car/Press_Gas_Brake.h"
#include "game/race/ChangeCamera.h"
#include "game/race/RaceDirector.h"

namespace content {

using engine::Node;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
namespace kit = ui_kit;

namespace {

const Vec4 kBarBack{0.05f, 0.06f, 0.09f, 0.8f};
const Vec4 kBoostBlue{0.3f, 0.75f, 1.0f, 1};
const Vec4 kRaceGreen{0.35f, 0.9f, 0.4f, 1};
const Vec4 kNosOrange{1.0f, 0.55f, 0.15f, 1};

// Glowing particles: added onto what is behind them, as fire and sparks are.
engine::ParticleSystem& particles(Node& n, const Vec4& color, float rate) {
    // One material serves every particle system made here, so changing it through one of them
    // changes the flames, streaks and sparks together.
    static const auto glow = std::make_shared<engine::Material>(engine::ShaderKind::Additive);
    auto& ps = n.add_component<engine::ParticleSystem>();
    ps.material = glow;
    ps.start_color = color;
    ps.rate_over_time = rate;
    // The colour is kept and only the alpha goes to zero, so particles fade out over their life
    // instead of vanishing at once.
    ps.end_color_multiplier = {1, 1, 1, 0};
    return ps;
}

// Flames out of the exhaust, behind the car.
Node& boost_flames(Node& car) {
    Node& n = engine::create_node("Boost Flames", &car);
    n.set_tag(tags::Nitro);
    n.transform().set_local_position({0, 0.6f, -2.7f});
    n.transform().set_local_euler_angles({0, 180, 0});
    auto& ps = particles(n, {1.0f, 0.6f, 0.2f, 0.9f}, 80);
    ps.shape = engine::ParticleShape::Cone;
    ps.start_speed = {3, 5};
    ps.start_lifetime = {0.2f, 0.35f};
    ps.start_size = {0.35f, 0.6f};
    // They ride with the car: left in the world they would trail into the camera at speed.
    ps.world_space = false;
    return n;
}

// Streaks rushing past the camera.
Node& air_streaks(Node& camera) {
    Node& n = engine::create_node("Air Streaks", &camera);
    n.set_tag(tags::AirEffect);
    // With the centre 8 ahead and a radius of 5, streaks start between 3 and 13 in front of the
    // camera, not on top of it.
    n.transform().set_local_position({0, 0, 8});
    auto& ps = particles(n, {0.85f, 0.92f, 1.0f, 0.6f}, 40);
    ps.shape = engine::ParticleShape::Sphere;
    ps.shape_radius = 5;
    ps.start_speed = {0.5f, 1};
    ps.start_lifetime = {0.3f, 0.6f};
    ps.start_size = {0.03f, 0.06f};
    ps.world_space = false;
    return n;
}

// A bar: its dark back and the filled part over it, filled from the left.
engine::Image& bar(Node& parent, const std::string& name, Vec2 center, Vec2 size, const Vec4& color,
                   float fill) {
    Node& back = kit::image(parent, name, center, size, kBarBack, sprites::pad());
    // Neither layer of a bar takes pointer hits, so a bar laid over a button or pedal does not
    // swallow its presses.
    back.get_component<engine::Image>()->raycast_target = false;
    // The fill is centred in the back and 6 smaller each way, which leaves a dark border of 3. The
    // race bar's 290 by 20 back, for example, holds a 284 by 14 fill centred at 145, 10.
    Node& front = kit::image(back, "Fill", size * 0.5f, size - Vec2(6), color);
    auto& img = *front.get_component<engine::Image>();
    img.raycast_target = false;
    img.type = engine::ImageType::Filled;
    img.set_fill_amount(fill);
    return img;
}

// Reuses the node's event component when there is one, so handlers bound from different functions
// to the same pedal share it.
engine::PointerEvents& events_of(Node& n) {
    if (auto* e = n.get_component<engine::PointerEvents>()) return *e;
    return n.add_component<engine::PointerEvents>();
}

// Collects the nodes that carry an Olvex_UIController and have exactly this name. Several can
// share a name, one for each control layout, and the result is empty when none match.
std::vector<Node*> pedals(Node& controls, std::string_view name) {
    std::vector<Node*> out;
    for (auto* p : controls.get_components_in_children<Olvex_UIController>(true))
        if (p->node().name() == name) out.push_back(&p->node());
    return out;
}

// The race bar's clips: a short swell when the start button lets go, a dip when it is held.
void race_panel_clips(Node& panel) {
    // The clips outlive this call, so their setter keeps a Ref and tests it before each write. The
    // panel must already have its UiRect here, or the clips would scale nothing.
    engine::Ref<engine::UiRect> rect = panel.get_component<engine::UiRect>();
    auto scale = [rect](float s) {
        if (rect) rect->scale = Vec2(s);
    };
    auto& anim = panel.add_component<engine::AnimationPlayer>();
    anim.play_on_switch_on = false;
    auto released = std::make_shared<engine::AnimationClip>("RacingBarAnim1");
    // Swells by 6 percent at 0.1 s and is back to normal at 0.25 s. Both clips start and end at
    // scale 1, so neither leaves the panel resized.
    released->value(scale).key(0, 1.0f).key(0.1f, 1.06f).key(0.25f, 1.0f);
    auto held = std::make_shared<engine::AnimationClip>("RacingBarAnim2");
    held->value(scale).key(0, 1.0f).key(0.1f, 0.95f).key(0.25f, 1.0f);
    anim.add_clip(released);
    anim.add_clip(held);
}

// The NOS bar's fill pulses brighter while the bar holds charge.
void nos_pulse(engine::Image& fill) {
    engine::Ref<engine::Image> ref = &fill;
    auto& anim = fill.node().add_component<engine::AnimationPlayer>();
    auto pulse = std::make_shared<engine::AnimationClip>("NOSPulse", engine::AnimationWrap::Loop);
    pulse
        ->value([ref](float k) {
            // Scales the three colour channels but holds alpha at 1, so the bar darkens without
            // turning see-through. At 0.65 the orange 1.0, 0.55, 0.15 becomes about 0.65, 0.36,
            // 0.10. The first and last keys are equal, so the loop has no jump.
            if (ref) ref->color = Vec4(Vec3(kNosOrange) * k, 1);
        })
        .key(0, 1.0f)
        .key(0.4f, 0.65f)
        .key(0.8f, 1.0f);
    anim.add_clip(pulse);
    // The bar starts empty, so the pulse starts switched off.
    anim.set_enabled(false);
}

Press_Gas_Brake& race_bars(Node& hud, const PlayerRig& rig) {
    Node& panel = engine::create_node("Race Pannel", &hud);
    panel.add_component<engine::UiRect>().place({0, 0}, {230, 150}, {380, 100});
    race_panel_clips(panel);
    auto& bars = panel.add_component<Press_Gas_Brake>();
    kit::label(panel, "Race Label", "RACE", {22, 28}, {60, 24}, 16);
    bars.Race = &bar(panel, "Race Bar", {190, 28}, {290, 20}, kRaceGreen, 0);
    kit::label(panel, "NOS Label", "NOS", {22, 72}, {60, 24}, 16);
    bars.NOS = &bar(panel, "NOS Bar", {190, 72}, {290, 20}, kNosOrange, 0);
    // Has to come after the NOS bar is made, since it dereferences bars.NOS. The animation player
    // goes on the fill's node, not on the dark back, which is why NOS_Anim points at the fill.
    nos_pulse(*bars.NOS);
    bars.NOS_Anim = &bars.NOS->node();
    Node& lock =
        kit::image(panel, "NOS Lock", {356, 72}, {26, 26}, {0.9f, 0.9f, 0.95f, 1}, sprites::pad());
    lock.get_component<engine::Image>()->raycast_target = false;
    kit::label(lock, "Mark", "X", {13, 13}, {26, 26}, 16, {0.1f, 0.1f, 0.12f, 1});
    bars.NOS_Lock = &lock;
    bars.RacePannel = &panel;
    for (Node* fx : rig.nosEffects) bars.NOS_Effect.emplace_back(fx);
    bars.Speed_Particle_Effect = rig.cameraSpeedEffect;
    bars.NOS_Script = rig.nos ? &rig.nos->node() : nullptr;
    if (rig.controls) {
        // Only the first handbrake found is stored and bound, whereas each NOS pedal gets its
        // bindings in the loop below.
        const auto hand = pedals(*rig.controls, "Handbrake");
        if (!hand.empty()) {
            bars.HandBrake = hand.front();
            // The handbrake is the start button: holding it drains the race bar.
            events_of(*hand.front()).add_binding(engine::PointerEventKind::Down, &bars, "In");
            events_of(*hand.front()).add_binding(engine::PointerEventKind::Up, &bars, "Out");
        }
        for (Node* nos : pedals(*rig.controls, "NOS")) {
            events_of(*nos).add_binding(engine::PointerEventKind::Down, &bars, "NOS_IN");
            events_of(*nos).add_binding(engine::PointerEventKind::Up, &bars, "NOS_OUT");
        }
    }
    return bars;
}

// Speed streaks before the camera while the NOS effects are allowed and the NOS lets go.
void speed_streaks(Node& fx) {
    // A node that already has a particle system is left as it is, position included.
    if (fx.get_component<engine::ParticleSystem>()) return;
    auto& ps = particles(fx, {1.0f, 0.8f, 0.5f, 0.5f}, 30);
    ps.shape = engine::ParticleShape::Sphere;
    ps.shape_radius = 4;
    ps.start_speed = {0.5f, 1};
    ps.start_lifetime = {0.3f, 0.5f};
    ps.start_size = {0.03f, 0.05f};
    ps.world_space = false;
    fx.transform().set_local_position({0, 0, 6});
}

MyBoostManager& boost_button(Node& hud, engine::Image& button, const PlayerRig& rig,
                             BoosterEffect* camera) {
    Node& n = button.node();
    // The bar under the button, full at the start.
    engine::Image& fill = bar(n, "Boost Bar", {50, 112}, {100, 14}, kBoostBlue, 1);
    auto& audio = n.add_component<engine::AudioSource>();
    audio.set_clip(engine::clip_synth::wind("Boost"));
    auto& boost = n.add_component<MyBoostManager>();
    boost.boostBtn = &button;
    boost.boostBar = &fill;
    // The gas input is looked up on the NOS object's node, so it can be null even when the rig has
    // a NOS.
    if (rig.nos) boost.myGasInput = rig.nos->get_component<MyGasInput>();
    boost.boosterEffect = camera;
    if (rig.camera) {
        auto& switcher =
            engine::create_node("Race Camera Switcher", &hud).add_component<ChangeCamera>();
        switcher.OlvexCamera = rig.camera;
        boost.changeCamera = &switcher;
    }
    // The click needs a Button beside the Image on this node. Without one the bar and the manager
    // are still built, but a click is not bound to BoostHandler.
    if (auto* click = n.get_component<engine::Button>())
        click->on_click.add_binding(&boost, "BoostHandler");
    return boost;
}

// Returns null when the rig has no camera rig, and boost_button stores that null as its effect.
// The flames can be null too, when the rig shows no car.
BoosterEffect* boost_camera(Node& hud, const PlayerRig& rig, Node* flames) {
    if (!rig.cameraRig) return nullptr;
    auto& fx = rig.cameraRig->add_component<BoosterEffect>();
    fx.boosterPart = flames;
    // Centred at 640, 400 with a size of 1280 by 800, the tint spans 0 to 1280 across and 0 to 800
    // down. Since it covers that whole area, it must not take pointer hits, or it would block the
    // controls while shown.
    Node& blur = kit::image(hud, "Boost Blur", {640, 400}, {1280, 800}, {0.8f, 0.9f, 1, 0.08f});
    blur.get_component<engine::Image>()->raycast_target = false;
    blur.set_active(false);
    fx.blurImage = &blur;
    return &fx;
}

NOS_Boost* nos_boost(Node& hud, const PlayerRig& rig) {
    if (!rig.nosScript) return nullptr;
    auto& handler = rig.nosScript->add_component<NOS_Boost>();
    handler.set_enabled(false);
    // A ring round the NOS pedals' place, lit whenever the NOS is let go.
    Node& ring = kit::image(hud, "NOS Ready", {1165, 445}, {150, 150}, kBoostBlue, sprites::ring());
    ring.get_component<engine::Image>()->raycast_target = false;
    ring.set_active(false);
    handler.Boost_Effect = &ring;
    if (rig.controls)
        for (Node* nos : pedals(*rig.controls, "NOS")) {
            // These pedals already carry the race bars' NOS_IN and NOS_OUT, because
            // build_boost_hud calls race_bars first. This adds a second pair to the same event
            // component, so one press reaches both handlers.
            events_of(*nos).add_binding(engine::PointerEventKind::Down, &handler, "In");
            events_of(*nos).add_binding(engine::PointerEventKind::Up, &handler, "Out");
        }
    return &handler;
}

// Matches names that begin with the prefix, so "NOS Pickup 3" is taken and "Big NOS Pickup 3" is
// not. The walk goes on below a match, and results are appended to `out`, parents before their
// children.
void collect_pickups(Node& n, std::vector<Node*>& out) {
    if (n.name().rfind("NOS Pickup ", 0) == 0) out.push_back(&n);
    for (int i = 0; i < n.child_count(); ++i) collect_pickups(*n.child(i), out);
}

// A burst of blue sparks where a pickup was taken.
engine::Template pickup_effect() {
    // The template object is made once, on the first call, and later calls return copies of it.
    static const engine::Template t("NOS Pickup Effect", [](Node& root) {
        Node& n = engine::create_node("Sparks", &root);
        n.transform().set_local_position({0, 1.2f, 0});
        auto& ps = particles(n, {0.4f, 0.8f, 1.0f, 1}, 0);
        ps.shape = engine::ParticleShape::Sphere;
        ps.shape_radius = 0.6f;
        ps.start_speed = {3, 6};
        ps.start_lifetime = {0.4f, 0.8f};
        ps.start_size = {0.1f, 0.2f};
        // The emission rate is 0, so this single burst of 40 is all the effect gives off. It comes
        // last so that the sparks use the shape, speed, lifetime and size set above.
        ps.emit(40);
    });
    return t;
}

}  // namespace

BoostHud build_boost_hud(Node& hud, engine::Image& boostButton, const PlayerRig& rig) {
    BoostHud out;
    Node* flames = rig.shown ? &boost_flames(*rig.shown) : nullptr;
    if (rig.camera) air_streaks(*rig.camera);
    if (rig.cameraSpeedEffect) speed_streaks(*rig.cameraSpeedEffect);
    // boost_camera is an argument here, so it has finished before boost_button starts and its
    // result can be stored in the manager.
    out.boost = &boost_button(hud, boostButton, rig, boost_camera(hud, rig, flames));
    out.bars = &race_bars(hud, rig);
    if (rig.carObject) {
        out.carSpeed = &rig.carObject->add_component<CarSpeed>();
        out.carSpeed->Varnok = rig.carObject;
        // The level's director switches it on with its NOS hand-over.
        out.carSpeed->set_enabled(false);
    }
    out.nosBoost = nos_boost(hud, rig);
    out.launch = build_nos_launch(hud, boostButton, rig);
    return out;
}

void link_boost(RaceDirector& director, const BoostHud& boost) {
    // Both speed slots of the director share one component, so switching it through either slot
    // affects the other. They are null when the rig had no car object.
    director.carSpeed = boost.carSpeed;
    director.carSpeed1 = boost.carSpeed;
    director.nosBoost = boost.nosBoost;
}

// Can be called again on the same level: a pickup that already has Get_NOS keeps its component,
// sound and effect, and nothing is added twice by this function. Its car is set on each call, so a
// later call with another car redirects every pickup found.
void wire_nos_pickups(Node& root, Olvex_CarControllerV3& car) {
    std::vector<Node*> found;
    collect_pickups(root, found);
    // One clip is made before the loop and shared by the pickups that get a new audio source.
    const auto clip = engine::clip_synth::whine("NOS Pickup", 1400);
    for (Node* pick : found) {
        auto* get = pick->get_component<Get_NOS>();
        if (!get) {
            get = &pick->add_component<Get_NOS>();
            auto& audio = pick->add_component<engine::AudioSource>();
            audio.set_clip(clip);
            audio.set_enabled(false);
            get->NosPickupEffect = pickup_effect();
        }
        get->olvex = &car;
        link_nos_marks(*pick);
    }
}

}  // namespace content
