/*
 * Builds a node tree of gauges, lamps, buttons and a lever in code, then hands pointers into it to
 * the components on the canvas. Small helpers make one part each; `build_dashboard` places them
 * and stores needles and fills in the inputs, captions and lamp images in the display, and gauge
 * rims in the tint. The display is linked to the same inputs, so readings pass through one shared
 * object. The canvas is made without a parent, so the caller must place it in the scene.
 */
#include "content/hud/dashboard_hud.h"

#include "content/hud/sprites.h"
#include "content/hud/ui_kit.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/player_car/Olvex_DashboardColors.h"
#include "game/player_car/Olvex_DashboardInputs.h"
#include "game/player_car/Olvex_UIDashboardButton.h"
#include "game/player_car/Olvex_UIDashboardDisplay.h"

namespace content {

namespace kit = ui_kit;
using engine::Node;
using engine::Vec2;
using engine::Vec4;
using Button = Olvex_UIDashboardButton::ButtonType;

namespace {

const Vec4 kFace{0.06f, 0.07f, 0.09f, 0.82f};
const Vec4 kRim{0.85f, 0.85f, 0.9f, 0.9f};
const Vec4 kNeedle{1, 0.35f, 0.15f, 1};

// Null for a node without an image. The callers here use the result unchecked, so pass only nodes
// made with one.
engine::Image* image_of(Node& n) { return n.get_component<engine::Image>(); }
engine::Text* text_of(Node& n) { return n.get_component<engine::Text>(); }

// A round gauge: its face and rim, and a needle that starts at the lower left (-135 degrees)
// and turns clockwise. Returns the needle.
Node& gauge(Node& parent, const char* name, Vec2 centre, float size, Olvex_DashboardColors& tint) {
    Node& face = kit::image(parent, name, centre, {size, size}, kFace, sprites::disc());
    image_of(face)->raycast_target = false;
    Node& rim = kit::image(face, "Rim", {size / 2, size / 2}, {size, size}, kRim, sprites::ring());
    image_of(rim)->raycast_target = false;
    // Rims are gathered as the gauges are built, so each gauge made here joins the tint, even one
    // that starts hidden.
    tint.huds.emplace_back(image_of(rim));
    Node& base = kit::layer(face, "Needle Base");
    // The base holds the -135 degree start, which leaves the needle's own rotation at zero for a
    // zero reading: turning the needle by 90 puts it at -45 on screen.
    base.get_component<engine::UiRect>()->rotation = -135;
    Node& needle = kit::image(base, "Needle", {size / 2, size / 2}, {4, size * 0.42f}, kNeedle);
    auto* rect = needle.get_component<engine::UiRect>();
    // The pivot is the needle's foot, set on the hub, so it swings about the dial's centre and not
    // its own middle. On the 150 dial it is 63 long, short of the rim at 75.
    rect->pivot = {0.5f, 1};
    image_of(needle)->raycast_target = false;
    return needle;
}

Node& lamp(Node& parent, const char* name, const char* text, Vec2 centre) {
    Node& n = kit::image(parent, name, centre, {44, 26}, Vec4(1), sprites::pad());
    image_of(n)->raycast_target = false;
    kit::label(n, "Text", text, {22, 13}, {44, 26}, 12, {0.05f, 0.05f, 0.05f, 1});
    return n;
}

void dash_button(Node& parent, const char* name, const char* text, Vec2 centre, Button type) {
    // Grey until its state shows (white while on); an orange caption reads on either.
    Node& n = kit::image(parent, name, centre, {76, 40}, {0.25f, 0.25f, 0.25f, 1}, sprites::pad());
    kit::label(n, "Text", text, {38, 20}, {76, 40}, 14, {0.95f, 0.5f, 0.1f, 1});
    auto& b = n.add_component<Olvex_UIDashboardButton>();
    b._buttonType = type;
    // The button's image keeps its raycast target, unlike the gauges and lamps, because the click
    // arrives through it. The handler is bound by name, so renaming it means changing this string.
    auto& click = n.add_component<engine::Button>();
    click.on_click.add_binding(&b, "OnClicked");
}

// The gear lever: a short vertical slider, reverse at the top, drive at the foot.
void lever(Node& parent) {
    Node& n = kit::layer(parent, "Gear Lever");
    // Replaces the layer's full stretch with a 40 by 120 box, so the positions below count from
    // the lever's own corner.
    n.get_component<engine::UiRect>()->place({0, 0}, {440, 715}, {40, 120});
    auto& b = n.add_component<Olvex_UIDashboardButton>();
    b._buttonType = Button::Gear;
    Node& track = kit::image(n, "Track", {20, 60}, {14, 120}, kFace, sprites::pad());
    Node& handle = kit::image(track, "Handle", {7, 0}, {36, 22}, kRim, sprites::pad());
    // The track and handle stay touchable for dragging. The letters sit at 0, 60 and 120 down the
    // 120 track: its two ends and its middle.
    auto& slider = track.add_component<engine::Slider>();
    slider.direction = engine::SliderDirection::BottomToTop;
    slider.handle_rect = handle.get_component<engine::UiRect>();
    kit::label(n, "R", "R", {-6, 0}, {20, 20}, 12);
    kit::label(n, "N", "N", {-6, 60}, {20, 20}, 12);
    kit::label(n, "D", "D", {-6, 120}, {20, 20}, 12);
}

}  // namespace

Dashboard build_dashboard() {
    Node& canvas = kit::canvas("Dashboard", 4);
    // The readings live on the canvas, which is on from the load (the player's car announces
    // itself on its first frame); the panel below may come on later.
    auto& inputs = canvas.add_component<Olvex_DashboardInputs>();
    auto& display = canvas.add_component<Olvex_UIDashboardDisplay>();
    auto& tint = canvas.add_component<Olvex_DashboardColors>();
    Node& root = kit::layer(canvas, "Dashboard Panel");
    display.inputs = &inputs;

    Node& speed = gauge(root, "Speedometer", {560, 712}, 150, tint);
    inputs.KMHNeedle = &speed;
    // `gauge` returns the needle, so the face is looked up by name to hold the captions; a caption
    // put on the needle would turn with it. The name must match the one given above, as the result
    // is dereferenced at once.
    Node& speedo = *root.find_child("Speedometer");
    display.KMHLabel = text_of(kit::label(speedo, "Speed", "0\n", {75, 100}, {120, 50}, 22));
    display.GearLabel =
        text_of(kit::label(speedo, "Gear", "N", {75, 48}, {40, 30}, 24, {1, 0.85f, 0.3f, 1}));
    inputs.RPMNeedle = &gauge(root, "Rev Counter", {700, 735}, 100, tint);
    Node& revs = *root.find_child("Rev Counter");
    display.RPMLabel = text_of(kit::label(revs, "RPM", "0", {50, 72}, {90, 24}, 14));

    Node& nos = kit::layer(root, "NOS Gauge");
    inputs.NOSGauge = &nos;
    inputs.NoSNeedle = &gauge(nos, "NOS Dial", {765, 665}, 56, tint);
    Node& fill = kit::image(nos, "NOS Fill", {700, 672}, {80, 10}, {0.3f, 0.7f, 1, 1});
    auto* fill_image = image_of(fill);
    // Filled lets the bar show a fraction of its length without resizing its rect.
    fill_image->type = engine::ImageType::Filled;
    fill_image->raycast_target = false;
    inputs.boostImage = fill_image;
    Node& turbo = kit::layer(root, "Turbo Gauge");
    inputs.turboGauge = &turbo;
    inputs.BoostNeedle = &gauge(turbo, "Turbo Dial", {820, 640}, 50, tint);
    // Hidden only after its dial is built and linked, so the inputs already hold both the layer
    // and the needle if it is shown later.
    turbo.set_active(false);

    // Lamps are 44 wide and 48 apart, which leaves a gap of 4; their feet at 633 clear the
    // speedometer's top at 637.
    display.ABS = image_of(lamp(root, "ABS Lamp", "ABS", {500, 620}));
    display.ESP = image_of(lamp(root, "ESP Lamp", "ESP", {548, 620}));
    display.Park = image_of(lamp(root, "Park Lamp", "P", {596, 620}));
    display.Headlights = image_of(lamp(root, "Head Light Lamp", "LIGHT", {644, 620}));
    display.leftIndicator = image_of(lamp(root, "Left Indicator Lamp", "<", {692, 620}));
    display.rightIndicator = image_of(lamp(root, "Right Indicator Lamp", ">", {740, 620}));

    Node& buttons = kit::layer(root, "Dashboard Buttons");
    dash_button(buttons, "Start", "ENGINE", {60, 140}, Button::Start);
    dash_button(buttons, "Headlights", "LIGHTS", {60, 188}, Button::Headlights);
    dash_button(buttons, "Left Indicator", "< IND", {60, 236}, Button::LeftIndicator);
    dash_button(buttons, "Right Indicator", "IND >", {60, 284}, Button::RightIndicator);
    dash_button(buttons, "Hazard Lights", "HAZARD", {60, 332}, Button::HazardLights);
    lever(root);
    return {&canvas, &root, &inputs};
}

}  // namespace content
