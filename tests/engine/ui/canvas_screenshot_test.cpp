// A test canvas drawn offscreen: texts, filled images, a slider, buttons in their states, a
// toggle, an input field and a turned sprite. The picture goes to
// $DD_BINARY_DIR/screenshots/ui_canvas.png for a look; the test checks a few pixels of it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/app/subsystems.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/format.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::Vec2;
using engine::Vec4;

namespace {

using test::bare;

// A white ring with a bar across it, like a steering wheel seen from the driver's seat.
std::shared_ptr<engine::Texture> wheel_sprite() {
    auto t = std::make_shared<engine::Texture>(128, 128);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            // The centre of 128 pixels lies between pixels 63 and 64, so 63.5 keeps the picture
            // symmetric.
            const float dx = static_cast<float>(x) - 63.5f;
            const float dy = static_cast<float>(y) - 63.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const bool ring = r > 48 && r < 62;
            // Reaches radius 50, past the ring's inner edge at 48, so no gap opens between bar and
            // ring.
            const bool bar = std::fabs(dy) < 7 && r < 50;
            const bool hub = r < 14;
            t->set_pixel(x, y, ring || bar || hub ? Vec4(1) : Vec4(1, 1, 1, 0));
        }
    }
    return t;
}

// Builds the whole picture in its constructor from small helpers that add one control each.
// Rectangles are x, y, width and height in canvas units; at 1280 x 800 these equal pixels, which
// lets the test sample colours at the same coordinates. Moving an element or changing its colour
// therefore means changing the sampled points too. The fixture is held by reference and must
// outlive the scene.
class Scene {
public:
    explicit Scene(test::UiFixture& f) : f_(f) {
        canvas_ = &f.canvas("Canvas");
        // Comes first because later siblings are drawn over earlier ones; the same order puts each
        // gauge and bar over its back.
        image(*canvas_, "Background", {0, 0, 1280, 800}, {0.12f, 0.14f, 0.18f, 1});
        text(*canvas_, "Title", {0, 20, 1280, 70}, "Dust Drift: interface test", 48,
             engine::TextAnchor::MiddleCenter, {1, 0.85f, 0.4f, 1});

        // Filled images: a radial gauge and a horizontal bar.
        image(*canvas_, "Gauge Back", {80, 130, 240, 240}, {0.25f, 0.27f, 0.32f, 1});
        auto& gauge = image(*canvas_, "Gauge", {80, 130, 240, 240}, {0.95f, 0.45f, 0.1f, 1});
        gauge.type = engine::ImageType::Filled;
        gauge.fill_method = engine::FillMethod::Radial360;
        gauge.fill_origin = engine::FillOrigin::Top;
        // Clockwise from the top, 0.65 of a turn is 234 degrees. The test's point (250, 180), up
        // and right of the centre (200, 250), is inside; (150, 180), at about 324 degrees, shows
        // the back.
        gauge.set_fill_amount(0.65f);
        text(*canvas_, "Gauge Label", {80, 380, 240, 40}, engine::ui::format::percent(65), 32,
             engine::TextAnchor::MiddleCenter, {1, 1, 1, 1});
        image(*canvas_, "Bar Back", {80, 450, 400, 30}, {0.25f, 0.27f, 0.32f, 1});
        auto& bar = image(*canvas_, "Bar", {80, 450, 400, 30}, {0.2f, 0.8f, 0.3f, 1});
        bar.type = engine::ImageType::Filled;
        // 40% of 400 units is 160, so the fill ends at x = 240, between the sampled points 200 and
        // 300.
        bar.set_fill_amount(0.4f);

        slider_at({80, 520, 400, 24}, 0.3f);
        button("Play", {560, 140, 260, 80}, {0.2f, 0.5f, 0.9f, 1});
        button("Garage", {560, 240, 260, 80}, {0.2f, 0.5f, 0.9f, 1});
        // Stays disabled so that the test can check the faded tint.
        button("Locked", {560, 340, 260, 80}, {0.2f, 0.5f, 0.9f, 1}).interactable = false;
        toggle_at({560, 450, 40, 40}, "Vibrate");
        input_at({560, 520, 300, 50}, "Player8497");

        text(*canvas_, "Rules", {900, 140, 330, 200},
             "Race with 2 opponents & last player will be eliminated by time 20s.", 26,
             engine::TextAnchor::UpperLeft, {0.9f, 0.9f, 0.9f, 1});
        text(*canvas_, "Numbers", {900, 360, 330, 200},
             engine::ui::format::clock(75) + "   " + engine::ui::format::grouped(1234567) + "\n" +
                 engine::ui::format::optional_decimal(1000.0 / 60.0) + " msf (60 FPS)",
             26, engine::TextAnchor::UpperRight, {0.6f, 0.9f, 1, 1});

        auto& wheel = image(*canvas_, "Wheel", {900, 560, 200, 200}, {1, 1, 1, 1});
        wheel.sprite = wheel_sprite();
        wheel.node().get_component<engine::UiRect>()->pivot = {0.5f, 0.5f};
        // The anchored position says where the pivot lies. With the pivot in the middle that is
        // the centre of the rectangle: 900 + 100 and 560 + 100.
        wheel.node().get_component<engine::UiRect>()->anchored_position = {1000, 660};
        wheel.node().get_component<engine::UiRect>()->rotation = 30;
    }

