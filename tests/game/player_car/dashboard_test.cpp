// The dashboard: its labels from the readings, its readings from the player's car, its
// buttons and gear lever on the car, and the boost effect's read of a dashboard that is gone.

#include <gtest/gtest.h>

#include "content/hud/dashboard_hud.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/player_car/Olvex_DashboardInputs.h"
#include "game/player_car/Olvex_UIDashboardButton.h"
#include "game/player_car/Olvex_UIDashboardDisplay.h"
#include "tests/game/player_car/car_fixture.h"

namespace {

using engine::Node;
using B = Olvex_UIDashboardButton::ButtonType;
using Units = Olvex_Settings::Units;

// No car is built here, so nothing feeds the inputs and the values written by hand stay until the
// display reads them.
TEST(Dashboard, Labels) {
    struct Row {
        const char* name;
        Units units;
        float kmh;
        float gear;
        int direction;
        bool ngear, changing;
        const char* speed;
        const char* gearText;
    };
    // Km/h is shown times 1.1: 12 gives 13.2 and shows 13, 55 gives 60.5 and shows 60. Miles leave
    // out that tenth, so 100 gives 62. The gear shows one above its index, and neutral or a
    // running shift puts N in its place, whatever the gear is.
    const Row rows[] = {
        {"100 km/h shows 10 % high", Units::KMH, 100, 2, 1, false, false, "110\n", "3"},
        {"mph converted once", Units::MPH, 100, 0, 1, false, false, "62\nMPH", "1"},
        {"reversing", Units::KMH, 12, 0, -1, false, false, "13\n", "R"},
        {"neutral", Units::KMH, 0, 3, 1, true, false, "0\n", "N"},
        {"shifting", Units::KMH, 55, 1, 1, false, true, "60\n", "N"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        test::Harness h;
        Olvex_DashboardInputs* in = nullptr;
        Olvex_UIDashboardDisplay* display = nullptr;
        h.build([&] {
            // The unit is a shared setting, so every row writes it, and does so before the display
            // exists.
            Olvex_Settings::Load()->units = r.units;
            Node& n = engine::create_node("Dashboard");
            in = &n.add_component<Olvex_DashboardInputs>();
            display = &n.add_component<Olvex_UIDashboardDisplay>();
            display->RPMLabel = &engine::create_node("RPM", &n).add_component<engine::Text>();
            display->KMHLabel = &engine::create_node("KMH", &n).add_component<engine::Text>();
            display->GearLabel = &engine::create_node("Gear", &n).add_component<engine::Text>();
        });
        in->KMH = r.kmh;
        in->RPM = 3499.6f;
        in->Gear = r.gear;
        in->direction = r.direction;
        in->NGear = r.ngear;
        in->changingGear = r.changing;
        h.frames(3);  // the display refreshes on its own, 25 times a second
        EXPECT_EQ(display->KMHLabel->text, r.speed);
        EXPECT_EQ(display->GearLabel->text, r.gearText);
        EXPECT_EQ(display->RPMLabel->text, "3500");
    }
}

// The race's dashboard beside a car the player drives.
struct DashCar {
    // The dashboard is built in the fixture's `before` step, so it is already listening when the
    // car spawns and announces itself. Built after the car, it would miss that event and have no
    // car to read.
    DashCar() : f(1, {}, [this] { dash = content::build_dashboard(); }) {
        f.steps(60);  // the engine runs
    }
    // Returns the dashboard's own button of this type, or makes one under the canvas if there is
    // none. A made button is found again by the next call, so repeated clicks reach the same
    // object and its state carries over.
    Olvex_UIDashboardButton& button(B type) {
        for (auto* b : dash.canvas->get_components_in_children<Olvex_UIDashboardButton>(true))
            if (b->_buttonType == type) return *b;
        Node& n = engine::create_node("Button", dash.canvas);
        n.add_component<engine::Image>();
        auto& b = n.add_component<Olvex_UIDashboardButton>();
        b._buttonType = type;
        return b;
    }
    // This member must stay above the fixture. Building the fixture fills it through the lambda,
    // and if it came later its own construction would run afterwards and wipe the result.
    content::Dashboard dash;
    test::CarFixture f;
};

TEST(Dashboard, ReadsThePlayersCarOnlyWhileThePlayerDrivesIt) {
    DashCar d;
    Olvex_DashboardInputs& in = *d.dash.inputs;
    EXPECT_EQ(in.carController.get(), d.f.ctl) << "taken from the player-spawned event";
    EXPECT_EQ(Olvex_DashboardInputs::quorinInstance.get(), &in);
    d.f.seconds(3, 1);
    // The tolerances are wide because the dashboard's reading may trail the car, which is still
    // speeding up.
    EXPECT_NEAR(in.KMH, d.f.ctl->speed, 3);
    EXPECT_NEAR(in.RPM, d.f.ctl->engineRPM, 600);
    EXPECT_GT(in.KMHNeedleRotation, 10);
    EXPECT_TRUE(in.NOSGauge->active_self());
    EXPECT_FALSE(in.turboGauge->active_self());
    d.f.ctl->NoS = 40;
    d.f.steps(1);
    EXPECT_NEAR(in.boostImage->fill_amount(), 0.4f, 1e-4f);
    // The needle turns 2.7 degrees for each unit, so 40 gives 108, while the image fills to 40 /
    // 100.
    EXPECT_NEAR(in.NoSNeedleRotation, 108, 1e-3f);
    EXPECT_EQ(Olvex_DashboardInputs::HeldCarNoS(), 40);
    // Held at the start line (not yet handed over): the dashboard stands still.
    const float kmh = in.KMH;
    // Exact equality is meant in the checks that follow: the car goes on rolling, so a single
    // further reading would change the number.
    d.f.ctl->canControl = false;
    d.f.seconds(1);
    EXPECT_EQ(in.KMH, kmh);
    d.f.ctl->canControl = true;
    d.f.ctl->AIController = true;
    d.f.seconds(1);
    EXPECT_EQ(in.KMH, kmh) << "nor for a computer-driven car";
}

TEST(Dashboard, GoneDashboardReadsAsNoNOS) {
    DashCar d;
    ASSERT_EQ(Olvex_DashboardInputs::HeldCarNoS(), 100);
    d.dash.inputs->set_enabled(false);
    EXPECT_EQ(Olvex_DashboardInputs::quorinInstance.get(), nullptr) << "cleared when off";
    EXPECT_EQ(Olvex_DashboardInputs::HeldCarNoS(), 0);
    d.dash.inputs->set_enabled(true);
    // Switching the dashboard on again has to restore both the shared instance and its car, as the
    // reading of 100 shows.
    EXPECT_EQ(Olvex_DashboardInputs::HeldCarNoS(), 100);
    engine::destroy(d.dash.canvas);
    // Frames are run before the instance is checked, so that the destroyed canvas is gone by then.
    d.f.steps(2);
    EXPECT_EQ(Olvex_DashboardInputs::quorinInstance.get(), nullptr);
    EXPECT_EQ(Olvex_DashboardInputs::HeldCarNoS(), 0);
    // A player car spawning afterwards reaches no dead dashboard.
    d.f.car->set_active(false);
    d.f.car->set_active(true);
    d.f.steps(2);
}

TEST(Dashboard, Buttons) {
    using I = Olvex_CarControllerV3::IndicatorsOn;
    DashCar d;
    Olvex_CarControllerV3& c = *d.f.ctl;
    // The button is looked up anew for each click and its handler is called directly, so no
    // pointer input is needed.
    auto click = [&](B type) { d.button(type).OnClicked(); };

    // Toggles: each click flips the car's flag, and the button's image shows it.
    struct Toggle {
        B type;
        bool Olvex_CarControllerV3::*flag;
    };
    for (const Toggle& t :
         {Toggle{B::ABS, &Olvex_CarControllerV3::ABS}, Toggle{B::ESP, &Olvex_CarControllerV3::ESP},
          Toggle{B::TCS, &Olvex_CarControllerV3::TCS},
          Toggle{B::SH, &Olvex_CarControllerV3::steeringHelper}}) {
        SCOPED_TRACE(static_cast<int>(t.type));
        const bool before = c.*t.flag;
        click(t.type);
        EXPECT_EQ(c.*t.flag, !before);
        // The steering helper's button is only checked for the flag, not for its image.
        if (t.type != B::SH) {
            auto* img = d.button(t.type).get_component<engine::Image>();
            // The colour belongs to the state after the click: a flag that was on is now off and
            // its image dark grey, one that was off is now on and white.
            EXPECT_EQ(img->color, before ? engine::Vec4(0.25f, 0.25f, 0.25f, 1) : engine::Vec4(1));
        }
        click(t.type);
        EXPECT_EQ(c.*t.flag, before);
    }

    // Head lights: off, low, low and high, off.
    const bool beams[][2] = {{true, false}, {true, true}, {false, false}};
    for (const auto& b : beams) {
        click(B::Headlights);
        EXPECT_EQ(c.lowBeamHeadLightsOn, b[0]);
        EXPECT_EQ(c.highBeamHeadLightsOn, b[1]);
    }

    // Indicators: a side's button sets it, or clears it when it is already on.
    struct Ind {
        B type;
        I from, to;
    };
    for (const Ind& r :
         {Ind{B::LeftIndicator, I::Off, I::Left}, Ind{B::LeftIndicator, I::Left, I::Off},
          Ind{B::LeftIndicator, I::Right, I::Left}, Ind{B::RightIndicator, I::All, I::Right},
          Ind{B::RightIndicator, I::Right, I::Off}, Ind{B::HazardLights, I::Left, I::All},
          Ind{B::HazardLights, I::All, I::Off}}) {
        // The starting state is written straight to the car, so each row stands alone and the
        // button must decide from the car's state, not from its own last click.
        c.indicatorsOn = r.from;
        click(r.type);
        EXPECT_EQ(c.indicatorsOn, r.to);
    }

    // Quality and slow motion.
    click(B::Low);
    EXPECT_EQ(engine::Application::quality_level(), 1);
    click(B::Med);
    EXPECT_EQ(engine::Application::quality_level(), 3);
    click(B::High);
    EXPECT_EQ(engine::Application::quality_level(), 5);
    click(B::SlowMo);
    EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0.2f);
    click(B::SlowMo);
    EXPECT_FLOAT_EQ(engine::Time::time_scale(), 1);

    // Gears, with the manual gearbox the buttons are for: up from 0, then down twice into
    // reverse.
    d.f.settings().useAutomaticGear = false;
    ASSERT_EQ(c.currentGear, 0);
    click(B::GearUp);
    // A shift takes time, so each click is given a second before the gear is read or the next
    // click is made.
    d.f.seconds(1);
    EXPECT_EQ(c.currentGear, 1);
    click(B::GearDown);
    d.f.seconds(1);
    click(B::GearDown);
    d.f.seconds(1);
    EXPECT_EQ(c.direction, -1) << "gear -1 is reverse";
    d.f.settings().useAutomaticGear = true;

    // Engine: off, then on again.
    click(B::Start);
    EXPECT_FALSE(c.engineRunning);
    click(B::Start);
    // Stopping shows at once, but starting takes a while, so the flag is read only after 2 s.
    d.f.seconds(2);
    EXPECT_TRUE(c.engineRunning);

    // A computer-driven car is left alone.
    c.AIController = true;
    const bool abs = c.ABS;
    click(B::ABS);
    EXPECT_EQ(c.ABS, abs);
}

TEST(Dashboard, GearLever) {
    DashCar d;
    Olvex_CarControllerV3& c = *d.f.ctl;
    // Setting the slider's value is what works the lever: its notch is 2 for reverse and 1 for
    // neutral, and the controller follows without a click.
    Olvex_UIDashboardButton& lever = d.button(B::Gear);
    engine::Slider* slider = lever.node().get_component_in_children<engine::Slider>(true);
    ASSERT_NE(slider, nullptr);
    slider->set_value(1);  // reverse
    EXPECT_EQ(lever.gearDirection, 2);
    EXPECT_TRUE(c.semiAutomaticGear);
    // Reverse and drive are engaged by a shift and are read after a second, while neutral is
    // expected on the car at once.
    d.f.seconds(1);
    EXPECT_EQ(c.direction, -1);
    EXPECT_FALSE(c.NGear);
    slider->set_value(0.4f);  // neutral
    EXPECT_EQ(lever.gearDirection, 1);
    EXPECT_TRUE(c.NGear);
    slider->set_value(0.45f);  // the same notch: nothing changes
    EXPECT_TRUE(c.NGear);
    slider->set_value(0);  // drive
    d.f.seconds(1);
    EXPECT_FALSE(c.NGear);
    EXPECT_EQ(c.currentGear, 0);
    EXPECT_EQ(c.direction, 1);
    // Hiding the lever while it still holds the gearbox is the case tested here; without the
    // release the car would stay in semi-automatic with no lever to move.
    lever.node().set_active(false);
    EXPECT_FALSE(c.semiAutomaticGear) << "the lever put away gives the gearbox back";
}

}  // namespace

namespace {

TEST(Dashboard, NoInterfaceTypeHidesIt) {
    DashCar d;
    d.f.settings().uiType = Olvex_Settings::UIType::None;
    // One frame is enough for the dashboard to notice the setting, and it must switch off its
    // inputs as well as its canvas, or the reading below would still be the car's 100.
    d.f.steps(1);
    EXPECT_FALSE(d.dash.canvas->active_self());
    EXPECT_FALSE(d.dash.inputs->enabled());
    EXPECT_EQ(Olvex_DashboardInputs::HeldCarNoS(), 0) << "a hidden dashboard reads no NOS";
}

}  // namespace
