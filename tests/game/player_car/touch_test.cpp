/*
 * Checks how touch pedals, steering schemes and desktop keys end up as the car's gas, brake, boost
 * and steering inputs. The Aggregator tests build a small scene, write pedal values by hand and
 * read the result off the car controller. The Hud tests load the whole test course and act through
 * injected pointers and keys or on the controls themselves. Control scheme and gas mode travel
 * through Prefs, so they are written before the scene loads or before the frame that should react.
 * Inputs reach the car as frames run, so a check usually follows a frame or a stretch of time.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_rect.h"
#include "game/common/SceneNames.h"
#include "game/player_car/Control.h"
#include "game/player_car/Olvex_AIWaypointsContainer.h"
#include "game/player_car/Olvex_MobileButtons.h"
#include "game/player_car/Olvex_UIController.h"
#include "game/player_car/Olvex_UISteeringWheelController.h"
#include "game/race/currentwaypoint.h"
#include "tests/game/player_car/car_fixture.h"

using engine::Prefs;
using engine::Vec2;
using test::CarFixture;

namespace {

// The aggregator over pedals whose inputs the test writes (their own ramp is switched off).
struct Aggregator {
    // Declared first, so the harness and the car exist before the constructor body creates nodes.
    // The raw pointers below refer to components held by those nodes and are not freed here.
    CarFixture f;
    Olvex_MobileButtons* mb = nullptr;
    Olvex_UIController *gas = nullptr, *brake = nullptr, *nos = nullptr;
    Aggregator() {
        engine::Node& hud = engine::create_node("Controls");
        mb = &hud.add_component<Olvex_MobileButtons>();
        auto pedal = [&](const char* name) {
            auto& p = engine::create_node(name, &hud).add_component<Olvex_UIController>();
            return &p;
        };
        gas = pedal("Gas");
        brake = pedal("Brake");
        nos = pedal("NOS");
        mb->tGasButton = gas;
        mb->brakeButton = brake;
        mb->NOSButton = nos;
        // The components get one frame with everything wired before the switch-off. Gas and NOS
        // are disabled because an enabled pedal would move its input by its own ramp and overwrite
        // the value a test writes. Disabling also clears the input, so values have to be written
        // after this point. The brake stays enabled, since the lock-out test reads its enabled
        // state and needs its ramp.
        f.h.frames(1);
        gas->set_enabled(false);
        nos->set_enabled(false);
    }
    void frame() { f.h.frames(1, 0.02); }
};

}  // namespace

TEST(MobileButtons, AutomaticGasFillsInAnIdleOrLightPedal) {
    Aggregator a;
    auto& car = *a.f.ctl;
    struct Case {
        int mode;
        float pedal, gas;
    };
    // With automatic gas a pedal below 0.2 is replaced by full gas: 0.19 gives 1, while 0.2 is
    // already on the other side of the limit and passes through. With manual gas 0.19 stays 0.19.
    const Case cases[] = {{1, 0, 1},       {1, 0.19f, 1}, {1, 0.2f, 0.2f},
                          {1, 0.5f, 0.5f}, {0, 0, 0},     {0, 0.19f, 0.19f}};
    for (const Case& c : cases) {
        Prefs::set_int("Auto_Control", c.mode);
        a.gas->input = c.pedal;
        a.frame();
        EXPECT_FLOAT_EQ(car.gasInput, c.gas) << "mode " << c.mode << " pedal " << c.pedal;
    }
    // A held NOS pedal (the car's boost above 1.5 since last frame) gives full gas.
    Prefs::set_int("Auto_Control", 1);
    // The effect takes two frames: the first raises boostInput to 2.5, the second finds it above
    // 1.5 and lifts the gas pedal's 0.5 to 1.
    a.gas->input = 0.5f;
    a.nos->input = 1;
    a.frame();
    EXPECT_FLOAT_EQ(car.boostInput, 2.5f);
    a.frame();
    EXPECT_FLOAT_EQ(car.gasInput, 1);
}

TEST(MobileButtons, BrakeLockOutBelowThirtyFiveWithAutomaticGasOnly) {
    Aggregator a;
    auto& car = *a.f.ctl;
    Prefs::set_int("Auto_Control", 1);
    a.brake->pressing = true;
    a.frame();
    EXPECT_EQ(car.brakeInput, 0);
    EXPECT_EQ(car.handbrakeInput, 0);
    EXPECT_FALSE(a.brake->enabled()) << "the pedal stays off until its press handler";
    EXPECT_FALSE(a.brake->pressing);
    // One more frame shows that the input does not creep up again while the pedal is off.
    a.frame();
    EXPECT_EQ(a.brake->input, 0);

    // 12 m/s times 3.6 is 43.2 km/h, above the limit of 35. The pedal is enabled by hand because
    // the speed alone does not bring it back, and pressed again because the lock-out cleared that
    // flag.
    a.f.body->set_velocity({0, 0, 12});  // 43 km/h
    a.brake->set_enabled(true);
    a.brake->pressing = true;
    a.frame();
    a.frame();
    EXPECT_TRUE(a.brake->enabled());
    EXPECT_GT(car.brakeInput, 0) << "at 35 km/h or more the brake works";

    Prefs::set_int("Auto_Control", 0);
    // Puts the car back under 35 km/h, which the speed check below confirms. The pedal is still
    // held from the part before, so the gas mode is what separates this from the locked-out case
    // at the top.
    a.f.place({0, 0.05f, 0});
    a.frame();
    a.frame();
    EXPECT_LT(car.speed, 35);
    EXPECT_TRUE(a.brake->enabled()) << "no lock-out with manual gas";
    EXPECT_GT(car.brakeInput, 0);
}

TEST(MobileButtons, StuckRespawnOnlyAfterTheStartWindowOncePerSpell) {
    Aggregator a;
    Prefs::set_int("Auto_Control", 1);
    a.brake->set_enabled(false);
    a.f.ctl->maxspeed = 0;  // no drive at all: the car is stuck where it stands
    // The respawn takes its pose from the car's course tracker: a course whose waypoints all
    // stand 1 m under the car, so that a respawn puts it back where it stands.
    engine::Node& path = engine::create_node("Course");
    auto& course = path.add_component<Olvex_AIWaypointsContainer>();
    for (int i = 0; i < 3; ++i) {
        engine::Node& wp = engine::create_node("WP", &path);
        wp.transform().set_position(a.f.car->transform().position() - engine::Vec3(0, 1, 0));
        course.waypoints.emplace_back(&wp);
    }
    a.f.car->add_component<currentwaypoint>().waypoints_Container = &course;
    // Signed, so that a hair under 360 reads as 0.
    auto yaw = [&] { return engine::math::delta_angle(0, a.f.car->transform().euler_angles().y); };
    // A respawn leaves the car at 40 degrees, so a second one would look no different. Turning the
    // car back to 0 makes the next respawn visible, at the cost of one 0.02 s frame.
    auto straighten = [&] {
        a.f.car->transform().set_local_euler_angles({0, 0, 0});
        a.frame();
    };
    // The times add up from the start: 4.8 s lies inside the 5 s window, 5.1 s is just past it,
    // and by 5.6 s the half second of standing still has been counted once, with the respawn at
    // about 5.5 s.
    a.f.h.seconds(4.8, 0.02);
    EXPECT_TRUE(a.mb->JustLevelStart);
    EXPECT_NEAR(yaw(), 0, 0.01f) << "no respawn in the first 5 s";
    a.f.h.seconds(0.3, 0.02);
    EXPECT_FALSE(a.mb->JustLevelStart);
    a.f.h.seconds(0.5, 0.02);
    EXPECT_NEAR(yaw(), 40, 0.01f) << "put back once, facing 40 degrees before the tutorial";
    // The timer has started over and stays below the half second that would set off another
    // respawn.
    EXPECT_LT(a.mb->spawn_time, 0.5f);
    straighten();
    // The car is given 2 s to get going before the rule counts its half second again.
    a.f.h.seconds(2.3, 0.02);
    // With the first respawn near 5.5 s, the next is due 2 + 0.5 s later, near 8.0 s. This check
    // falls at about 7.9 s and the following one at about 8.3 s, on either side of that moment.
    EXPECT_NEAR(yaw(), 0, 0.01f) << "no second respawn before the car could get going";
    a.f.h.seconds(0.4, 0.02);
    EXPECT_NEAR(yaw(), 40, 0.01f);

    Prefs::set_int("Auto_Control", 0);
    straighten();
    a.f.h.seconds(2, 0.02);
    EXPECT_NEAR(yaw(), 0, 0.01f) << "no stuck respawn with manual gas";
}

// ---- the HUD of the test course -----------------------------------------------------------

namespace {

struct Hud {
    test::Harness h;
    Olvex_CarControllerV3* car = nullptr;
    Control* control = nullptr;
    explicit Hud(std::function<void()> keys = {}) {
        // The keys are written after the harness exists and before the scene loads, so components
        // that read Prefs when they start already see them. Passing nothing gives the settings of
        // a fresh install.
        if (keys) keys();
        h.load_scene(scenes::TestCourse);
        car = engine::find(names::Varnok)->get_component<Olvex_CarControllerV3>();
        control = engine::find_first<Control>();
        h.frames(2);
    }
    /// A node of the HUD by path, shown or not.
    engine::Node* at(const std::string& path) {
        return engine::find("UICanvas")->find_child("Controls/" + path);
    }
    // Gives null for a path that does not exist, so a test can assert on it. centre has no such
    // branch and needs a valid path to a node with a UiRect.
    Olvex_UIController* pedal(const std::string& path) {
        engine::Node* n = at(path);
        return n ? n->get_component<Olvex_UIController>() : nullptr;
    }
    Vec2 centre(const std::string& path) {
        return at(path)->get_component<engine::UiRect>()->screen_center();
    }
    Olvex_Settings& settings() { return car->OlvexSettings(); }
};

}  // namespace

TEST(ControlSchemes, AFreshInstallGetsTiltWithAutomaticGas) {
    Hud hud;
    // With 0 as the fallback, a 1 has to come from a stored key, so loading the scene must have
    // written the tilt choice itself.
    EXPECT_EQ(Prefs::get_int("Controls", 0), 1);
    EXPECT_EQ(Prefs::get_int("Control2", 0), 1);
    EXPECT_EQ(Prefs::get_int("Control1", 0), 0);
    EXPECT_TRUE(hud.settings().useAccelerometerForSteering);
    EXPECT_FALSE(hud.settings().useSteeringWheelForSteering);
    EXPECT_TRUE(hud.at("Tilt Panel")->active_in_tree());
    EXPECT_FALSE(hud.at("Steering Wheel Panel")->active_in_tree());
    EXPECT_TRUE(hud.at("Tilt Panel/Auto")->active_self());
    EXPECT_FALSE(hud.at("Tilt Panel/Manual")->active_self());
    // The aggregator has to listen to the brake in the panel that is shown, since a pedal in a
    // hidden panel would get no touches.
    EXPECT_EQ(engine::find_first<Olvex_MobileButtons>()->brakeButton.get(),
              hud.pedal("Tilt Panel/Auto/Brake"));
}

TEST(ControlSchemes, TheCycleButtonWaitsForTheTutorialThenGoesRound) {
    Hud hud;
    hud.control->controllerBtnScript();
    EXPECT_EQ(Prefs::get_int("Control2", 0), 1) << "no change before the tutorial is done";
    Prefs::set_int("EndTutorial", 1);
    struct Step {
        const char* key;
        bool wheel, tilt;
        const char* panel;
    };
    // The round starts from Control2, the choice of a fresh install, so three presses give
    // Control3, Control1 and Control2 again. The rows share one Hud and therefore depend on this
    // order.
    for (const Step& s : {Step{"Control3", false, false, "Buttons Panel"},
                          Step{"Control1", true, false, "Steering Wheel Panel"},
                          Step{"Control2", false, true, "Tilt Panel"}}) {
        hud.control->controllerBtnScript();
        hud.h.frames(1);
        EXPECT_EQ(Prefs::get_int(s.key, 0), 1) << s.key;
        EXPECT_EQ(hud.settings().useSteeringWheelForSteering, s.wheel) << s.key;
        EXPECT_EQ(hud.settings().useAccelerometerForSteering, s.tilt) << s.key;
        EXPECT_TRUE(hud.at(s.panel)->active_in_tree()) << s.panel;
    }
    // Manual gas with tilt: the next frame shows the manual mark and the tilt panel.
    hud.control->Manual();
    hud.h.frames(1);
    EXPECT_TRUE(engine::find("UICanvas")->find_child("Manual Marks/Manual Tilt")->active_self());
    // The fallback is 1, so reading 0 proves that Manual stored the key.
    EXPECT_EQ(Prefs::get_int("Auto_Control", 1), 0);
}

TEST(Pedals, RampWithTheHandlerTermAndAPressEndsSlowMotion) {
    // With the tutorial marked as done the pedals ramp at the Handler rate instead of the
    // one-second ramp of the tutorial.
    Hud hud([] {
        Prefs::set_int("EndTutorial", 1);
        Prefs::set_float("Handler", 10);
    });
    // The NOS pedal: the brake would be locked out at a standstill.
    Olvex_UIController* brake = hud.pedal("Tilt Panel/Auto/NOS");
    ASSERT_NE(brake, nullptr);
    engine::Time::set_time_scale(0.5f);
    engine::Input::inject_pointer(1, engine::PointerPhase::Began,
                                  hud.centre("Tilt Panel/Auto/NOS"));
    hud.h.frames(1);
    EXPECT_TRUE(brake->pressing);
    EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1) << "a press ends slow motion";
    // The frame of the press is kept out of the measurement and serves as its base. With Handler
    // 10 and a 1/60 s frame the next one adds 0.1 + 0.05 = 0.15.
    const float first = brake->input;
    hud.h.frames(1);
    // Each held frame adds Handler x 0.01 plus the frame time x the sensitivity (3).
    EXPECT_NEAR(brake->input - first, 0.1f + 3.0f / 60, 1e-4);
    engine::Input::inject_pointer(1, engine::PointerPhase::Ended,
                                  hud.centre("Tilt Panel/Auto/NOS"));
    hud.h.frames(2);
    EXPECT_FALSE(brake->pressing);
    // Before the release the input stood near first + 0.15, so a value under first + 0.1 means
    // that the ramp has turned round within two frames.
    EXPECT_LT(brake->input, first + 0.1f);
    // Both values are set by hand and no frame runs before the checks, so the reset must come from
    // the disabling itself.
    brake->pressing = true;
    brake->input = 0.7f;
    brake->set_enabled(false);
    EXPECT_FALSE(brake->pressing);
    EXPECT_EQ(brake->input, 0);
}

TEST(Pedals, DuringTheTutorialAHeldPedalTakesOneSecond) {
    Hud hud;
    Olvex_UIController* nos = hud.pedal("Tilt Panel/Auto/NOS");
    nos->pressing = true;
    // EndTutorial is unset, so the ramp runs at 1 per second: 0.5 s gives 0.5, with a tolerance
    // just over one 1/60 s frame. After 1.05 s the input is held at 1 and does not run past it.
    hud.h.seconds(0.5);
    EXPECT_NEAR(nos->input, 0.5f, 0.02f);
    hud.h.seconds(0.55);
    EXPECT_FLOAT_EQ(nos->input, 1);
}

TEST(SteeringWheel, AngleInputReturnSnapDeadZoneAndSide) {
    Hud hud([] {
        // A fresh install ends up with Controls at 1 and Control2 chosen. Here Control2 is cleared
        // and Control1 set in its place, so the scene opens with the wheel.
        Prefs::set_int("Controls", 1);
        Prefs::set_int("Control1", 1);
        Prefs::set_int("Control2", 0);
    });
    auto* w = engine::find_first<Olvex_UISteeringWheelController>();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->steeringWheelRect);
    const Vec2 c = w->steeringWheelCenter;

    // Input: the angle over its maximum, to two decimals with halves to even.
    w->steeringWheelPressed = true;
    w->steeringWheelTouchPos = c;  // inside the dead zone: the angle stays as set
    // The maximum is 270 degrees, so 135 gives 0.5 and 37.8 gives 0.14. 33.75 / 270 is exactly
    // 0.125: rounding halves away from zero would make it 0.13, halves to even make it 0.12, and
    // the negative side mirrors this.
    for (auto [angle, input] :
         {std::pair{135.0f, 0.5f}, {33.75f, 0.12f}, {-33.75f, -0.12f}, {37.8f, 0.14f}}) {
        w->steeringWheelAngle = angle;
        hud.h.frames(1);
        EXPECT_FLOAT_EQ(w->input, input) << angle;
    }

    // A finger from the top to the right of the centre turns it right by the angle it sweeps.
    w->steeringWheelPressed = false;
    w->steeringWheelAngle = 0;
    hud.h.frames(1);
    // Screen y grows downwards, so (0, -100) is a point above the centre. Going from there to
    // (100, 0) is a quarter turn to the right, or 90 degrees.
    engine::Input::inject_pointer(3, engine::PointerPhase::Began, c + Vec2(0, -100));
    hud.h.frames(1);
    engine::Input::inject_pointer(3, engine::PointerPhase::Moved, c + Vec2(100, 0));
    hud.h.frames(1);
    EXPECT_NEAR(w->steeringWheelAngle, 90, 0.5f);
    EXPECT_NEAR(w->steeringWheelRect->rotation, 90, 0.5f);
    engine::Input::inject_pointer(3, engine::PointerPhase::Ended, c + Vec2(100, 0));
    hud.h.frames(1);
    // The same sweep left of the centre turns it left.
    w->steeringWheelAngle = 0;
    // A released wheel turns back over several frames, so the angle was set to 0 to keep the rest
    // of the first sweep out of this one.
    engine::Input::inject_pointer(3, engine::PointerPhase::Began, c + Vec2(0, -100));
    hud.h.frames(1);
    engine::Input::inject_pointer(3, engine::PointerPhase::Moved, c + Vec2(-100, 0));
    hud.h.frames(1);
    EXPECT_NEAR(w->steeringWheelAngle, -90, 0.5f);
    // -90 / 270 is -0.333, which rounds to -0.33.
    EXPECT_NEAR(w->input, -0.33f, 1e-5);
    engine::Input::inject_pointer(3, engine::PointerPhase::Ended, c + Vec2(-100, 0));
    hud.h.frames(1);

    // Let go at 45 degrees: 20 a frame back, then the last 5 snap to 0.
    w->steeringWheelAngle = 45;
    hud.h.frames(1);
    EXPECT_FLOAT_EQ(w->steeringWheelAngle, 25);
    hud.h.frames(1);
    EXPECT_FLOAT_EQ(w->steeringWheelAngle, 5);
    hud.h.frames(1);
    EXPECT_FLOAT_EQ(w->steeringWheelAngle, 0);
    EXPECT_FLOAT_EQ(w->steeringWheelRect->rotation, 5) << "the snap frame does not turn the image";
}

TEST(DesktopKeys, KeysDriveThroughTheOnScreenControlsInEveryScheme) {
    struct Scheme {
        const char* key;
        int manual;
    };
    // Automatic gas gives full gas on an idle pedal, so the rows with manual 0 say little about
    // the Up key. The last row, with manual gas, shows that it really reaches the gas.
    for (const Scheme s : {Scheme{"Control2", 0}, Scheme{"Control3", 0}, Scheme{"Control1", 0},
                           Scheme{"Control3", 1}}) {
        Hud hud([&] {
            Prefs::set_int("Controls", 1);
            // Cleared before the row's own key is set. The other way round, the tilt row would end
            // with no scheme chosen.
            Prefs::set_int("Control2", 0);
            Prefs::set_int(s.key, 1);
            Prefs::set_int("Auto_Control", s.manual ? 0 : 1);
            Prefs::set_int("EndTutorial", 1);
        });
        hud.h.seconds(1.5);
        using engine::Key;
        engine::Input::inject_key(Key::Up, true);
        engine::Input::inject_key(Key::Left, true);
        hud.h.seconds(0.5);
        EXPECT_GT(hud.car->gasInput, 0.5f) << s.key;
        EXPECT_LT(hud.car->steerInput, -0.2f) << s.key << " steers left";
        // An injected key stays down until it is released, so each is let go before the next part
        // and none is still held when the next Hud starts.
        engine::Input::inject_key(Key::Left, false);
        engine::Input::inject_key(Key::Up, false);
        engine::Input::inject_key(Key::Space, true);
        hud.h.seconds(0.3);
        EXPECT_GT(hud.car->handbrakeInput, 0.5f) << s.key;
        engine::Input::inject_key(Key::Space, false);
        hud.h.seconds(0.5);
        // Left was released 0.8 s earlier, 0.3 s under Space and 0.5 s after it, which gives the
        // steering time to come back to the middle.
        EXPECT_NEAR(hud.car->steerInput, 0, 0.05f) << s.key << " lets go";
    }
}