    // Relies on the fixture's element to bring an Image along, and returns it so that callers can
    // set its type, sprite or node components.
    engine::Image& image(engine::Node& parent, const std::string& name, engine::ui::Rect r,
                         Vec4 color) {
        engine::Node& n = f_.element(parent, name, r);
        auto& img = *n.get_component<engine::Image>();
        img.color = color;
        return img;
    }

    engine::Text& text(engine::Node& parent, const std::string& name, engine::ui::Rect r,
                       const std::string& s, int size, engine::TextAnchor a, Vec4 color) {
        engine::Node& n = f_.element(parent, name, r, false);
        auto& t = n.add_component<engine::Text>();
        t.text = s;
        t.font_size = size;
        t.alignment = a;
        t.color = color;
        return t;
    }

    // The label is both the node's name and the caption. The caption is a child, so its rectangle
    // starts at 0, 0 of the button, and the Button sits on the node whose Image takes the state
    // tints.
    engine::Button& button(const std::string& label, engine::ui::Rect r, Vec4 color) {
        engine::Image& img = image(*canvas_, label, r, color);
        text(img.node(), "Text", {0, 0, r.width, r.height}, label, 34,
             engine::TextAnchor::MiddleCenter, {1, 1, 1, 1});
        return img.node().add_component<engine::Button>();
    }

    // The track carries the Slider, while fill and handle are children of an area as large as the
    // track, so their anchors are fractions of the track's length.
    void slider_at(engine::ui::Rect r, float value) {
        engine::Image& track = image(*canvas_, "Slider", r, {0.25f, 0.27f, 0.32f, 1});
        engine::Node& area =
            f_.element(track.node(), "Fill Area", {0, 0, r.width, r.height}, false);
        engine::Image& fill = image(area, "Fill", {0, 0, 0, 0}, {0.9f, 0.75f, 0.2f, 1});
        auto& fill_rect = *fill.node().get_component<engine::UiRect>();
        // Zero width and full height to begin with. The slider moves the right anchor to its
        // normalized value: at 0.3 the fill covers 0.3 * 400 = 120 units, up to x = 200.
        fill_rect.anchor_max = {0, 1};
        engine::Image& handle = image(area, "Handle", {0, 0, 0, 0}, {1, 1, 1, 1});
        auto& handle_rect = *handle.node().get_component<engine::UiRect>();
        // Anchored at half the height and 44 high, so it stands out above and below the track of
        // 24.
        handle_rect.place({0, 0.5f}, {0, 0}, {20, 44});
        auto& s = track.node().add_component<engine::Slider>();
        s.fill_rect = &fill_rect;
        s.handle_rect = &handle_rect;
        // Set after both rects are connected, so that the new value can reach them.
        s.set_value(value);
    }

    void toggle_at(engine::ui::Rect r, const std::string& label) {
        engine::Image& box = image(*canvas_, "Toggle", r, {0.9f, 0.9f, 0.9f, 1});
        // Inset by 8 on each side: a box of 40 leaves a check mark of 24.
        engine::Image& check =
            image(box.node(), "Check", {8, 8, r.width - 16, r.height - 16}, {0.1f, 0.6f, 0.2f, 1});
        auto& t = box.node().add_component<engine::Toggle>();
        t.checkmark = &check;
        // The checkmark is already assigned here, so it can follow the state.
        t.set_is_on(true);
        // Starts 12 units right of the box, outside its rectangle, though it is a child of the
        // box.
        text(box.node(), "Label", {r.width + 12, 0, 200, r.height}, label, 28,
             engine::TextAnchor::MiddleLeft, {1, 1, 1, 1});
    }

