// Which node gets each pointer event: the top-most graphic that takes touches, handlers found by
// walking up, up and drag to the node that took the down, several pointers at once.

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::PointerEventKind;
using engine::PointerPhase;
using engine::Vec2;
using test::Log;

namespace {

// Canvas (sort 0): A (100,100 200x100) with a child Label; B (250,120 200x100) after A, so B is
// on top where they overlap; C (600,100 100x100) with an image and no handler; Panel, a
// full-screen image, switched off. Top (sort order set by the case) holds Cover over A's corner.
struct Scene {
    explicit Scene(test::UiFixture& f) {
        engine::Node& canvas = f.canvas("Canvas");
        a = &f.element(canvas, "A", {100, 100, 200, 100});
        f.record(*a);
        label = &f.element(*a, "Label", {10, 10, 50, 50});
        b = &f.element(canvas, "B", {250, 120, 200, 100});
        f.record(*b);
        c = &f.element(canvas, "C", {600, 100, 100, 100});
        panel = &f.element(canvas, "Panel", {0, 0, 1280, 800});
        panel->set_active(false);
        top = &f.canvas("Top", 1);
        cover = &f.element(*top, "Cover", {100, 100, 50, 50});
        f.record(*cover);
        top->set_active(false);
    }
    engine::Node* a;
    engine::Node* label;
    engine::Node* b;
    engine::Node* c;
    engine::Node* panel;
    engine::Node* top;
    engine::Node* cover;
};

struct Step {
    int id;
    PointerPhase phase;
    Vec2 at;
    /// Runs before the step's event is injected.
    std::function<void(test::UiFixture&, Scene&)> before = nullptr;
};

struct Case {
    const char* name;
    std::function<void(test::UiFixture&, Scene&)> setup;
    std::vector<Step> steps;
    Log expected;
};

const Vec2 kInA{150, 150};
const Vec2 kOverlap{275, 150};
const Vec2 kInB{400, 150};
const Vec2 kInC{650, 150};
const Vec2 kOnLabel{115, 115};

void nothing(test::UiFixture&, Scene&) {}

Step down(int id, Vec2 at) { return {id, PointerPhase::Began, at}; }
Step move(int id, Vec2 at) { return {id, PointerPhase::Moved, at}; }
Step up(int id, Vec2 at) { return {id, PointerPhase::Ended, at}; }

const Log kTapA{"A.enter", "A.down", "A.up", "A.click", "A.exit"};

}  // namespace

