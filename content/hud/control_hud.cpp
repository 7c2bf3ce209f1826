#include "content/hud/control_hud.h"

#include "content/hud/desktop_keys.h"
#include "content/hud/sprites.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animation_player.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/prefs/prefs.h"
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

Node& image(Node& parent, const char* name, Vec2 center, Vec2 size, const Vec4& color,
            std::shared_ptr<engine::Texture> sprite) {
    Node& n = engine::create_node(name, &parent);
    n.add_component<engine::UiRect>().place({0, 0}, center, size);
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

// A pedal: the image the finger presses, its label, then its glow.
Node& pedal(Node& parent, const char* name, const char* text, Vec2 center, Vec2 size,
            const Vec4& color, std::shared_ptr<engine::Texture> sprite = nullptr) {
    Node& n = image(parent, name, center, size, color, sprite ? sprite : sprites::pad());
    n.add_component<Olvex_UIController>();
    label(n, text, 22);
    glow(n);
    return n;
}

// The gas pedal's pressed look: two clips that squeeze and release it.
void gas_animation(Node& gas) {
    auto& anim = gas.add_component<engine::AnimationPlayer>();
    auto pressed = std::make_shared<engine::AnimationClip>("GasAnim2");
    pressed->scale().key(0, {1, 1, 1}).key(0.1f, {0.92f, 0.92f, 1});
    auto released = std::make_shared<engine::AnimationClip>("GasAnim");
    released->scale().key(0, {0.92f, 0.92f, 1}).key(0.1f, {1, 1, 1});
    anim.add_clip(pressed);
    anim.add_clip(released);
    auto& events = gas.add_component<engine::PointerEvents>();
    auto& handler = gas.add_component<GasAnim>();
    events.add_binding(engine::PointerEventKind::Down, &handler, "In");
    events.add_binding(engine::PointerEventKind::Up, &handler, "Out");
}

void brake_handler(Node& brake, Olvex_CarControllerV3* car) {
    auto& press = brake.add_component<BrakePress>();
    press.playercar = car;
    auto& events = brake.add_component<engine::PointerEvents>();
    events.add_binding(engine::PointerEventKind::Down, &press, "In");
    events.add_binding(engine::PointerEventKind::Up, &press, "Out");
}

void nos_handler(Node& nos, Node* manual_indicator) {
    auto& gas = nos.add_component<MyGasInput>();
    gas.ManualIndicator = manual_indicator;
    auto& events = nos.add_component<engine::PointerEvents>();
    events.add_binding(engine::PointerEventKind::Down, &gas, "OnInput");
    events.add_binding(engine::PointerEventKind::Up, &gas, "OnOutput");
}

Node& button(Node& parent, const char* name, const char* text, Vec2 center, Vec2 size,
             engine::Component& target, const char* method) {
    Node& n = image(parent, name, center, size, kButton, sprites::pad());
    n.add_component<engine::Button>().on_click.add_binding(&target, method);
    label(n, text, 18);
    return n;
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
    canvas.add_component<engine::Canvas>();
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
    Node& to_auto = button(top, "Auto Gas", "AUTO GAS", {1195, 130}, {150, 52}, control,
                           "AutoControl");
    Node& to_manual = button(top, "Manual Gas", "MANUAL GAS", {1195, 130}, {150, 52}, control,
                             "Manual");
    control.convertautobtn = &to_auto;
    control.convertmanualbtn = &to_manual;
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
    Node& s_nos = pedal(wheel_auto, "NOS", "NOS", {1165, 600}, kNosSize, kNos, sprites::disc());
    Node& s_gas = pedal(wheel_manual, "Gas", "GAS", kGasAt, kGasSize, kGas);
    Node& s_mbrake = pedal(wheel_manual, "Brake", "BRAKE", kBrakeAt, kBrakeSize, kBrake);
    Node& s_mnos = pedal(wheel_manual, "NOS", "NOS", kNosAt, kNosSize, kNos, sprites::disc());
    control.sAutoBreak = &s_brake;
    control.sManualBreak = &s_mbrake;
    control.sNOSbtnAuto = &s_nos;
    control.sNOSbtnManual = &s_mnos;
    buttons.sGasButton = ui(s_gas);

    // Tilt scheme: the brake moves to the left thumb.
    Node& tilt_panel = layer(controls, "Tilt Panel");
    Node& tilt_auto = layer(tilt_panel, "Auto");
    Node& tilt_manual = layer(tilt_panel, "Manual");
    Node& t_brake = pedal(tilt_auto, "Brake", "BRAKE", {130, 680}, {170, 170}, kBrake);
    Node& t_nos = pedal(tilt_auto, "NOS", "NOS", {1150, 660}, {150, 150}, kNos, sprites::disc());
    Node& t_gas = pedal(tilt_manual, "Gas", "GAS", kGasAt, kGasSize, kGas);
    Node& t_mbrake = pedal(tilt_manual, "Brake", "BRAKE", {130, 680}, {170, 170}, kBrake);
    Node& t_mnos = pedal(tilt_manual, "NOS", "NOS", kNosAt, kNosSize, kNos, sprites::disc());
    control.tAutoBreak = &t_brake;
    control.tManualBreak = &t_mbrake;
    control.tNOSbtnAuto = &t_nos;
    control.nosrightfull = &t_nos;
    control.tNOSbtnManual = &t_mnos;
    buttons.tGasButton = ui(t_gas);

    // Buttons scheme: left and right under the left thumb.
    Node& btn_panel = layer(controls, "Buttons Panel");
    Node& btn_auto = layer(btn_panel, "Auto");
    Node& btn_manual = layer(btn_panel, "Manual");
    Node& a_left = pedal(btn_auto, "Left", "", {110, 670}, {160, 160}, kSteer, sprites::arrow());
    Node& a_right = pedal(btn_auto, "Right", "", {300, 670}, {160, 160}, kSteer, sprites::arrow());
    Node& a_brake_l = pedal(btn_auto, "Brake", "BRAKE", kBrakeAt, kBrakeSize, kBrake);
    Node& a_brake_r = pedal(btn_auto, "Brake Right", "BRAKE", {1165, 690}, kBrakeSize, kBrake);
    Node& a_nos = pedal(btn_auto, "NOS", "NOS", {1165, 540}, kNosSize, kNos, sprites::disc());
    Node& m_left = pedal(btn_manual, "Left", "", {110, 670}, {160, 160}, kSteer, sprites::arrow());
    Node& m_right = pedal(btn_manual, "Right", "", {300, 670}, {160, 160}, kSteer, sprites::arrow());
    Node& a_gas = pedal(btn_manual, "Gas", "GAS", kGasAt, kGasSize, kGas);
    Node& a_mbrake = pedal(btn_manual, "Brake", "BRAKE", kBrakeAt, kBrakeSize, kBrake);
    Node& a_mnos = pedal(btn_manual, "NOS", "NOS", kNosAt, kNosSize, kNos, sprites::disc());
    for (Node* left : {&a_left, &m_left})
        left->get_component<engine::UiRect>()->rotation = 180;  // the arrow points left
    buttons.leftAutoButton = ui(a_left);
    buttons.rightAutoButton = ui(a_right);
    buttons.leftManualButton = ui(m_left);
    buttons.rightManualButton = ui(m_right);
    buttons.aGasButton = ui(a_gas);
    control.aAutoBreakLeft = &a_brake_l;
    control.aAutoBreakRight = &a_brake_r;
    control.aNOSbtnAuo = &a_nos;
    control.aNOSbtnManual = &a_mnos;
    control.aManualBreak = &a_mbrake;

    control.ControlGUI = {&wheel_panel, &tilt_panel, &btn_panel};
    // The manual objects of each scheme: a tag over the panel saying which mode is on.
    Node& modes = layer(canvas, "Manual Marks");
    auto mark = [&](const char* name) -> Node& {
        Node& n = image(modes, name, {640, 36}, {220, 40}, kButton, sprites::pad());
        n.get_component<engine::Image>()->raycast_target = false;
        label(n, "MANUAL GAS", 18, Vec4(1, 0.8f, 0.3f, 1));
        n.set_active(false);
        return n;
    };
    control.Manual_SteeringBtn = &mark("Manual Steering");
    control.Manual_TitlBtn = &mark("Manual Tilt");
    control.Manual_ButtonsBtn = &mark("Manual Buttons");
    // Named by the scheme switcher, which hides them with the wheel's automatic layout.
    control.ManualBreak = &layer(modes, "Manual Brake");
    control.ManualRightBreak = &layer(modes, "Manual Right Brake");

    for (Node* gas : {&s_gas, &t_gas, &a_gas}) gas_animation(*gas);
    for (Node* brake : {&s_brake, &s_mbrake, &t_brake, &t_mbrake, &a_brake_l, &a_brake_r, &a_mbrake})
        brake_handler(*brake, speed_car);
    for (Node* nos : {&s_nos, &s_mnos, &t_nos, &t_mnos, &a_nos, &a_mnos}) nos_handler(*nos, &to_auto);

    controls.add_component<DesktopKeys>();
    return {&canvas, &controls};
}

}  // namespace content
