// Sampling of pointers and keys at the start of a frame, axes with sensitivity and gravity,
// drag and scroll axes, emulated tilt, and the desktop mapping of window-system events.

#include "engine/input/input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/input/input_system.h"
#include "tests/support/harness.h"

using engine::Input;
using engine::Key;
using engine::PointerPhase;
using engine::Vec2;

namespace {

using test::no_content;

test::Harness harness() { return test::Harness(no_content()); }

}  // namespace

TEST(InputSampling, PointerPhasesAndDeltas) {
    auto h = harness();
    Input::inject_pointer(4, PointerPhase::Began, {100, 100});
    EXPECT_EQ(Input::pointer_count(), 0);  // applied at the next sampling
    h.frames(1);
    ASSERT_EQ(Input::pointer_count(), 1);
    EXPECT_EQ(Input::pointer(0).id, 4);
    EXPECT_EQ(Input::pointer(0).phase, PointerPhase::Began);
    EXPECT_EQ(Input::pointer(0).delta, Vec2(0, 0));
    h.frames(1);
    EXPECT_EQ(Input::pointer(0).phase, PointerPhase::Stationary);
    Input::inject_pointer(4, PointerPhase::Moved, {110, 95});
    Input::inject_pointer(4, PointerPhase::Moved, {130, 90});
    h.frames(1);
    EXPECT_EQ(Input::pointer(0).phase, PointerPhase::Moved);
    EXPECT_EQ(Input::pointer(0).delta, Vec2(30, -10));  // both moves of the frame
    EXPECT_EQ(Input::pointer(0).press_position, Vec2(100, 100));
    Input::inject_pointer(4, PointerPhase::Ended, {130, 90});
    h.frames(1);
    EXPECT_EQ(Input::pointer(0).phase, PointerPhase::Ended);
    h.frames(1);
    EXPECT_EQ(Input::pointer_count(), 0);
    EXPECT_EQ(Input::pointer(0).id, -1);  // out of range reads as no pointer
}

// A press and its release within one frame are both seen, one frame after the other.
TEST(InputSampling, TapsWithinOneFrameAreNotLost) {
    auto h = harness();
    Input::inject_pointer(1, PointerPhase::Began, {5, 5});
    Input::inject_pointer(1, PointerPhase::Ended, {5, 5});
    Input::inject_key(Key::Space, true);
    Input::inject_key(Key::Space, false);
    h.frames(1);
    EXPECT_EQ(Input::find_pointer(1)->phase, PointerPhase::Began);
    EXPECT_TRUE(Input::key_down(Key::Space));
    EXPECT_TRUE(Input::key(Key::Space));
    EXPECT_FALSE(Input::key_up(Key::Space));
    h.frames(1);
    EXPECT_EQ(Input::find_pointer(1)->phase, PointerPhase::Ended);
    EXPECT_FALSE(Input::key_down(Key::Space));
    EXPECT_FALSE(Input::key(Key::Space));
    EXPECT_TRUE(Input::key_up(Key::Space));
    h.frames(1);
    EXPECT_FALSE(Input::key_up("space"));
    EXPECT_EQ(Input::pointer_count(), 0);
}

TEST(InputSampling, KeysByNameAndTheBackKey) {
    auto h = harness();
    EXPECT_EQ(engine::key_from_name("Left Shift"), Key::LeftShift);
    EXPECT_EQ(engine::key_from_name("nope"), Key::None);
    EXPECT_EQ(engine::key_name(Key::Digit7), "7");
    Input::inject_key(Key::Escape, true);
    h.frames(1);
    EXPECT_TRUE(Input::back_pressed());
    EXPECT_TRUE(Input::back_held());
    Input::inject_key(Key::Escape, true);  // a repeat does not press again
    h.frames(1);
    EXPECT_FALSE(Input::back_pressed());
    EXPECT_TRUE(Input::back_held());
}

