/*
 * Exercises the debugging aids: the frame-rate overlay and the long hold that reveals it, a scene
 * event that lets touches through an image, and the key that saves numbered screenshots. Input is
 * injected and frames are run through the harness, so the length of a hold is set by the frames
 * run between press and release. FPSDebug keeps show and instanceRef as statics, which outlive a
 * single harness, so a test that depends on show has to reset it first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/common/Tags.h"
#include "game/front_end/FPSDebug.h"
#include "game/front_end/HideImage.h"
#include "game/front_end/OnEvent.h"
#include "game/front_end/TakeScreenshot.h"
#include "tests/support/harness.h"

namespace {

using engine::Input;
using engine::Key;
using engine::PointerPhase;

// The component belongs to the engine inside h, so the returned reference must not be used after h
// is gone.
FPSDebug& overlay(test::Harness& h) {
    FPSDebug* debug = nullptr;
    h.build([&] { debug = &engine::create_node("FPS Debug").add_component<FPSDebug>(); });
    return *debug;
}

// Fingers are numbered from 1 and stand 100 apart: touches(3, ...) puts finger 3 at (300, 300),
// the same point the hold cases use when they lift and press it again.
void touches(int count, PointerPhase phase) {
    for (int id = 1; id <= count; ++id)
        Input::inject_pointer(id, phase, {100.0f * static_cast<float>(id), 300});
}

// One continuous hold of 5 s shows it: 300 frames at 60 FPS are enough; lifting a finger, or
// holding with two, starts over.
TEST(DebugOverlay, ShownAfterAFiveSecondHold) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture anything and work only on
        // the harness they are given.
        void (*hold)(test::Harness&);
        bool shown;
    };
    const Case cases[] = {
        {"Escape, 300 frames",
         [](test::Harness& h) {
             Input::inject_key(Key::Escape, true);
             // One frame more than the 300 that make up 5 s.
             h.frames(301);
         },
         true},
        {"Escape, 298 frames",
         [](test::Harness& h) {
             Input::inject_key(Key::Escape, true);
             // 298 frames are about 4.97 s. The two frames after the release bring the total to
             // 300, so a timer that ran on after the release would show the overlay.
             h.frames(298);
             Input::inject_key(Key::Escape, false);
             h.frames(2);
         },
         false},
        {"three fingers, 4.9 s twice",
         [](test::Harness& h) {
             touches(3, PointerPhase::Began);
             h.seconds(4.9);
             // Only one finger lifts; the other two stay down throughout. The two stretches add up
             // to 9.8 s, so the overlay stays hidden only if dropping below three fingers restarts
             // the count.
             Input::inject_pointer(3, PointerPhase::Ended, {300, 300});
             h.frames(1);
             Input::inject_pointer(3, PointerPhase::Began, {300, 300});
             h.seconds(4.9);
         },
         false},
        {"three fingers, 5.1 s",
         [](test::Harness& h) {
             touches(3, PointerPhase::Began);
             h.seconds(5.1);
         },
         true},
        {"two fingers, 6 s",
         [](test::Harness& h) {
             touches(2, PointerPhase::Began);
             h.seconds(6);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A static, so a case that showed the overlay would otherwise leave it set for the next
        // one.
        FPSDebug::show = false;
        test::Harness h;
        FPSDebug& debug = overlay(h);
        h.frames(1);
        c.hold(h);
        EXPECT_EQ(FPSDebug::show, c.shown);
        // Holds for the shown cases too: the timer does not stay at or above the limit once it has
        // fired.
        EXPECT_LT(debug.timer, 5);
    }
}

TEST(DebugOverlay, TextOfTheFrameTimeAndRate) {
    struct Case {
        float fps;
        const char* text;
    };
    // 1000 / 60 = 16.67 is rounded to 16.7; 1000 / 62.5 = 16 prints without a decimal, and the
    // rate 62.5 itself as 62; 1000 / 2000 = 0.5 loses its leading zero.
    for (const Case& c : {Case{60, "16.7 msf\n(60 FPS)"}, Case{62.5f, "16 msf\n(62 FPS)"},
                          Case{2000, ".5 msf\n(2000 FPS)"}})
        EXPECT_EQ(FPSDebug::format_text(c.fps), c.text) << c.fps;

    test::Harness h;
    FPSDebug& debug = overlay(h);
    h.frames(40);
    EXPECT_EQ(debug.fps_s, "16.7 msf\n(60 FPS)");
    // A frame that took no time leaves the reading as it was.
    const std::string before = debug.fps_s;
    // A rate computed as one over a frame time of 0 would be infinite. The number is checked
    // besides the text, since a bad value could sit in fps before the text is next rebuilt.
    for (int i = 0; i < 30; ++i) h.frames(1, 0.0);
    EXPECT_EQ(debug.fps_s, before);
    EXPECT_FLOAT_EQ(debug.fps, 60.0f);
}

TEST(DebugOverlay, SameRelativePlaceOnAnyScreenAndOneForTheRun) {
    test::Harness h;
    FPSDebug& debug = overlay(h);
    // Resized after the overlay was built, so the rectangle has to be worked out from the current
    // screen: y = 800 is half of 1600.
    engine::Screen::set_size(2560, 1600);
    const engine::ui::Rect r = debug.screen_rect();
    EXPECT_FLOAT_EQ(r.x, 20);
    EXPECT_FLOAT_EQ(r.y, 800);
    EXPECT_FLOAT_EQ(r.width, 200);
    EXPECT_FLOAT_EQ(r.height, 200);

    // The new scene brings an overlay of its own. The first must stay and the newcomer go, so the
    // pointer comparison matters as much as the count.
    h.load_scene("Another", [] { engine::create_node("FPS Debug").add_component<FPSDebug>(); });
    h.frames(2);
    EXPECT_EQ(FPSDebug::instanceRef.get(), &debug) << "kept across the load";
    EXPECT_EQ(engine::find_all<FPSDebug>().size(), 1u) << "the scene's copy destroyed itself";
}

TEST(DebugOverlay, SceneEventsAndTouchThroughImage) {
    test::Harness h;
    engine::Node* node = nullptr;
    h.build([&] {
        node = &engine::create_node("Badge");
        auto& hide = node->add_component<HideImage>();
        node->add_component<engine::Image>();
        // The method is bound by its name as a string, so the compiler does not notice when
        // hideImage is renamed.
        node->add_component<OnEvent>().onSwitchOn.add_binding(&hide, "hideImage");
    });
    // No frame is run after the build, so the switch-on event must already have fired within it.
    EXPECT_FALSE(node->get_component<engine::Image>()->raycast_target);
}

// Numbered pictures through the offscreen renderer; with nothing that draws, a log line and no
// number used up.
TEST(DebugOverlay, ScreenshotKeyWritesNumberedPictures) {
    for (bool drawn : {true, false}) {
        SCOPED_TRACE(drawn);
        test::HarnessOptions options;
        options.offscreen_frames = drawn;
        test::Harness h(options);
        h.build([] {
            engine::Node& cam = engine::create_node("Camera");
            cam.add_component<engine::Camera>();
            cam.set_tag(tags::MainCamera);
            engine::create_node("Tools").add_component<TakeScreenshot>();
        });
        h.frames(1);
        for (int i = 0; i < 2; ++i) {
            Input::inject_key(Key::L, true);
            h.frames(1);
            // Released for a frame, so that the second pass is a new press and not the first one
            // still held.
            Input::inject_key(Key::L, false);
            h.frames(1);
        }
        const auto dir = engine::Application::data_dir();
        EXPECT_EQ(std::filesystem::exists(dir / "Screenshot0.png"), drawn);
        EXPECT_EQ(std::filesystem::exists(dir / "Screenshot1.png"), drawn);
        // The key holds the next number to use: pictures 0 and 1 leave it at 2, and presses that
        // wrote nothing leave it at 0.
        EXPECT_EQ(h.pref_int("ScreenshotIndex"), drawn ? 2 : 0);
    }
}

}  // namespace
