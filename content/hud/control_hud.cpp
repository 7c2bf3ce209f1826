#include "content/hud/control_hud.h"

#include <cmath>

#include "content/hud/desktop_keys.h"
#include "content/hud/sprites.h"
#include "engine/prefs/prefs.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animation_player.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/common/SavedKeys.h"
#include "game/common/Tags.h"
#include "game/player_car/Control.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_MobileButtons.h"
#include "game/player_car/Olvex_UIController.h"
#include "game/player_car/Olvex_UISteeringWheelController.h"
#include "game/player_car/PedalHandlers.h"

namespace content {

using engine::Node;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

const Vec4 kGas{0.25f, 0.8f, 0.35f, 0.85f};
const Vec4 kBrake{0.9f, 0.25f, 0.2f, 0.85f};
const Vec4 kNos{0.2f, 0.6f, 1.0f, 0.85f};
const Vec4 kHandbrake{0.95f, 0.65f, 0.15f, 0.85f};
const Vec4 kSteer{0.9f, 0.9f, 0.92f, 0.75f};
const Vec4 kButton{0.1f, 0.12f, 0.16f, 0.75f};

// A container that lays children out over the whole screen and takes no touches itself.
Node& layer(Node& parent, const char* name) {
    Node& n = engine::create_node(name, &parent);
    n.add_component<engine::UiRect>().stretch();
    return n;
}

Node& label(Node& parent, const char* text, int size, const Vec4& color = Vec4(1)) {
    Node& n = engine::create_node("Label", &parent);
    n.add_component<engine::UiRect>().stretch();
    auto& t = n.add_component<engine::Text>();
    t.text = text;
    t.font_size = size;
    t.color = color;
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.raycast_target = false;
    return n;
}

constexpr Vec2 kReference{1280, 800};

// Which edge a control keeps to along one axis: the nearer one, or the centre for a control
// centred on the screen, so the controls stay in their corners and apart from each other on
// any screen shape.
float edge_of(float at, float span) {
    const float t = at / span;
    return std::abs(t - 0.5f) < 0.05f ? 0.5f : t < 0.5f ? 0.0f : 1.0f;
}

// A control laid out at `center` of the reference screen, anchored to its nearest corner.
Node& image(Node& parent, const char* name, Vec2 center, Vec2 size, const Vec4& color,
            std::shared_ptr<engine::Texture> sprite) {
    Node& n = engine::create_node(name, &parent);
    const Vec2 anchor{edge_of(center.x, kReference.x), edge_of(center.y, kReference.y)};
    n.add_component<engine::UiRect>().place(anchor, center - anchor * kReference, size);
    auto& img = n.add_component<engine::Image>();
    img.color = color;
    img.sprite = std::move(sprite);
    return n;
}

// The glow the tutorial shows around a control: always its node's last child, off at first.
void glow(Node& control) {
    Node& g = engine::create_node("Glow", &control);
    g.add_component<engine::UiRect>().stretch(-12);
    auto& img = g.add_component<engine::Image>();
    img.sprite = sprites::ring();
    img.color = Vec4(1, 0.9f, 0.3f, 0.9f);
    img.raycast_target = false;
    g.set_active(false);
}

// The pedal's pointer events, made once and shared by its press handlers.
engine::PointerEvents& events_of(Node& n) {
    if (auto* e = n.get_component<engine::PointerEvents>()) return *e;
    return n.add_component<engine::PointerEvents>();
}

// The pressed look of a pedal: "GasAnim2" squeezes and darkens it, "GasAnim" lets it go. The
// clips run on unscaled time so the look follows the finger in slow motion too.
void press_look(Node& pedal) {
    engine::Ref<engine::UiRect> rect = pedal.get_component<engine::UiRect>();
    engine::Ref<engine::Image> img = pedal.get_component<engine::Image>();
    const Vec4 base = img->color;
    auto pose = [rect, img, base](float t) {
        if (rect) rect->scale = Vec2(1 - 0.1f * t);
        if (img) img->color = Vec4(Vec3(base) * (1 - 0.35f * t), base.w);
    };
    auto& anim = pedal.add_component<engine::AnimationPlayer>();
    anim.play_on_switch_on = false;
    anim.unscaled_time = true;
    auto pressed = std::make_shared<engine::AnimationClip>("GasAnim2");
    pressed->value(pose).key(0, 0.0f).key(0.08f, 1.0f);
    auto released = std::make_shared<engine::AnimationClip>("GasAnim");
    released->value(pose).key(0, 1.0f).key(0.12f, 0.0f);
    anim.add_clip(pressed);
    anim.add_clip(released);
    auto& handler = pedal.add_component<GasAnim>();
    events_of(pedal).add_binding(engine::PointerEventKind::Down, &handler, "In");
    events_of(pedal).add_binding(engine::PointerEventKind::Up, &handler, "Out");
}

// A pedal: the image the finger presses, its label, then its glow.
Node& pedal(Node& parent, const char* name, const char* text, Vec2 center, Vec2 size,
            const Vec4& color, std::shared_ptr<engine::Texture> sprite = nullptr) {
    Node& n = image(parent, name, center, size, color, sprite ? sprite : sprites::pad());
    n.add_component<Olvex_UIController>();
    label(n, text, 22);
    if (color == kBrake) {
        // The rim the brake's press handler lights, under the glow, which stays the last
        // child for the tutorial.
        Node& rim = engine::create_node("Pressed", &n);
        rim.add_component<engine::UiRect>().stretch(-6);
        auto& img = rim.add_component<engine::Image>();
        img.sprite = sprites::ring();
        img.color = Vec4(1, 0.5f, 0.4f, 1);
        img.raycast_target = false;
        rim.set_active(false);
    }
    glow(n);
    press_look(n);
    return n;
}

// The brake's own press handler also lights the pedal's rim while it is held.
void brake_handler(Node& brake, Olvex_CarControllerV3* car) {
    auto& press = brake.add_component<BrakePress>();
    press.playercar = car;
    press.Handbrake = brake.find_child("Pressed");
    events_of(brake).add_binding(engine::PointerEventKind::Down, &press, "In");
    events_of(brake).add_binding(engine::PointerEventKind::Up, &press, "Out");
}

void nos_handler(Node& nos, Node* manual_indicator) {
    auto& gas = nos.add_component<MyGasInput>();
    gas.ManualIndicator = manual_indicator;
    events_of(nos).add_binding(engine::PointerEventKind::Down, &gas, "OnInput");
    events_of(nos).add_binding(engine::PointerEventKind::Up, &gas, "OnOutput");
}

Node& button(Node& parent, const char* name, const char* text, Vec2 center, Vec2 size,
             engine::Component& target, const char* method) {
    Node& n = image(parent, name, center, size, kButton, sprites::pad());
    n.add_component<engine::Button>().on_click.add_binding(&target, method);
    label(n, text, 18);
    return n;
}

// Clicking `from` hides it and shows `to`.
void swap_on_click(Node& from, Node& to) {
    engine::Ref<engine::Button> self = from.get_component<engine::Button>();
    engine::Ref<engine::Button> other = to.get_component<engine::Button>();
    self->on_click.add_listener([self, other] {
        if (!self || !other) return;
        self->node().set_active(false);
        other->node().set_active(true);
    });
}

engine::Ref<Olvex_UIController> ui(Node& n) { return n.get_component<Olvex_UIController>(); }

// Right-hand pedal positions, for thumbs on a landscape screen.
constexpr Vec2 kGasAt{1165, 640}, kGasSize{130, 210};
constexpr Vec2 kBrakeAt{1010, 690}, kBrakeSize{140, 140};
constexpr Vec2 kNosAt{1165, 445}, kNosSize{120, 120};

}  // namespace