// Key axes move by sensitivity x dt towards the held keys' target, back by gravity x dt, and
// snap through 0 when the target reverses.
TEST(InputAxes, KeyAxesRamp) {
    engine::AxisSettings s;
    s.sensitivity = 3;
    s.gravity = 5;
    struct Case {
        float value, target, dt, want;
    };
    const Case cases[] = {
        {0, 1, 0.1f, 0.3f},       {0.9f, 1, 0.1f, 1},      {0.5f, 0, 0.05f, 0.25f},
        {0.2f, 0, 0.1f, 0},       {0.6f, -1, 0.1f, -0.3f}, {-0.6f, -1, 0.1f, -0.9f},
        {-0.2f, 0, 0.02f, -0.1f}, {0, 0, 0.1f, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(engine::step_key_axis(c.value, c.target, s, c.dt), c.want, 1e-6)
            << c.value << " -> " << c.target;
    s.snap = false;
    EXPECT_NEAR(engine::step_key_axis(0.6f, -1, s, 0.1f), 0.3f, 1e-6);

    // Through the engine: "Horizontal" (sensitivity and gravity 3) over 1/60 s frames.
    auto h = harness();
    Input::inject_key(Key::D, true);
    h.frames(10);
    EXPECT_NEAR(Input::axis("Horizontal"), 0.5f, 1e-4);
    EXPECT_EQ(Input::axis_raw("Horizontal"), 1);
    h.frames(30);
    EXPECT_EQ(Input::axis("Horizontal"), 1);
    Input::inject_key(Key::Left, true);  // both held: target 0, back by gravity
    h.frames(10);
    EXPECT_NEAR(Input::axis("Horizontal"), 0.5f, 1e-4);
    Input::inject_key(Key::D, false);  // only Left: snaps to 0 and ramps down
    h.frames(1);
    EXPECT_NEAR(Input::axis("Horizontal"), -0.05f, 1e-4);
    EXPECT_EQ(Input::axis("no such axis"), 0);
}

TEST(InputAxes, DragAndScrollAxes) {
    auto h = harness();
    Input::inject_pointer(0, PointerPhase::Began, {400, 400});
    h.frames(1);
    EXPECT_TRUE(Input::mouse_button(0));
    EXPECT_TRUE(Input::mouse_button_down(0));
    EXPECT_EQ(Input::axis("Mouse X"), 0);  // no movement on the first frame
    Input::inject_pointer(0, PointerPhase::Moved, {430, 380});
    Input::inject_scroll({0, 2});
    h.frames(1);
    EXPECT_NEAR(Input::axis("Mouse X"), 3.0f, 1e-5);  // 30 px x 0.1
    EXPECT_NEAR(Input::axis("Mouse Y"), 2.0f, 1e-5);  // 20 px up
    EXPECT_NEAR(Input::axis("Mouse ScrollWheel"), 0.2f, 1e-5);
    h.frames(1);
    EXPECT_EQ(Input::axis("Mouse X"), 0);
    EXPECT_EQ(Input::axis("Mouse ScrollWheel"), 0);
    Input::inject_pointer(0, PointerPhase::Ended, {430, 380});
    h.frames(1);
    EXPECT_TRUE(Input::mouse_button_up(0));
    EXPECT_FALSE(Input::mouse_button(0));
    // A finger is the primary pointer while the mouse is up.
    Input::inject_pointer(3, PointerPhase::Began, {10, 10});
    Input::inject_pointer(3, PointerPhase::Moved, {10, 10});
    h.frames(2);
    Input::inject_pointer(3, PointerPhase::Moved, {0, 10});
    h.frames(1);
    EXPECT_TRUE(Input::mouse_button(0));
    EXPECT_NEAR(Input::axis("Mouse X"), -1.0f, 1e-5);
}

TEST(InputDevice, TiltIsEmulatedAndCanBeInjected) {
    auto h = harness();
    EXPECT_EQ(Input::acceleration(), engine::Vec3(0, 0, -1));
    Input::inject_key(Key::Right, true);
    h.frames(15);  // 2 g per second for 0.25 s
    EXPECT_NEAR(Input::acceleration().x, 0.5f, 1e-4);
    EXPECT_NEAR(glm::length(Input::acceleration()), 1.0f, 1e-5);
    h.frames(30);
    EXPECT_EQ(Input::acceleration().x, 1.0f);  // never past 1 g
    Input::inject_key(Key::Right, false);
    Input::inject_stick_x(-0.5f);
    h.frames(60);
    EXPECT_NEAR(Input::acceleration().x, -0.5f, 1e-4);  // the stick's own target
    Input::inject_acceleration({0.3f, -0.9f, 0.1f});
    h.frames(1);
    EXPECT_EQ(Input::acceleration(), engine::Vec3(0.3f, -0.9f, 0.1f));
}

// Window-system events as the window driver passes them on.
TEST(InputDesktop, SdlEventsMapToPointersKeysAndAxes) {
    auto h = harness();
    auto* input = engine::InputSystem::current();
    ASSERT_NE(input, nullptr);
    auto send = [&](SDL_Event e) { input->on_platform_event(&e); };

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 200;
    e.button.y = 150;
    send(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_W;
    send(e);
    e = {};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "é");
    send(e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    send(e);
    e = {};
    e.type = SDL_MOUSEMOTION;  // a finger's copy as a mouse: ignored
    e.motion.which = SDL_TOUCH_MOUSEID;
    e.motion.x = 999;
    send(e);
    h.frames(1);
    ASSERT_NE(Input::find_pointer(0), nullptr);
    EXPECT_EQ(Input::find_pointer(0)->position, Vec2(200, 150));
    ASSERT_NE(Input::find_pointer(1), nullptr);
    EXPECT_EQ(Input::find_pointer(1)->position, Vec2(640, 200));  // 1280 x 800 screen
    EXPECT_TRUE(Input::key_down(Key::W));
    EXPECT_EQ(Input::text_input(), "é");
    EXPECT_EQ(Input::pointer_count(), 2);

    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = 220;
    e.motion.y = 150;
    send(e);
    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -1;
    send(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    send(e);
    h.frames(1);
    EXPECT_EQ(Input::find_pointer(0)->delta, Vec2(20, 0));
    EXPECT_NEAR(Input::axis("Mouse ScrollWheel"), -0.1f, 1e-6);
    EXPECT_TRUE(Input::back_pressed());

    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(e);
    h.frames(1);
    EXPECT_EQ(Input::find_pointer(0)->phase, PointerPhase::Cancelled);
    EXPECT_EQ(Input::find_pointer(1)->phase, PointerPhase::Cancelled);
    EXPECT_TRUE(Input::key_up(Key::W));
    EXPECT_FALSE(Input::key(Key::Escape));
}
