// Controls: value clamping of sliders and fills, calls bound by method name with an argument,
// toggles in a group, typing into an input field.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::Vec2;

namespace {

// The target of bound calls: each listed method appends what it got.
class Target : public engine::Component {
public:
    void Plain() { calls.push_back("Plain"); }
    void Level(int n) { calls.push_back("Level " + std::to_string(n)); }
    // std::to_string writes six decimals for a float, hence "Volume 2.500000" in the expectations.
    void Volume(float v) { calls.push_back("Volume " + std::to_string(v)); }
    // Reads the value when called, so it also shows that the slider has stored its new value
    // before it calls the bindings.
    void FromSlider(engine::Slider* s) {
        calls.push_back(s ? "FromSlider " + std::to_string(s->value()) : "FromSlider null");
    }
    void Named(std::string text) { calls.push_back("Named " + text); }
    std::vector<std::string> calls;
    // Makes these methods known by name to add_binding. A method added for a binding has to be
    // listed here as well.
    ENGINE_METHODS(Target, Plain, Level, Volume, FromSlider, Named)
};

}  // namespace

TEST(Slider, ValueIsClampedAndRounded) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The normalized value is (value - min) / (max - min): 48 in 1..96 gives 47 / 95.
    struct Case {
        float min, max;
        bool whole;
        float set;
        float value;
        float normalized;
    };
    // NaN needs its own case because comparisons with it are false, so a plain clamp could let it
    // through; here it ends up at the minimum.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f, 0.25f},
        {0, 1, false, -3, 0, 0},
        {0, 1, false, 7, 1, 1},
        {0, 1, false, nan, 0, 0},
        {1, 96, true, 47.5f, 48, 47.0f / 95.0f},  // halves to even
        {1, 96, true, 46.5f, 46, 45.0f / 95.0f},
        {1, 96, true, 200, 96, 1},
        {0, 100, false, 50, 50, 0.5f},
        {5, 5, false, 9, 5, 0},  // an empty range: normalized 0, no division by zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " set " << c.set);
        test::UiFixture f;
        auto& s = f.element(f.canvas("Canvas"), "Slider", {0, 0, 100, 20})
                      .add_component<engine::Slider>();
        // Range and rounding go in before the value, because set_value works by them.
        s.set_range(c.min, c.max);
        s.set_whole_numbers(c.whole);
        s.set_value(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.value);
        EXPECT_NEAR(s.normalized_value(), c.normalized, 1e-6);
    }
}

TEST(Slider, DragsSetTheValueAndBindingsGetIt) {
    test::UiFixture f;
    engine::Node& canvas = f.canvas("Canvas");
    engine::Node& node = f.element(canvas, "Slider", {100, 100, 200, 20});
    engine::Node& area = f.element(node, "Fill Area", {0, 0, 200, 20}, false);
    engine::Node& fill = f.element(area, "Fill", {0, 0, 0, 20});
    auto& fill_rect = *fill.get_component<engine::UiRect>();
    // With no size of its own the fill gets its width from the anchors alone, so its width shows
    // directly where the slider put the right anchor.
    fill_rect.size_delta = {0, 0};
    fill_rect.anchor_max = {0, 1};
    auto& slider = node.add_component<engine::Slider>();
    slider.fill_rect = &fill_rect;
    slider.set_range(0, 10);
    auto& target = f.h.world().create("Menu").add_component<Target>();
    slider.on_value_changed.add_binding(&target, "Volume");  // gets the float
    // This binding carries a fixed argument, the slider itself, in place of the changed value.
    slider.on_value_changed.add_binding(&target, "FromSlider",
                                        engine::Ref<engine::Object>(&slider));

    // (150 - 100) / 200 = 0.25 of the range 0..10, so 2.5. The press alone sets it, and the fill
    // becomes 0.25 * 200 = 50 wide.
    f.down(1, {150, 110});  // a quarter along
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    EXPECT_FLOAT_EQ(fill_rect.anchor_max.x, 0.25f);
    EXPECT_FLOAT_EQ(fill_rect.size().x, 50.0f);
    f.move(1, {400, 110});  // past the end: clamped
    // Releasing at the same place leaves the value at 10, so there is no third pair of calls.
    f.up(1, {400, 110});
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"Volume 2.500000", "FromSlider 2.500000",
                                                      "Volume 10.000000", "FromSlider 10.000000"}));

    target.calls.clear();
    slider.set_value(10);  // no change, no call
    // Skips the bindings but still moves the fill, to 3 / 10 of the width.
    slider.set_value_without_notify(3);
    EXPECT_TRUE(target.calls.empty());
    EXPECT_FLOAT_EQ(fill_rect.anchor_max.x, 0.3f);
}