    void input_at(engine::ui::Rect r, const std::string& value) {
        engine::Image& back = image(*canvas_, "Name", r, {1, 1, 1, 1});
        // Created empty because the field supplies the string below. The margin of 10 on both
        // sides leaves 280 of the 300 units for text.
        engine::Text& t = text(back.node(), "Text", {10, 0, r.width - 20, r.height}, "", 28,
                               engine::TextAnchor::MiddleLeft, {0.1f, 0.1f, 0.1f, 1});
        auto& field = back.node().add_component<engine::InputField>();
        field.text_component = &t;
        field.set_text(value);
    }

private:
    test::UiFixture& f_;
    engine::Node* canvas_ = nullptr;
};

}  // namespace

TEST(CanvasScreenshot, TestCanvasDrawsOffscreen) {
    test::HarnessOptions offscreen = bare();
    // Without this there is no picture to read back.
    offscreen.offscreen_frames = true;
    test::UiFixture f(offscreen);
    // Comes before the renderer is asked for, which the next lines need.
    engine::install_subsystems(f.h.engine());
    auto* renderer = engine::Renderer::current();
    ASSERT_NE(renderer, nullptr);
    // A machine that cannot draw skips the test instead of failing it.
    if (!renderer->draws()) GTEST_SKIP() << "no offscreen drawing on this machine";

    Scene scene(f);
    f.h.frames(1);
    // The centre of Play: 560 + 130 and 140 + 40. No release follows, so the button is still
    // pressed when the picture is read. A second pointer hovers at the same time, which shows both
    // states in one picture.
    engine::Input::inject_pointer(1, engine::PointerPhase::Began, {690, 180});  // hold Play
    engine::Input::inject_pointer(0, engine::PointerPhase::Moved, {690, 280});  // hover Garage
    f.h.frames(1);
    f.h.frames(1);  // the tints follow the state of the frame before

    engine::FrameImage image;
    ASSERT_TRUE(renderer->read_pixels(image));
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 800);
    // Without the variable the picture goes below the working directory.
    const char* dir = std::getenv("DD_BINARY_DIR");
    const std::filesystem::path out =
        std::filesystem::path(dir ? dir : ".") / "screenshots" / "ui_canvas.png";
    EXPECT_TRUE(image.write_png(out));

    // Allows 0.03 per channel, about 7 steps of 255, for rounding on the way to the picture. Alpha
    // is not compared, so scaling a whole Vec4 by a tint below does no harm.
    auto near = [](Vec4 got, Vec4 want) {
        return std::fabs(got.r - want.r) < 0.03f && std::fabs(got.g - want.g) < 0.03f &&
               std::fabs(got.b - want.b) < 0.03f;
    };
    EXPECT_TRUE(near(image.pixel(20, 780), {0.12f, 0.14f, 0.18f, 1}));   // background
    EXPECT_TRUE(near(image.pixel(250, 180), {0.95f, 0.45f, 0.1f, 1}));   // gauge, filled part
    EXPECT_TRUE(near(image.pixel(150, 180), {0.25f, 0.27f, 0.32f, 1}));  // gauge, empty part
    EXPECT_TRUE(near(image.pixel(200, 465), {0.2f, 0.8f, 0.3f, 1}));     // bar up to 40%
    EXPECT_TRUE(near(image.pixel(300, 465), {0.25f, 0.27f, 0.32f, 1}));  // and not beyond
    EXPECT_TRUE(near(image.pixel(150, 532), {0.9f, 0.75f, 0.2f, 1}));    // slider fill to 30%
    // Sampled near the button's top-left corner, away from the caption in the middle.
    EXPECT_TRUE(near(image.pixel(580, 150), Vec4(0.2f, 0.5f, 0.9f, 1) * 0.78f));  // pressed
    // Hovering changes blue only from 0.9 to 0.864, just over the tolerance, so a larger tolerance
    // would no longer tell it from the normal state.
    EXPECT_TRUE(near(image.pixel(580, 250), Vec4(0.2f, 0.5f, 0.9f, 1) * 0.96f));  // hovered
    // The disabled tint is half transparent, so the background shows through: blue becomes halfway
    // between 0.18 and 0.9 * 0.78 = 0.702, which is 0.441.
    EXPECT_TRUE(near(
        image.pixel(580, 350),  // disabled
        engine::math::lerp(Vec4(0.12f, 0.14f, 0.18f, 1), Vec4(0.2f, 0.5f, 0.9f, 1) * 0.78f, 0.5f)));
    // Text: the title's band holds light pixels, the band above it none.
    EXPECT_GT(image.mean(300, 30, 980, 80).r, image.mean(300, 0, 980, 15).r + 0.05f);
}