TEST(PointerRouting, CasesTable) {
    const std::vector<Case> cases = {
        {"a tap clicks the element under it", nothing, {down(1, kInA), up(1, kInA)}, kTapA},
        {"where two overlap the later sibling is on top",
         nothing,
         {down(1, kOverlap), up(1, kOverlap)},
         {"B.enter", "B.down", "B.up", "B.click", "B.exit"}},
        {"a child without a handler passes the touch to its parent",
         nothing,
         {down(1, kOnLabel), up(1, kOnLabel)},
         kTapA},
        {"a child whose handler is switched off passes it on too",
         [](test::UiFixture& f, Scene& s) { f.record(*s.label).set_enabled(false); },
         {down(1, kOnLabel), up(1, kOnLabel)},
         kTapA},
        {"a full-screen panel blocks what lies below",
         [](test::UiFixture&, Scene& s) { s.panel->set_active(true); },
         {down(1, kInA), up(1, kInA)},
         {}},
        {"a panel whose group does not block lets touches through",
         [](test::UiFixture&, Scene& s) {
             s.panel->set_active(true);
             s.panel->add_component<engine::CanvasGroup>().blocks_raycasts = false;
         },
         {down(1, kInA), up(1, kInA)},
         kTapA},
        {"up over another element goes to the one that took the down, without a click",
         nothing,
         {down(1, kInA), move(1, kInB), up(1, kInB)},
         {"A.enter", "A.down", "A.exit", "B.enter", "A.up", "B.exit"}},
        {"back over the pressed element before the up still clicks",
         nothing,
         {down(1, kInA), move(1, kInB), move(1, kInA), up(1, kInA)},
         {"A.enter", "A.down", "A.exit", "B.enter", "B.exit", "A.enter", "A.up", "A.click",
          "A.exit"}},
        {"two pointers each keep their own element",
         nothing,
         {down(1, kInA), down(2, kInB), up(1, kInA), up(2, kInB)},
         {"A.enter", "A.down", "B.enter", "B.down", "A.up", "A.click", "A.exit", "B.up", "B.click",
          "B.exit"}},
        {"lifting one of two fingers on the same element leaves the other's press",
         nothing,
         {down(1, kInA), down(2, kInA), up(2, kInA), up(1, kInA)},
         {"A.enter", "A.down", "A.enter", "A.down", "A.up", "A.click", "A.exit", "A.up", "A.click",
          "A.exit"}},
        {"a dispatcher added at run time takes the next touch",
         nothing,
         {down(1, kInC),
          up(1, kInC),
          {1, PointerPhase::Began, kInC,
           [](test::UiFixture& f, Scene& s) {
               auto& events = s.c->add_component<engine::PointerEvents>();
               events.add(PointerEventKind::Down, [&f](auto&) { f.log.push_back("C.down"); });
               events.add(PointerEventKind::Up, [&f](auto&) { f.log.push_back("C.up"); });
           }},
          up(1, kInC)},
         {"C.down", "C.up"}},
        {"a canvas of higher sort order is on top",
         [](test::UiFixture&, Scene& s) { s.top->set_active(true); },
         {down(1, {120, 120}), up(1, {120, 120})},
         {"Cover.enter", "Cover.down", "Cover.up", "Cover.click", "Cover.exit"}},
        {"a canvas of lower sort order is below",
         [](test::UiFixture&, Scene& s) {
             s.top->get_component<engine::Canvas>()->sort_order = -1;
             s.top->set_active(true);
         },
         {down(1, {120, 120}), up(1, {120, 120})},
         kTapA},
        {"a canvas switched off takes nothing",
         [](test::UiFixture&, Scene& s) {
             s.top->set_active(true);
             s.top->get_component<engine::Canvas>()->set_enabled(false);
         },
         {down(1, {120, 120}), up(1, {120, 120})},
         kTapA},
        {"an element hidden while pressed gets no up; the next touch goes below",
         nothing,
         {down(1, kOverlap),
          {1, PointerPhase::Ended, kOverlap,
           [](test::UiFixture&, Scene& s) { s.b->set_active(false); }},
          down(1, kOverlap),
          up(1, kOverlap)},
         {"B.enter", "B.down", "A.enter", "A.down", "A.up", "A.click", "A.exit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::UiFixture f;
        Scene scene(f);
        c.setup(f, scene);
        for (const Step& s : c.steps) {
            if (s.before) s.before(f, scene);
            f.step(s.id, s.phase, s.at);
        }
        EXPECT_EQ(f.log, c.expected);
    }
}

// The steering wheel's way: a dispatcher with down, drag and up entries, added at the first
// frame; the drag reaches it at once (no threshold for a node dragging itself) with positions.
TEST(PointerRouting, DispatcherGetsDragsOfItsOwnPress) {
    test::UiFixture f;
    engine::Node& canvas = f.canvas("Canvas");
    engine::Node& wheel = f.element(canvas, "Wheel", {500, 300, 200, 200});
    std::vector<Vec2> drags;
    bool pressed = false;
    auto& events = wheel.add_component<engine::PointerEvents>();
    events.add(PointerEventKind::Down, [&](auto&) { pressed = true; });
    events.add(PointerEventKind::Drag,
               [&](const engine::PointerEventData& e) { drags.push_back(e.position); });
    events.add(PointerEventKind::Up, [&](auto&) { pressed = false; });

    f.down(3, {600, 310});
    EXPECT_TRUE(pressed);
    f.move(3, {603, 311});
    f.move(3, {900, 400});  // off the wheel: the drag still comes to it
    EXPECT_EQ(drags, (std::vector<Vec2>{{603, 311}, {900, 400}}));
    f.up(3, {900, 400});
    EXPECT_FALSE(pressed);
}

// A button inside a scroll view: a small wobble still clicks; a drag past the threshold goes to
// the view, which moves its content, and the button lets go without a click.
TEST(PointerRouting, ScrollViewTakesDragsFromItsButtons) {
    test::UiFixture f;
    engine::Node& canvas = f.canvas("Canvas");
    engine::Node& view = f.element(canvas, "View", {100, 100, 400, 300});
    engine::Node& content = f.element(view, "Content", {0, 0, 400, 1000}, false);
    engine::Node& card = f.element(content, "Card", {0, 0, 400, 100});
    auto& scroll = view.add_component<engine::ScrollRect>();
    scroll.content = content.get_component<engine::UiRect>();
    scroll.horizontal = false;
    scroll.inertia = false;
    int clicks = 0;
    card.add_component<engine::Button>().on_click.add_listener([&] { ++clicks; });

    f.down(1, {200, 150});
    f.move(1, {200, 145});  // under the threshold
    f.up(1, {200, 145});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(content.get_component<engine::UiRect>()->anchored_position, Vec2(0, 0));

    f.down(1, {200, 190});
    f.move(1, {200, 185});  // 5 px: still a press of the card
    f.move(1, {200, 140});  // past the threshold: the view takes the pointer (moves 45)
    f.move(1, {200, 90});
    f.up(1, {200, 90});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(content.get_component<engine::UiRect>()->anchored_position, Vec2(0, -95));

    // Dragging down past the top edge (on the view itself, which drags at once) stops there.
    f.down(1, {200, 150});
    f.move(1, {200, 200});
    f.move(1, {200, 390});
    f.up(1, {200, 390});
    EXPECT_EQ(content.get_component<engine::UiRect>()->anchored_position, Vec2(0, 0));
    EXPECT_FLOAT_EQ(scroll.vertical_normalized_position(), 1.0f);
}

// With inertia the content glides on after a quick drag, slows down and stops at its end; the
// wheel over the view scrolls it by its sensitivity.
TEST(PointerRouting, ScrollViewGlidesAndTakesTheWheel) {
    test::UiFixture f;
    engine::Node& canvas = f.canvas("Canvas");
    engine::Node& view = f.element(canvas, "View", {100, 100, 400, 300});
    engine::Node& content = f.element(view, "Content", {0, 0, 400, 1000}, false);
    auto& scroll = view.add_component<engine::ScrollRect>();
    scroll.content = content.get_component<engine::UiRect>();
    scroll.horizontal = false;
    auto& pos = content.get_component<engine::UiRect>()->anchored_position;

    f.down(1, {200, 390});
    for (float y = 370; y >= 290; y -= 20) f.move(1, {200, y});  // 20 px a frame
    f.up(1, {200, 290});
    const float released = pos.y;
    EXPECT_LT(released, -100.0f);             // the drag moved it 100; it glides from there
    EXPECT_LT(scroll.velocity().y, -500.0f);  // about 1200 units a second
    f.h.frames(1);
    EXPECT_LT(pos.y, released);  // still moving
    const float speed = scroll.velocity().y;
    f.h.frames(1);
    EXPECT_GT(scroll.velocity().y, speed);  // slowing down
    f.h.frames(600);
    EXPECT_EQ(scroll.velocity(), Vec2(0, 0));
    EXPECT_GE(pos.y, -700.0f);  // never past the bottom end (1000 - 300)

    scroll.stop_movement();
    pos = {0, -300};
    engine::Input::inject_pointer(0, PointerPhase::Moved, {300, 200});  // the mouse over the view
    engine::Input::inject_scroll({0, 2});
    f.h.frames(1);
    EXPECT_FLOAT_EQ(pos.y, -260.0f);  // two notches of 20 units towards the top
    engine::Input::inject_pointer(0, PointerPhase::Moved, {900, 200});  // elsewhere: nothing
    engine::Input::inject_scroll({0, 2});
    f.h.frames(1);
    EXPECT_FLOAT_EQ(pos.y, -260.0f);
}
