// The race HUD as a desktop player meets it: the gas-mode switch mid-run, the layout on every
// window shape, the pedals' pressed look and the keys' steer.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/hud/desktop_keys.h"
#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_UIController.h"
#include "game/player_car/Olvex_UISteeringWheelController.h"
#include "tests/support/harness.h"

using engine::Input;
using engine::Key;
using engine::Prefs;
using engine::Vec2;

namespace {

// Ties a scheme's preference key to the names of its objects under the HUD canvas, so one loop can
// run the same checks on each scheme.
struct Scheme {
    const char* key;
    const char* panel;
    const char* manual;  // the scheme's manual object, which carries its gas pedal
};
const Scheme kSchemes[] = {{"Control1", "Steering Wheel Panel", "Manual Steering"},
                           {"Control2", "Tilt Panel", "Manual Tilt"},
                           {"Control3", "Buttons Panel", "Manual Buttons"}};

// Loads the test course under one control scheme and gas mode, and finds HUD nodes by path. The
// car pointer is borrowed from the loaded scene, so it is good only while this Course lives.
struct Course {
    test::Harness h;
    Olvex_CarControllerV3* car = nullptr;
    Course(const char* scheme, int auto_gas) {
        Prefs::set_int("Controls", 1);
        // Clears all three scheme keys before setting one, since a key left at 1 by an earlier
        // Course would leave two schemes chosen. For "Control2" the keys end as 0, 1, 0.
        for (const Scheme& s : kSchemes) Prefs::set_int(s.key, 0);
        Prefs::set_int(scheme, 1);
        Prefs::set_int("Auto_Control", auto_gas);
        Prefs::set_int("EndTutorial", 1);
        // The scene loads only after every preference is written, so its objects start up with
        // this scheme and gas mode already in place.
        h.load_scene("TestCourse");
        car = engine::find("Varnok")->get_component<Olvex_CarControllerV3>();
        h.frames(2);
    }
    // Paths are relative to UICanvas and must name an existing node, because callers use the
    // result without a null check.
    engine::Node* at(const std::string& path) { return engine::find("UICanvas")->find_child(path); }
    // Worked out anew on each call, so it follows a change of window size or of the control's
    // rectangle.
    Vec2 centre(const std::string& path) {
        return at(path)->get_component<engine::UiRect>()->screen_center();
    }
    // Press and release fall in different frames, so the UI meets them as two events of pointer 1.
    // The two frames after the release let the click take effect before a test looks at the
    // result.
    void click(const std::string& path) {
        Input::inject_pointer(1, engine::PointerPhase::Began, centre(path));
        h.frames(1);
        Input::inject_pointer(1, engine::PointerPhase::Ended, centre(path));
        h.frames(2);
    }
    // Every control on screen: pedals, buttons and the steering wheel.
    std::vector<engine::Node*> controls() {
        // A node must carry just one of the three component types: listed twice, it would be
        // reported as overlapping itself. Hidden controls are left for the caller to filter out.
        std::vector<engine::Node*> out;
        for (auto* p : engine::find("UICanvas")->get_components_in_children<Olvex_UIController>())
            out.push_back(&p->node());
        for (auto* b : engine::find("UICanvas")->get_components_in_children<engine::Button>())
            out.push_back(&b->node());
        for (auto* w : engine::find("UICanvas")
                           ->get_components_in_children<Olvex_UISteeringWheelController>())
            out.push_back(&w->node());
        return out;
    }
};

}  // namespace

