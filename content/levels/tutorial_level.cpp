#include "content/levels/tutorial_level.h"

#include <string>
#include <vector>

#include "content/hud/race_hud.h"
#include "content/hud/sprites.h"
#include "content/hud/ui_kit.h"
#include "content/levels/level_start.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/front_end/InstructionDialog.h"
#include "game/front_end/MoveRoad.h"
#include "game/front_end/SteerTutorial.h"
#include "game/front_end/Tutorial.h"
#include "game/front_end/TutorialCode.h"
#include "game/front_end/TutorialScript.h"
#include "game/player_car/Control.h"
#include "game/player_car/Olvex_UIController.h"
#include "game/race/VarnokPosition.h"

namespace content {

using engine::Node;
using engine::Vec2;
using engine::Vec4;
namespace kit = ui_kit;

namespace {

const Vec4 kShade{0, 0, 0, 0.6f};
const Vec4 kPanel{0.08f, 0.09f, 0.12f, 0.94f};
const Vec4 kGold{1, 0.8f, 0.3f, 1};
const Vec4 kGlow{1, 0.9f, 0.3f, 0.9f};

// A stretch of road seen from above: asphalt with a dashed centre line, repeating along v.
std::shared_ptr<engine::Texture> road_texture() {
    auto t = std::make_shared<engine::Texture>(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool edge = x < 2 || x > 29;
            const bool dash = x >= 15 && x <= 16 && y < 16;
            t->set_pixel(x, y,
                         edge || dash ? Vec4(0.95f, 0.95f, 0.9f, 1) : Vec4(0.25f, 0.25f, 0.28f, 1));
        }
    t->filter = engine::Texture::Filter::Nearest;
    return t;
}

// Shows a linked node: bound to the buttons that bring something back on screen.
class ShowNode : public engine::Component {
public:
    engine::Ref<Node> target;
    void Show() {
        if (Node* n = target.get()) n->set_active(true);
    }
    ENGINE_METHODS(ShowNode, Show)
};

void bind(Node& button, engine::Component& target, const char* method) {
    button.get_component<engine::Button>()->on_click.add_binding(&target, method);
}

// The glow of a step: its control's last child.
void glow(Node& control) {
    Node& g = engine::create_node("Glow", &control);
    g.add_component<engine::UiRect>().stretch(-12);
    auto& img = g.add_component<engine::Image>();
    img.sprite = sprites::ring();
    img.color = kGlow;
    img.raycast_target = false;
    g.set_active(false);
}

// The pause panel's texts the start chain fills in.
engine::Text* pause_text(const char* name) {
    engine::Text* found = nullptr;
    engine::Engine::current().world().for_each_node(true, [&](Node& n) {
        if (!found && n.name() == name && n.parent() && n.parent()->name() == "Pause Panel")
            found = n.get_component<engine::Text>();
    });
    return found;
}

void start_chain(Node& root, Node& canvas, const PlayerRig& rig) {
    auto& t = root.add_component<Tutorial>();
    t.Varnok = rig.shown;
    t.Car = rig.shown;
    t.CameraSpeedEffect = rig.cameraSpeedEffect;
    t.Level_Description_Pause = pause_text("Level Description");
    t.Level_Description_Pause_no = pause_text("Level Title");
    t.Data_Title = "TUTORIAL";
    t.Data = "Learn the controls.";
    for (Node* fx : rig.nosEffects) t.NOS_Effect.emplace_back(fx);
    t.Gas = rig.gas;
    t.NOS = rig.nos;
    t.NOS_Script = rig.nosScript;
    t.OlvexCamera = rig.cameraRig;
    t.OlvexCamera_Camera = rig.camera;
    t.OlvexCamera_Position = rig.pivot;
    t.Control = rig.controls;
    Node& ready = kit::label(canvas, "Start321", "GET READY", {640, 300}, {600, 80}, 56, kGold);
    ready.set_active(false);
    t.Start321 = &ready;
}

// The "next" button of a step, under `parent`, for `director`'s scheme being taught.
Node& next_button(Node& parent, Vec2 at, TutorialScript& director) {
    Node& next =
        kit::button(parent, "Tutorial Next", "NEXT", at, {200, 64}, director, "removeMassage");
    next.get_component<engine::Button>()->on_click.bindings().clear();
    auto& steer = next.add_component<SteerTutorial>();
    steer.tScript = &director;
    bind(next, steer, "showNext");
    return next;
}

// A step whose control is not a pedal: its picture, what to do, the "next" button and the glow.
Node& picture_step(Node& parent, const std::string& name, const std::string& hint, Vec2 at,
                   std::shared_ptr<engine::Texture> sprite, TutorialScript& director) {
    Node& step = kit::image(parent, name, at, {300, 300}, Vec4(0.95f, 0.95f, 1, 0.8f), sprite);
    step.get_component<engine::Image>()->raycast_target = false;
    kit::label(step, "Hint", hint, {150, -40}, {520, 50}, 28, kGold);
    next_button(step, {150, 350}, director);
    glow(step);
    step.set_active(false);
    return step;
}

Node* control(const PlayerRig& rig, const char* path) {
    return rig.controls ? rig.controls->find_child(path) : nullptr;
}

void step_lists(TutorialScript& director, Node& canvas, const PlayerRig& rig) {
    auto add = [&](std::vector<engine::Ref<Node>>& list, const char* path) {
        if (Node* n = control(rig, path)) list.emplace_back(n);
    };
    add(director.btnGUIControl, "Controls/Buttons Panel/Auto/Left");
    add(director.btnGUIControl, "Controls/Buttons Panel/Auto/Right");
    add(director.btnGUIControl, "Controls/Buttons Panel/Auto/Brake");
    add(director.btnGUIControl, "Controls/Buttons Panel/Auto/NOS");
    add(director.btnGUIControl, "Controls/Handbrake");

    director.steeringControl.emplace_back(&picture_step(canvas, "Wheel Step",
                                                        "Turn the wheel to steer", {210, 560},
                                                        sprites::steering_wheel(), director));
    add(director.steeringControl, "Controls/Steering Wheel Panel/Auto/Brake");
    add(director.steeringControl, "Controls/Steering Wheel Panel/Auto/NOS");
    add(director.steeringControl, "Controls/Handbrake");

    director.tiltControl.emplace_back(&picture_step(canvas, "Tilt Step", "Tilt the phone to steer",
                                                    {210, 560}, sprites::arrow(), director));
    add(director.tiltControl, "Controls/Tilt Panel/Auto/Brake");
    add(director.tiltControl, "Controls/Tilt Panel/Auto/NOS");
    add(director.tiltControl, "Controls/Handbrake");

    // A held brake cuts itself off below 35 km/h with automatic gas, and its release is then
    // never heard: its step also has a "next" button, on its glow, so it shows with the step.
    for (auto* list : {&director.btnGUIControl, &director.steeringControl, &director.tiltControl})
        for (auto& c : *list)
            if (c && c->name() == "Brake" && c->child_count() > 0)
                next_button(*c->child(c->child_count() - 1), {70, -70}, director);

    // Every pedal of the panels reports its release to the director while the tutorial runs.
    if (rig.controls)
        for (auto* pedal : rig.controls->get_components_in_children<Olvex_UIController>(true))
            pedal->tScript = &director;
}

// The carousel's pages, one per scheme: a tab shows its own page and puts the end card away.
class CarouselTabs : public engine::Component {
public:
    std::vector<engine::Ref<Node>> pages;
    engine::Ref<Node> endCard;
    void Show(int page) {
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (pages[i]) pages[i]->set_active(static_cast<int>(i) == page);
        if (Node* n = endCard.get()) n->set_active(false);
    }
    ENGINE_METHODS(CarouselTabs, Show)
};

// The instruction carousel: a few pictures per scheme, then the end card. While it is open
// the scheme choices wait under it.
void carousel(Node& dialog, Node& how_to, Node& choices) {
    Node& panel = kit::backdrop(dialog, "Instructions", kPanel);
    Node& n = kit::layer(panel, "Carousel");
    auto& code = n.add_component<TutorialCode>();
    auto& tabs = n.add_component<CarouselTabs>();
    auto pictures = [&](const char* scheme, std::initializer_list<const char*> texts) {
        Node& page = kit::layer(n, std::string(scheme) + " Page");
        tabs.pages.emplace_back(&page);
        std::vector<engine::Ref<Node>> list;
        int i = 0;
        for (const char* text : texts) {
            Node& p = kit::label(page, std::string(scheme) + " Picture " + std::to_string(++i),
                                 text, {640, 380}, {900, 200}, 34);
            p.set_active(false);
            list.emplace_back(&p);
        }
        return list;
    };
    code.steerControls = pictures("Wheel", {"Put a finger on the wheel and turn it.",
                                            "Brake with the red pedal, boost with NOS."});
    code.tiltControls = pictures("Tilt", {"Tilt the phone left and right to steer.",
                                          "Brake with the red pedal, boost with NOS."});
    code.buttonControls = pictures("Buttons", {"Steer with the arrows on the left.",
                                               "Brake with the red pedal, boost with NOS."});
    Node& end = kit::label(n, "End Card", "That's all! Close this and pick your controls.",
                           {640, 380}, {900, 200}, 34, kGold);
    end.set_active(false);
    code.endDialog = &end;
    tabs.endCard = &end;
    const char* methods[3] = {"steerContro", "tiltContro", "buttonContro"};
    const char* names[3] = {"WHEEL", "TILT", "BUTTONS"};
    for (int i = 0; i < 3; ++i) {
        Node& tab = kit::button(n, std::string(names[i]) + " Tab", names[i],
                                {480.0f + 160 * i, 560}, {150, 54}, tabs, "Show");
        tab.get_component<engine::Button>()->on_click.bindings().front().arg = i;
        bind(tab, code, methods[i]);
    }
    Node& cross =
        kit::button(n, "Close Instructions", "X", {1010, 180}, {64, 64}, code, "crossBtn");
    for (Node* back_on : {&how_to, &choices}) {
        auto& back = cross.add_component<ShowNode>();
        back.target = back_on;
        bind(cross, back, "Show");
    }
    panel.set_active(false);

    auto& opener = how_to.add_component<InstructionDialog>();
    opener.tutorialdialog = &panel;
    opener.steerControls = code.steerControls;
    opener.tiltControls = code.tiltControls;
    opener.buttonControls = code.buttonControls;
    bind(how_to, opener, "resetAnimation");
    bind(how_to, opener, "startTutorial");
    bind(how_to, tabs, "Show");
    how_to.get_component<engine::Button>()->on_click.bindings().back().arg = 0;
    bind(how_to, code, "steerContro");
    if (auto* hide = choices.get_component<ClosePanel>()) bind(how_to, *hide, "Close");
}

// The scheme choice: one button per scheme sets the scheme on the controls, closes the dialog
// and starts that scheme's steps.
void choice_dialog(TutorialScript& director, Node& canvas, const PlayerRig& rig) {
    Node& dialog = kit::backdrop(canvas, "Control Dialog", kShade);
    auto& close_dialog = dialog.add_component<ClosePanel>();
    kit::image(dialog, "Frame", {640, 400}, {900, 560}, kPanel);
    kit::label(dialog, "Title", "CHOOSE YOUR CONTROLS", {640, 170}, {800, 60}, 44, kGold);
    Node& road =
        kit::image(dialog, "Road Picture", {640, 300}, {140, 150}, Vec4(1), road_texture());
    auto& move = road.add_component<MoveRoad>();
    move.roadMat = road.get_component<engine::Image>();
    Node& how_to = kit::button(dialog, "How To Play", "HOW TO PLAY", {640, 610}, {260, 60},
                               close_dialog, "Close");
    how_to.get_component<engine::Button>()->on_click.bindings().clear();
    dialog.set_active(false);
    director.controlDialog = &dialog;

    Node& group = kit::layer(canvas, "Control Buttons");
    auto& close_group = group.add_component<ClosePanel>();
    Control* scheme =
        rig.controls ? rig.controls->get_component_in_children<Control>(true) : nullptr;
    struct Choice {
        const char* name;
        const char* text;
        float x;
        const char* writer;
        const char* step;
    };
    const Choice choices[] = {
        {"Choose Wheel", "STEERING WHEEL", 400, "SetSteeringAuto", "steeringControlTutorial"},
        {"Choose Tilt", "TILT", 640, "SetTiltAuto", "tiltControlTutorial"},
        {"Choose Buttons", "BUTTONS", 880, "SetAcceleorometerAuto", "buttonControlTutroial"},
    };
    for (const Choice& c : choices) {
        Node& b = kit::button(group, c.name, c.text, {c.x, 460}, {220, 90}, close_group, "Close");
        if (scheme) {
            bind(b, *scheme, c.writer);
            bind(b, *scheme, "resetAutoControl");
            bind(b, *scheme, "setLinks");
        }
        bind(b, close_dialog, "Close");
        bind(b, director, c.step);
    }
    group.set_active(false);
    director.controlBtn = &group;
    carousel(dialog, how_to, group);
}

}  // namespace

// A car set back on the course before the tutorial is done is turned 40 degrees on its car
// object; the car object stands 40 degrees the other way, so the car faces along the straight
// from the start and after every set-back.
constexpr float kSetBackYaw = 40;

void face_along_the_road(Node& root, const PlayerRig& rig) {
    if (auto* grid = root.get_component<VarnokPosition>()) grid->Rotation_Y -= kSetBackYaw;
    if (rig.shown) rig.shown->transform().set_local_euler_angles({0, kSetBackYaw, 0});
}

void build_tutorial_level(Node& root, const PlayerRig& rig) {
    face_along_the_road(root, rig);
    // Under the pause and result panels, over the control panels.
    Node& canvas = kit::canvas("Tutorial Canvas", 5);
    canvas.set_parent(&root);
    // The backdrop while a step waits sits under the controls, so the glowing one stays free.
    Node& back = kit::canvas("Tutorial Backstage", -1);
    back.set_parent(&root);
    Node& stage = kit::backdrop(back, "Back Stage", Vec4(0, 0, 0, 0.5f));
    stage.get_component<engine::Image>()->raycast_target = false;
    stage.set_active(false);

    start_chain(root, canvas, rig);
    Node& n = engine::create_node("Tutorial Director", &root);
    auto& director = n.add_component<TutorialScript>();
    director.backStage = &stage;
    director.disableGUI = control(rig, "Top Buttons");
    director.steerWheel = control(rig, "Controls/Steering Wheel");
    director.otherGUI.emplace_back(control(rig, "Top Buttons"));

    Node& message = kit::backdrop(canvas, "Message", kShade);
    kit::label(message, "Message Text", kTutorialWelcome, {640, 360}, {1000, 120}, 44, kGold);
    message.set_active(false);
    director.massage = &message;

    step_lists(director, canvas, rig);
    choice_dialog(director, canvas, rig);
}

}  // namespace content