TEST(Image, FillAmountIsClampedAndShapesTheFill) {
    using engine::FillMethod;
    using engine::FillOrigin;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Stored is the amount after clamping, and area is what the triangles for it should cover.
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        float stored;
        float area;  // of the unit square
    };
    // For the radial method, area equals amount at these values because they are multiples of an
    // eighth of a turn: 45 degrees from the top cuts off a triangle of 0.5 * 0.5 / 2 = 0.125. At
    // other angles a square's area is not in proportion to the turn.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, 0.3f, 0.3f, 0.3f},
        {FillMethod::Horizontal, FillOrigin::Right, -2, 0, 0},
        {FillMethod::Vertical, FillOrigin::Bottom, 5, 1, 1},
        {FillMethod::Vertical, FillOrigin::Top, nan, 0, 0},
        {FillMethod::Radial360, FillOrigin::Top, 0.25f, 0.25f, 0.25f},
        {FillMethod::Radial360, FillOrigin::Bottom, 0.125f, 0.125f, 0.125f},
        {FillMethod::Radial360, FillOrigin::Left, 0.75f, 0.75f, 0.75f},
        {FillMethod::Radial360, FillOrigin::Right, 1.5f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " " << c.amount);
        // Needs no fixture: the amount and the triangles are worked out without a node or canvas.
        engine::Image image;
        image.set_fill_amount(c.amount);
        EXPECT_FLOAT_EQ(image.fill_amount(), c.stored);
        const auto tris = engine::ui::fill_triangles(c.method, c.origin, true, image.fill_amount());
        EXPECT_NEAR(engine::ui::triangles_area(tris), c.area, 1e-5);
    }
    // Which part fills: left to right from the left, upwards from the bottom, and a radial
    // quarter from the top clockwise covers the top-right quarter.
    const auto h = engine::ui::fill_triangles(FillMethod::Horizontal, FillOrigin::Left, true, 0.5f);
    for (const Vec2& p : h) EXPECT_LE(p.x, 0.5f);
    const auto v = engine::ui::fill_triangles(FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f);
    // y grows downwards in the unit square, so the lower half is y from 0.5 to 1.
    for (const Vec2& p : v) EXPECT_GE(p.y, 0.5f);
    const auto r = engine::ui::fill_triangles(FillMethod::Radial360, FillOrigin::Top, true, 0.25f);
    for (const Vec2& p : r) {
        // The small slack allows for rounding in the points of a radial fill.
        EXPECT_GE(p.x, 0.5f - 1e-6f);
        EXPECT_LE(p.y, 0.5f + 1e-6f);
    }
    const auto ccw =
        engine::ui::fill_triangles(FillMethod::Radial360, FillOrigin::Top, false, 0.25f);
    // The same quarter turn the other way from the top has to stay in the left half.
    for (const Vec2& p : ccw) EXPECT_LE(p.x, 0.5f + 1e-6f);
}

TEST(Button, ClickCallsBindingsByNameWithTheirArgument) {
    test::UiFixture f;
    engine::Node& canvas = f.canvas("Canvas");
    engine::Node& node = f.element(canvas, "Level3", {0, 0, 100, 100});
    auto& button = node.add_component<engine::Button>();
    auto& target = f.h.world().create("Levels").add_component<Target>();
    // The argument is stored with the binding and handed over at each click, so one method can
    // serve many buttons.
    button.on_click.add_binding(&target, "Level", 3);
    button.on_click.add_binding(&target, "Plain");
    button.on_click.add_binding(&target, "Named", std::string("garage"));
    int listened = 0;
    button.on_click.add_listener([&] { ++listened; });

    f.tap(1, {50, 50});
    // Bindings run in the order in which they were added.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"Level 3", "Plain", "Named garage"}));
    EXPECT_EQ(listened, 1);

    // Not usable: on its own flag, or through a canvas group above it. It still takes the touch.
    button.interactable = false;
    f.tap(1, {50, 50});
    button.interactable = true;
    // The button's own flag is on again by now, so it is the group on the canvas that blocks the
    // next tap.
    canvas.add_component<engine::CanvasGroup>().interactable = false;
    f.tap(1, {50, 50});
    // Still the one click from before: neither of the two taps counted.
    EXPECT_EQ(listened, 1);

    // A bound target that is gone is skipped; an unknown method is an error line.
    canvas.get_component<engine::CanvasGroup>()->interactable = true;
    // The three bindings to this target stay on the button, so the next click meets them with
    // their target gone.
    f.h.world().destroy(target);
    auto& other = f.h.world().create("Other").add_component<Target>();
    button.on_click.add_binding(&other, "Missing");
    // Announced before the tap that causes the error line.
    f.h.expect_error("method \"Missing\" is unknown");
    f.tap(1, {50, 50});
    // The listener still runs, although one binding has lost its target and another names an
    // unknown method.
    EXPECT_EQ(listened, 2);
}

