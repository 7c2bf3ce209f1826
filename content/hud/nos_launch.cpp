/*
 * Ties two effects to on-screen buttons: a push component under the shown car, run by the boost
 * button's click, and one launch component on each NOS pedal that has its gas pedal, run by the
 * handbrake pedal's press and release. The two halves are independent, so a rig without a shown
 * car can still get its launches. All launches share one flash ring and one hint label. Methods
 * are bound by name, so those strings must match the methods the components expose.
 */
#include "content/hud/nos_launch.h"

#include <memory>
#include <string>

#include "content/hud/sprites.h"
#include "content/hud/ui_kit.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animation_player.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "game/player_car/NOS_Boost2.h"
#include "game/player_car/Nitro.h"
#include "game/player_car/Olvex_UIController.h"

namespace content {

using engine::Node;
using engine::Vec2;
using engine::Vec4;
namespace kit = ui_kit;

namespace {

// Each layout's NOS pedal and the gas pedal of its scheme (the manual one: in automatic gas
// the car takes full gas whatever that pedal holds).
struct Layout {
    // Child paths below the rig's controls node; a layout with either path not found gets no
    // launch.
    const char* nos;
    const char* gas;
};
// Two rows for each of three schemes, Auto and Manual, with the same gas path in both, so two
// launches work on one gas pedal.
constexpr Layout kLayouts[] = {
    {"Controls/Steering Wheel Panel/Auto/NOS", "Manual Marks/Manual Steering/Gas"},
    {"Controls/Steering Wheel Panel/Manual/NOS", "Manual Marks/Manual Steering/Gas"},
    {"Controls/Tilt Panel/Auto/NOS", "Manual Marks/Manual Tilt/Gas"},
    {"Controls/Tilt Panel/Manual/NOS", "Manual Marks/Manual Tilt/Gas"},
    {"Controls/Buttons Panel/Auto/NOS", "Manual Marks/Manual Buttons/Gas"},
    {"Controls/Buttons Panel/Manual/NOS", "Manual Marks/Manual Buttons/Gas"},
};

// Reuses the node's component, so the bindings of all layouts gather on one PointerEvents.
engine::PointerEvents& events_of(Node& n) {
    if (auto* e = n.get_component<engine::PointerEvents>()) return *e;
    return n.add_component<engine::PointerEvents>();
}

Node* start_button(Node& controls) {
    for (auto* p : controls.get_components_in_children<Olvex_UIController>(true))
        if (p->node().name() == "Handbrake") return &p->node();
    return nullptr;
}

// A ring round the NOS pedals that flashes and fades each time it is switched on.
Node& launch_flash(Node& hud) {
    // The tint starts with alpha 0, so the ring stays invisible until its clip writes an alpha.
    Node& n = kit::image(hud, "Launch Flash", {1165, 445}, {170, 170}, {1, 0.6f, 0.2f, 0},
                         sprites::ring());
    engine::Ref<engine::Image> img = n.get_component<engine::Image>();
    img->raycast_target = false;
    auto& anim = n.add_component<engine::AnimationPlayer>();
    auto fade = std::make_shared<engine::AnimationClip>("LaunchFlash");
    // Only alpha is animated, from 0.95 at time 0 to 0 at 0.6; the captured reference is tested
    // before each write in case the image is gone.
    fade->value([img](float a) {
            if (img) img->color.a = a;
        })
        .key(0, 0.95f)
        .key(0.6f, 0.0f);
    anim.add_clip(fade);
    n.set_active(false);
    return n;
}

// Over the start button, until it is first used.
Node& launch_hint(Node& hud) {
    return kit::label(hud, "Launch Hint", "LET GO TO LAUNCH", {860, 652}, {200, 28}, 16,
                      Vec4(1, 0.85f, 0.4f, 1));
}

}  // namespace

NosLaunch build_nos_launch(Node& hud, engine::Image& boostButton, const PlayerRig& rig) {
    NosLaunch out;
    if (rig.shown) {
        // Along the car: the push goes the way the car faces.
        Node& n = engine::create_node("Nitro Push", rig.shown);
        out.push = &n.add_component<Nitro>();
        out.push->vehicle = rig.shown;
        if (auto* click = boostButton.node().get_component<engine::Button>())
            click->on_click.add_binding(out.push, "Key");
    }
    if (!rig.controls) return out;
    Node* start = start_button(*rig.controls);
    // Leaving before the flash and hint are made keeps a HUD without a start button free of unused
    // nodes.
    if (!start) return out;
    Node& flash = launch_flash(hud);
    Node& hint = launch_hint(hud);
    for (const Layout& l : kLayouts) {
        Node* nos = rig.controls->find_child(l.nos);
        Node* gas = rig.controls->find_child(l.gas);
        if (!nos || !gas) continue;
        auto& launch = nos->add_component<NOS_Boost2>();
        launch.Race = gas;
        launch.Nos = nos;
        launch.Start_ = &flash;
        launch.End_ = &hint;
        // Runs once per layout on the same start button, so one press reaches every launch built
        // here, up to six.
        events_of(*start).add_binding(engine::PointerEventKind::Down, &launch, "Boost_In");
        events_of(*start).add_binding(engine::PointerEventKind::Up, &launch, "Boost_Out");
        out.launch.push_back(&launch);
    }
    return out;
}

}  // namespace content