ControlHud build_control_hud(Olvex_CarControllerV3& car, bool racePlayerCar) {
    Olvex_CarControllerV3* speed_car = racePlayerCar ? &car : nullptr;
    Node& canvas = engine::create_node("UICanvas");
    canvas.set_tag("UICanvas");
    // The whole layout fits on any screen shape; the controls keep to their corners.
    canvas.add_component<engine::Canvas>().expand = true;
    canvas.add_component<engine::UiRect>().stretch();

    Node& controls = layer(canvas, "Controls");
    auto& buttons = controls.add_component<Olvex_MobileButtons>();
    auto& control = controls.add_component<Control>();
    control.setbtn = &buttons;
    buttons._mycontrol = &control;
    buttons._myplayercar = &car;

    // The gas-mode buttons: the one shown switches to the other mode. "To auto" is on screen
    // exactly while a manual layout is, so the boost handlers read it as the manual indicator.
    Node& top = layer(canvas, "Top Buttons");
    Node& to_auto =
        button(top, "Auto Gas", "AUTO GAS", {1195, 130}, {150, 52}, control, "AutoControl");
    Node& to_manual =
        button(top, "Manual Gas", "MANUAL GAS", {1195, 130}, {150, 52}, control, "Manual");
    control.convertautobtn = &to_auto;
    control.convertmanualbtn = &to_manual;
    // A click hands the place over to the other button, so the way back is always on screen.
    swap_on_click(to_auto, to_manual);
    swap_on_click(to_manual, to_auto);
    Node& scheme = button(top, "Scheme", "", {1195, 62}, {150, 60}, control, "controllerBtnScript");
    control.controlBtn = &scheme;
    // The indicator of the saved scheme starts shown (a manual layout never re-shows them).
    const char* names[3] = {"WHEEL", "TILT", "BUTTONS"};
    const int saved = engine::Prefs::get_int(keys::Control1, 0) == 1   ? 0
                      : engine::Prefs::get_int(keys::Control3, 0) == 1 ? 2
                                                                       : 1;
    for (int i = 0; i < 3; ++i) {
        Node& indicator = label(scheme, names[i], 20, Vec4(1, 0.85f, 0.3f, 1));
        indicator.set_active(i == saved);
        control.CB.emplace_back(&indicator);
    }
    button(top, "Camera", "CAMERA", {1195, 198}, {150, 52}, buttons, "ChangeCamera");
    button(top, "Respawn", "RESPAWN", {1195, 258}, {150, 52}, buttons, "CanAgainRespawn");

    // One handbrake for every scheme, between the thumbs.
    Node& hand = pedal(controls, "Handbrake", "HAND", {860, 720}, {120, 100}, kHandbrake);
    buttons.handbrakeButton = ui(hand);

    // Steering wheel scheme.
    Node& wheel_panel = layer(controls, "Steering Wheel Panel");
    Node& wheel_auto = layer(wheel_panel, "Auto");
    Node& wheel_manual = layer(wheel_panel, "Manual");
    Node& wheel = image(controls, "Steering Wheel", {210, 590}, {300, 300}, kSteer,
                        sprites::steering_wheel());
    wheel.add_component<engine::CanvasGroup>();
    buttons.steeringWheel = &wheel.add_component<Olvex_UISteeringWheelController>();
    Node& s_brake = pedal(wheel_auto, "Brake", "BRAKE", kBrakeAt, kBrakeSize, kBrake);
    Node& s_nos = pedal(wheel_auto, "NOS", "NOS", kNosAt, kNosSize, kNos, sprites::disc());
    Node& s_mbrake = pedal(wheel_manual, "Brake", "BRAKE", kBrakeAt, kBrakeSize, kBrake);
    Node& s_mnos = pedal(wheel_manual, "NOS", "NOS", kNosAt, kNosSize, kNos, sprites::disc());
    control.sAutoBreak = &s_brake;
    control.sManualBreak = &s_mbrake;
    control.sNOSbtnAuto = &s_nos;
    control.sNOSbtnManual = &s_mnos;

    // Tilt scheme: the brake moves to the left thumb.
    Node& tilt_panel = layer(controls, "Tilt Panel");
    Node& tilt_auto = layer(tilt_panel, "Auto");
    Node& tilt_manual = layer(tilt_panel, "Manual");
    Node& t_brake = pedal(tilt_auto, "Brake", "BRAKE", {130, 680}, {170, 170}, kBrake);
    Node& t_nos = pedal(tilt_auto, "NOS", "NOS", kNosAt, {150, 150}, kNos, sprites::disc());
    Node& t_mbrake = pedal(tilt_manual, "Brake", "BRAKE", {130, 680}, {170, 170}, kBrake);
    Node& t_mnos = pedal(tilt_manual, "NOS", "NOS", kNosAt, kNosSize, kNos, sprites::disc());
    control.tAutoBreak = &t_brake;
    control.tManualBreak = &t_mbrake;
    control.tNOSbtnAuto = &t_nos;
    control.nosrightfull = &t_nos;
    control.tNOSbtnManual = &t_mnos;

    // Buttons scheme: left and right under the left thumb.
    Node& btn_panel = layer(controls, "Buttons Panel");
    Node& btn_auto = layer(btn_panel, "Auto");
    Node& btn_manual = layer(btn_panel, "Manual");
    Node& a_left = pedal(btn_auto, "Left", "", {110, 670}, {160, 160}, kSteer, sprites::arrow());
    Node& a_right = pedal(btn_auto, "Right", "", {300, 670}, {160, 160}, kSteer, sprites::arrow());
    Node& a_brake_l = pedal(btn_auto, "Brake", "BRAKE", kBrakeAt, kBrakeSize, kBrake);
    Node& a_brake_r = pedal(btn_auto, "Brake Right", "BRAKE", {1010, 535}, kBrakeSize, kBrake);
    Node& a_nos = pedal(btn_auto, "NOS", "NOS", kNosAt, kNosSize, kNos, sprites::disc());
    Node& m_left = pedal(btn_manual, "Left", "", {110, 670}, {160, 160}, kSteer, sprites::arrow());
    Node& m_right =
        pedal(btn_manual, "Right", "", {300, 670}, {160, 160}, kSteer, sprites::arrow());
    Node& a_mbrake = pedal(btn_manual, "Brake", "BRAKE", kBrakeAt, kBrakeSize, kBrake);
    Node& a_mnos = pedal(btn_manual, "NOS", "NOS", kNosAt, kNosSize, kNos, sprites::disc());
    for (Node* left : {&a_left, &m_left})
        left->get_component<engine::UiRect>()->rotation = 180;  // the arrow points left
    buttons.leftAutoButton = ui(a_left);
    buttons.rightAutoButton = ui(a_right);
    buttons.leftManualButton = ui(m_left);
    buttons.rightManualButton = ui(m_right);
    control.aAutoBreakLeft = &a_brake_l;
    control.aAutoBreakRight = &a_brake_r;
    control.aNOSbtnAuo = &a_nos;
    control.aNOSbtnManual = &a_mnos;
    control.aManualBreak = &a_mbrake;

    control.ControlGUI = {&wheel_panel, &tilt_panel, &btn_panel};
    // The manual objects of each scheme carry its gas pedal, with a tag saying which mode is
    // on: the scheme switcher shows the one of the saved scheme while manual gas is on, so the
    // pedal comes and goes with the mode at once, however the mode is switched.
    Node& modes = layer(canvas, "Manual Marks");
    auto manual = [&](const char* name) -> Node& {
        Node& n = layer(modes, name);
        Node& tag = image(n, "Tag", {640, 36}, {220, 40}, kButton, sprites::pad());
        tag.get_component<engine::Image>()->raycast_target = false;
        label(tag, "MANUAL GAS", 18, Vec4(1, 0.8f, 0.3f, 1));
        n.set_active(false);
        return n;
    };
    Node& s_manual = manual("Manual Steering");
    Node& t_manual = manual("Manual Tilt");
    Node& a_manual = manual("Manual Buttons");
    control.Manual_SteeringBtn = &s_manual;
    control.Manual_TitlBtn = &t_manual;
    control.Manual_ButtonsBtn = &a_manual;
    buttons.sGasButton = ui(pedal(s_manual, "Gas", "GAS", kGasAt, kGasSize, kGas));
    buttons.tGasButton = ui(pedal(t_manual, "Gas", "GAS", kGasAt, kGasSize, kGas));
    buttons.aGasButton = ui(pedal(a_manual, "Gas", "GAS", kGasAt, kGasSize, kGas));
    // Named by the scheme switcher, which hides them with the wheel's automatic layout.
    control.ManualBreak = &layer(modes, "Manual Brake");
    control.ManualRightBreak = &layer(modes, "Manual Right Brake");

    for (Node* brake :
         {&s_brake, &s_mbrake, &t_brake, &t_mbrake, &a_brake_l, &a_brake_r, &a_mbrake})
        brake_handler(*brake, speed_car);
    for (Node* nos : {&s_nos, &s_mnos, &t_nos, &t_mnos, &a_nos, &a_mnos})
        nos_handler(*nos, &to_auto);

    controls.add_component<DesktopKeys>();
    return {&canvas, &controls};
}

}  // namespace content
