// Keys that press on-screen elements: a bound key holds a pointer of its own on the element's
// centre, so the element (a pedal) reacts exactly as to a finger, through the same routing.

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "tests/support/harness.h"

using engine::Input;
using engine::InputBindings;
using engine::Key;
using engine::Vec2;

namespace {

using test::no_content;

// A pedal as the game writes one: pressed between its pointer's down and up.
class Pedal : public engine::Component, public engine::PointerHandler {
public:
    void on_pointer_down(const engine::PointerEventData& e) override {
        pressing = true;
        ++downs;
        at = e.position;
        pointer = e.pointer_id;
    }
    void on_pointer_up(const engine::PointerEventData&) override { pressing = false; }
    bool pressing = false;
    int downs = 0;
    Vec2 at{0, 0};
    int pointer = -1;
};

struct Pedals {
    Pedals() : h(no_content()) {
        engine::Node& canvas = h.world().create("Canvas");
        canvas.add_component<engine::Canvas>();
        engine::Node& group = h.world().create("Pedals", &canvas);
        group.add_component<engine::UiRect>().stretch();
        gas = &make(group, "Gas", {1000, 500, 200, 250});
        brake = &make(group, "Brake", {80, 500, 200, 250});
        cover = &h.world().create("Pause", &canvas);
        cover->add_component<engine::UiRect>().stretch();
        cover->add_component<engine::Image>();
        cover->set_active(false);
    }
    Pedal& make(engine::Node& parent, const std::string& name, engine::ui::Rect r) {
        engine::Node& n = h.world().create(name, &parent);
        n.add_component<engine::UiRect>().set_rect(r);
        n.add_component<engine::Image>();
        return n.add_component<Pedal>();
    }
    void key(Key k, bool down) {
        Input::inject_key(k, down);
        h.frames(1);
    }
    test::Harness h;
    Pedal* gas;
    Pedal* brake;
    engine::Node* cover;
};

}  // namespace

TEST(KeyBindings, HeldKeyPressesTheElementLikeAFinger) {
    Pedals p;
    InputBindings::bind_key_to_element(Key::Up, "Canvas/Pedals/Gas");
    EXPECT_EQ(InputBindings::element_for(Key::Up), "Canvas/Pedals/Gas");
    EXPECT_EQ(engine::ui::element_center("Canvas/Pedals/Gas"), Vec2(1100, 625));

    p.key(Key::Up, true);
    EXPECT_TRUE(p.gas->pressing);
    EXPECT_EQ(p.gas->at, Vec2(1100, 625));
    EXPECT_GE(p.gas->pointer, engine::kFirstBoundPointerId);
    EXPECT_EQ(Input::pointer_count(), 1);
    EXPECT_FALSE(Input::mouse_button(0));  // not the primary pointer
    p.h.frames(30);
    EXPECT_TRUE(p.gas->pressing);
    EXPECT_EQ(p.gas->downs, 1);  // held, not repeated

    // A finger on the brake at the same time is its own pointer.
    Input::inject_pointer(1, engine::PointerPhase::Began, {180, 625});
    p.h.frames(1);
    EXPECT_TRUE(p.brake->pressing);
    EXPECT_TRUE(p.gas->pressing);
    p.key(Key::Up, false);
    EXPECT_FALSE(p.gas->pressing);
    EXPECT_TRUE(p.brake->pressing);
    p.h.frames(1);
    EXPECT_EQ(Input::pointer_count(), 1);  // only the finger is left
}

TEST(KeyBindings, RoutingDecidesAsForAFinger) {
    Pedals p;
    InputBindings::bind_key_to_element(Key::Space, "Canvas/Pedals/Gas");

    // A panel over the pedals takes the press.
    p.cover->set_active(true);
    p.key(Key::Space, true);
    EXPECT_FALSE(p.gas->pressing);
    p.key(Key::Space, false);
    p.cover->set_active(false);

    // A hidden element is not pressed; shown while the key is held, it is.
    p.gas->node().set_active(false);
    p.key(Key::Space, true);
    EXPECT_EQ(Input::pointer_count(), 0);
    p.gas->node().set_active(true);
    p.h.frames(1);
    EXPECT_TRUE(p.gas->pressing);

    // Moving the binding while held lets go of the old element and presses the new one.
    InputBindings::bind_key_to_element(Key::Space, "Canvas/Pedals/Brake");
    p.h.frames(1);
    EXPECT_FALSE(p.gas->pressing);
    EXPECT_TRUE(p.brake->pressing);
    InputBindings::unbind_key(Key::Space);
    p.h.frames(1);
    EXPECT_FALSE(p.brake->pressing);
    EXPECT_EQ(InputBindings::element_for(Key::Space), "");

    // An unknown path presses nothing.
    InputBindings::bind_key_to_element(Key::X, "Canvas/Pedals/Nitro");
    p.key(Key::X, true);
    EXPECT_EQ(Input::pointer_count(), 0);
}