// After a click on the gas-mode button the scheme's gas pedal is on screen at once and Up
// drives the car; back to automatic gas it goes again, and the car gets full gas.
TEST(ControlHud, SwitchingTheGasModeMidRunWorksAtOnceInEverySchemeBothWays) {
    for (const Scheme& s : kSchemes) {
        // A fresh Course on each pass puts the preferences back to automatic gas, which the
        // previous pass may have changed.
        Course c(s.key, 1);
        // For Control2 this gives "Manual Marks/Manual Tilt/Gas".
        const std::string gas = std::string("Manual Marks/") + s.manual + "/Gas";
        EXPECT_FALSE(c.at(gas)->active_in_tree()) << s.key;
        c.h.seconds(1);
        c.click("Top Buttons/Manual Gas");
        // The fallback is the opposite of the expected value, here and in the check for 1 below,
        // so a missing key fails instead of passing by default.
        EXPECT_EQ(Prefs::get_int("Auto_Control", 1), 0) << s.key;
        EXPECT_TRUE(c.at(gas)->active_in_tree()) << s.key << ": the gas pedal shows";
        EXPECT_TRUE(c.at("Top Buttons/Auto Gas")->active_in_tree()) << s.key << ": the way back";
        EXPECT_FALSE(c.at("Top Buttons/Manual Gas")->active_in_tree()) << s.key;
        // Leaves the gas input time to fall from its automatic value to zero before it is checked.
        c.h.seconds(1.5);
        EXPECT_FLOAT_EQ(c.car->gasInput, 0) << s.key << ": no gas untouched";
        Input::inject_key(Key::Up, true);
        c.h.seconds(1);
        EXPECT_GT(c.car->gasInput, 0.9f) << s.key << ": Up presses the manual gas pedal";
        // Sampled with the pedal already down for a second, so the next check shows the car still
        // gaining speed: more than 5 in one further second.
        const float speed = c.car->speed;
        c.h.seconds(1);
        EXPECT_GT(c.car->speed, speed + 5) << s.key;
        // Up is let go before the switch back, so the full gas checked at the end comes from the
        // automatic mode and not from the key.
        Input::inject_key(Key::Up, false);
        c.click("Top Buttons/Auto Gas");
        EXPECT_EQ(Prefs::get_int("Auto_Control", 0), 1) << s.key;
        EXPECT_FALSE(c.at(gas)->active_in_tree()) << s.key << ": the gas pedal goes";
        EXPECT_TRUE(c.at("Top Buttons/Manual Gas")->active_in_tree()) << s.key;
        EXPECT_FLOAT_EQ(c.car->gasInput, 1) << s.key << ": automatic gas again";
    }
}