TEST(Toggle, GroupKeepsOneOn) {
    test::UiFixture f;
    engine::Node& canvas = f.canvas("Canvas");
    auto& group = canvas.add_component<engine::ToggleGroup>();
    std::vector<engine::Toggle*> toggles;
    std::vector<std::string> changes;
    // Names from a table: GCC 12 at -O3 misreads "T" + std::to_string(i) as an overlapping copy.
    const std::string names[] = {"T0", "T1", "T2"};
    for (int i = 0; i < 3; ++i) {
        const std::string& name = names[i];
        engine::Node& n = f.element(canvas, name, {100.0f * i, 0, 90, 90});
        auto& check = f.element(n, "Check", {0, 0, 10, 10});
        auto& t = n.add_component<engine::Toggle>();
        t.checkmark = check.get_component<engine::Image>();
        // The starting state is set before the listener is added, so it leaves nothing in changes.
        t.set_is_on(i == 0);
        t.set_group(&group);
        // The name is copied into the listener, as the loop's reference ends with each pass;
        // changes is shared by all three toggles.
        t.on_value_changed.add_listener(
            [&changes, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
        toggles.push_back(&t);
    }
    f.tap(1, {150, 45});  // T1
    // One tap reports two changes, and the toggle that gives way is reported first.
    EXPECT_EQ(changes, (std::vector<std::string>{"T0 off", "T1 on"}));
    EXPECT_FALSE(toggles[0]->checkmark->enabled());
    EXPECT_TRUE(toggles[1]->checkmark->enabled());
    f.tap(1, {150, 45});  // the one that is on cannot be clicked off
    EXPECT_TRUE(toggles[1]->is_on());
    // With this the group may have none on, so the same tap now switches T1 off.
    group.allow_switch_off = true;
    f.tap(1, {150, 45});
    EXPECT_FALSE(toggles[1]->is_on());
}

TEST(InputField, TypingWithLimitAndEndOfEdit) {
    test::UiFixture f;
    engine::Node& canvas = f.canvas("Canvas");
    engine::Node& node = f.element(canvas, "Name", {100, 100, 300, 40});
    engine::Node& label = f.element(node, "Text", {0, 0, 300, 40}, false);
    auto& text = label.add_component<engine::Text>();
    auto& field = node.add_component<engine::InputField>();
    field.text_component = &text;
    field.character_limit = 6;
    std::vector<std::string> ended;
    field.on_end_edit.add_listener([&](const std::string& s) { ended.push_back(s); });

    // If text went to fields without focus, this would fill the limit of 6 and the later check
    // would fail.
    engine::Input::inject_text("ignored");  // not selected yet
    f.h.frames(1);
    f.tap(1, {150, 120});
    EXPECT_TRUE(field.is_focused());
    EXPECT_EQ(engine::ui::selected(), &node);
    engine::Input::inject_text("Jürgen Müller");
    f.h.frames(1);
    // In UTF-8 the "ü" takes two bytes, so these six characters are seven bytes; a limit in bytes
    // would cut the last letter.
    EXPECT_EQ(field.text(), "Jürgen");  // six characters, not six bytes
    EXPECT_EQ(text.text, "Jürgen");
    EXPECT_TRUE(text.caret);
    // Down and up in a row make one key press, so the two frames below remove a single character.
    engine::Input::inject_key(engine::Key::Backspace, true);
    engine::Input::inject_key(engine::Key::Backspace, false);
    f.h.frames(2);
    EXPECT_EQ(field.text(), "Jürge");
    // Return ends the edit: the field loses focus and the text goes to on_end_edit once.
    engine::Input::inject_key(engine::Key::Return, true);
    f.h.frames(1);
    EXPECT_FALSE(field.is_focused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Jürge"}));

    // Pressing it again edits again; a touch elsewhere ends that edit.
    f.tap(1, {150, 120});
    EXPECT_TRUE(field.is_focused());
    // The field covers x 100 to 400 and y 100 to 140, so this point is well outside it.
    f.tap(1, {900, 600});
    EXPECT_FALSE(field.is_focused());
    // The second edit changed nothing, yet its end is reported too, with the same text.
    EXPECT_EQ(ended, (std::vector<std::string>{"Jürge", "Jürge"}));
}