// On any window shape every control on screen is whole, apart from the others and takes the
// touch at its centre; the corners' controls keep to their corners.
TEST(ControlHud, ControlsStayWholeApartAndTouchableOnEveryWindowShape) {
    const std::pair<int, int> sizes[] = {{1280, 800}, {640, 360}, {1280, 400},  {1000, 800},
                                         {600, 800},  {360, 640}, {2560, 1080}, {3840, 2160}};
    // No frame is stepped between the resize and the reads, so both the rectangles and the raycast
    // must follow the new size at once.
    auto check = [&](Course& c, const std::string& layout) {
        for (auto [w, h] : sizes) {
            engine::Screen::set_size(w, h);
            const std::string where = layout + " at " + std::to_string(w) + "x" + std::to_string(h);
            std::vector<engine::ui::Rect> seen;
            std::vector<std::string> names;
            for (engine::Node* n : c.controls()) {
                // Controls of the other gas mode stay in the tree but hidden; they take no part in
                // the overlap and touch checks.
                if (!n->active_in_tree()) continue;
                const engine::ui::Rect r = n->get_component<engine::UiRect>()->screen_rect();
                const std::string name = n->path();
                // Half a pixel of slack absorbs rounding: in a 640 wide window a right edge at
                // 640.5 still passes.
                EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f &&
                            r.y + r.height <= h + 0.5f)
                    << name << " is cut off " << where;
                // Comparing only with the controls already seen tests each pair once.
                for (std::size_t i = 0; i < seen.size(); ++i) {
                    const engine::ui::Rect& o = seen[i];
                    // Being clear on one axis is enough, and up to one pixel of overlap is
                    // allowed. With one control ending at x = 100, a neighbour starting at 99
                    // passes and one starting at 98.5 does not, unless they are clear in y.
                    const bool apart = r.x + r.width <= o.x + 1 || o.x + o.width <= r.x + 1 ||
                                       r.y + r.height <= o.y + 1 || o.y + o.height <= r.y + 1;
                    EXPECT_TRUE(apart) << name << " overlaps " << names[i] << " " << where;
                }
                seen.push_back(r);
                names.push_back(name);
                // The ray may hit a child of the control, so the loop climbs from the hit until it
                // meets the control. If something else covers the centre, the climb ends in null
                // and the check fails.
                engine::Node* hit = engine::UiSystem::current()->raycast(r.center());
                while (hit && hit != n) hit = hit->parent();
                EXPECT_EQ(hit, n) << name << " does not take its touch " << where;
            }
        }
        // The window size outlives this call, so it is put back for the click and the layouts that
        // follow.
        engine::Screen::set_size(1280, 800);
    };
    for (const Scheme& s : kSchemes) {
        Course automatic(s.key, 1);
        check(automatic, std::string(s.key) + " automatic");
        automatic.click("Top Buttons/Manual Gas");
        check(automatic, std::string(s.key) + " switched to manual");
    }
    // Manual gas is reached in two ways, switched to in a running scene above and loaded from the
    // preference here, and both layouts must hold.
    for (const Scheme& s : kSchemes) {
        Course manual(s.key, 0);
        check(manual, std::string(s.key) + " manual");
    }
    // The corners: the gas pedal bottom right, the top buttons top right, the steer buttons
    // bottom left, on a wide and on a tall window.
    Course c("Control3", 0);
    for (auto [w, h] : {std::pair{2560, 1080}, std::pair{600, 800}}) {
        engine::Screen::set_size(w, h);
        const auto gas =
            c.at("Manual Marks/Manual Buttons/Gas")->get_component<engine::UiRect>()->screen_rect();
        const auto top = c.at("Top Buttons/Camera")->get_component<engine::UiRect>()->screen_rect();
        const auto left = c.at("Controls/Buttons Panel/Manual/Left")
                              ->get_component<engine::UiRect>()
                              ->screen_rect();
        // Limits are fractions of the window, with y growing downwards. At 600x800 the gas pedal
        // must reach past x = 570 and y = 720, the top button must start above y = 200, and the
        // steer button must start left of x = 60.
        EXPECT_GT(gas.x + gas.width, w * 0.95f) << w << "x" << h;
        EXPECT_GT(gas.y + gas.height, h * 0.9f) << w << "x" << h;
        EXPECT_GT(top.x + top.width, w * 0.95f) << w << "x" << h;
        EXPECT_LT(top.y, h * 0.25f) << w << "x" << h;
        EXPECT_LT(left.x, w * 0.1f) << w << "x" << h;
        EXPECT_GT(left.y + left.height, h * 0.9f) << w << "x" << h;
    }
    engine::Screen::set_size(1280, 800);
}

// Held by key or by mouse, a pedal squeezes and darkens, and a brake lights its rim; let go it
// comes back.
TEST(ControlHud, PedalsShowAPressedLookByKeyAndByMouse) {
    Course c("Control2", 0);
    auto look = [&](const std::string& path) {
        engine::Node* n = c.at(path);
        return std::pair{n->get_component<engine::UiRect>()->scale.x,
                         n->get_component<engine::Image>()->color.x};
    };
    const std::string gas = "Manual Marks/Manual Tilt/Gas",
                      brake = "Controls/Tilt Panel/Manual/Brake";
    const auto [gas_scale, gas_red] = look(gas);
    EXPECT_FLOAT_EQ(gas_scale, 1);
    Input::inject_key(Key::Up, true);
    // Twelve frames, 0.2 s at 60 frames a second, give the look time to change; the same span must
    // also bring it fully back.
    c.h.frames(12);
    EXPECT_LT(look(gas).first, 0.95f) << "the gas pedal is squeezed";
    // Measured against the resting colour, as the image may be tinted: a resting red of 0.5 has to
    // drop below 0.4.
    EXPECT_LT(look(gas).second, gas_red * 0.8f) << "and darker";
    Input::inject_key(Key::Up, false);
    c.h.frames(12);
    EXPECT_FLOAT_EQ(look(gas).first, 1);
    EXPECT_FLOAT_EQ(look(gas).second, gas_red);

    EXPECT_FALSE(c.at(brake + "/Pressed")->active_self());
    Input::inject_pointer(1, engine::PointerPhase::Began, c.centre(brake));
    c.h.frames(12);
    EXPECT_TRUE(c.at(brake + "/Pressed")->active_self()) << "the brake lights its rim";
    EXPECT_LT(look(brake).first, 0.95f);
    Input::inject_pointer(1, engine::PointerPhase::Ended, c.centre(brake));
    c.h.frames(12);
    EXPECT_FALSE(c.at(brake + "/Pressed")->active_self());
    EXPECT_FLOAT_EQ(look(brake).first, 1);
    // The Pressed rim is a child of the same brake node, so it has to come before Glow in the
    // child order.
    EXPECT_EQ(c.at(brake)->child(c.at(brake)->child_count() - 1)->name(), "Glow")
        << "the glow stays the last child, for the tutorial";
}

// At 65 km/h in the tilt scheme of a fresh start, a 0.3 s tap of Left moves the car over by a
// lane and a two-second hold takes it round a curve, without a slide or a spin.
TEST(DesktopKeys, ATapChangesLaneAndAHoldTakesACurve) {
    // Limits for one hold time in seconds: the heading change must lie between least and most, and
    // the slip must stay below its own limit, all in degrees.
    struct Case {
        float hold;
        float most_heading, least_heading, most_slip;
    };
    for (const Case k : {Case{0.3f, 10, 1, 5}, Case{2.0f, 90, 30, 20}}) {
        test::Harness h;
        h.load_scene("TestCourse");
        engine::Node* car = engine::find("Varnok");
        auto* ctl = car->get_component<Olvex_CarControllerV3>();
        auto* body = car->get_component<engine::RigidBody>();
        // Degrees from +z towards +x: 0 facing +z, 90 facing +x, -90 facing -x.
        auto heading = [&] {
            const engine::Vec3 f = car->transform().forward();
            return std::atan2(f.x, f.z) * engine::math::kRad2Deg;
        };
        // Angle between the way the car moves and the way it points, both flattened so that slopes
        // and pitch don't count. Near standstill the direction of motion means nothing, so it
        // reads as 0.
        auto slip = [&] {
            engine::Vec3 v = body->velocity(), f = car->transform().forward();
            v.y = f.y = 0;
            if (engine::math::magnitude(v) < 1) return 0.0f;
            return engine::math::angle(v, f);
        };
        // No key is held, so the car gets up to speed by itself. The cap of 1200 frames, 20 s,
        // keeps a car that never gets there from hanging the test.
        for (int i = 0; i < 1200 && ctl->speed < 65; ++i) h.frames(1);
        ASSERT_GE(ctl->speed, 65);
        const float start = heading();
        const float x = car->transform().position().x;
        float most_slip = 0;
        Input::inject_key(Key::Left, true);
        // Hold time in frames: 0.3 s is 18 and 2 s is 120.
        for (int i = 0; i < static_cast<int>(k.hold * 60); ++i) {
            h.frames(1);
            most_slip = std::max(most_slip, slip());
        }
        Input::inject_key(Key::Left, false);
        // Watches two more seconds after release, so a slide or spin that starts only once the key
        // is up still counts.
        for (int i = 0; i < 120; ++i) {
            h.frames(1);
            most_slip = std::max(most_slip, slip());
        }
        // A left turn lowers the heading, so this order makes it positive: from 0 to -5 gives 5. A
        // turn to the right comes out negative and fails the lower limit.
        const float turned = start - heading();
        EXPECT_LT(turned, k.most_heading) << "held " << k.hold;
        EXPECT_GT(turned, k.least_heading) << "held " << k.hold;
        EXPECT_LT(most_slip, k.most_slip) << "held " << k.hold;
        // The car drives along +z, so its left is -x.
        EXPECT_LT(car->transform().position().x, x - 1) << "held " << k.hold << ": moved left";
        EXPECT_GT(ctl->speed, 50) << "held " << k.hold;
    }
}
