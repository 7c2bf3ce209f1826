// The race intro in headless races: every career race opens with its environment and its
// level's shot, starts on the tilt scheme whatever the settings held, closes the shot after
// 6 s, hands the steering over as before, lights the night, and shows the dashboard reading
// the player's car.

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/common/ObjectNames.h"
#include "game/common/SavedKeys.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_DashboardInputs.h"
#include "game/player_car/Olvex_Light.h"
#include "game/player_car/Olvex_UIDashboardDisplay.h"
#include "game/race/ButtonsCode.h"
#include "tests/game/race/race_fixture.h"

namespace {

bool on(const char* name) { return test::RaceRun::on(name); }

TEST(RaceIntroWiring, EveryEnvironmentOpensItsRace) {
    struct Row {
        int level;
        const char* environment;
        bool night;
    };
    const Row rows[] = {{5, "City Environment", false},
                        {13, "Desert Environment", false},
                        {14, "Night Environment", true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        test::Harness h;
        // The settings held the steering wheel.
        for (auto [k, v] : {std::pair{keys::EndTutorial, 1},
                            {keys::StartRace, r.level},
                            {keys::Control1, 1},
                            {keys::Control2, 0},
                            {keys::Control3, 0},
                            {keys::Controls, 1}})
            engine::Prefs::set_int(k, v);
        engine::Application::settings().options["autodrive"] = "";
        h.load_scene("PlayScene");
        h.frames(3);
        for (const char* env : {"City Environment", "Desert Environment", "Night Environment"})
            EXPECT_EQ(on(env), std::string(env) == r.environment) << env;
        EXPECT_FALSE(on("Cut Shot Scene")) << "the intro scene ends at once";
        EXPECT_TRUE(on("Dashboard Panel")) << "the play objects come on";
        EXPECT_EQ(h.pref_int(keys::Control1), 0);
        EXPECT_EQ(h.pref_int(keys::Control2), 1) << "every race starts on tilt";
        EXPECT_EQ(h.pref_int(keys::Control3), 0);
        EXPECT_TRUE(on("Tilt Panel"));
        EXPECT_FALSE(on("Steering Wheel Panel"));

        const std::string shot = "Shot " + std::to_string(r.level);
        EXPECT_TRUE(on(shot.c_str()));
        engine::Node* cam = test::RaceRun::node("Shot Camera");
        ASSERT_NE(cam, nullptr);
        EXPECT_TRUE(cam->active_in_tree());
        const engine::Vec3 first = cam->transform().position();
        h.seconds(2);
        EXPECT_GT(engine::math::distance(first, cam->transform().position()), 5) << "it glides";
        EXPECT_TRUE(on("Intro Shots"));
        h.seconds(4.2);
        EXPECT_FALSE(on("Intro Shots")) << "the shot closes itself after 6 s";

        // The start chain hands over as before (6.5 s at the latest).
        h.seconds(0.5);
        EXPECT_TRUE(ButtonsCode::playerCarControl);
        auto* car = engine::find(names::Varnok)->get_component<Olvex_CarControllerV3>();
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->lowBeamHeadLightsOn, r.night);
        float head = 0;
        for (auto* l : engine::find(names::Varnok)->get_components_in_children<Olvex_Light>())
            if (l->lightType == Olvex_Light::LightType::HeadLight) head = l->_light->intensity;
        if (r.night) {
            EXPECT_NEAR(head, 0.6f, 0.05f) << "low beams at night";
        } else {
            EXPECT_LT(head, 0.05f);
        }

        // The autodrive is under way: the dashboard reads the player's car.
        h.seconds(3);
        auto* in = Olvex_DashboardInputs::quorinInstance.get();
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(in->carController.get(), car);
        EXPECT_GT(car->speed, 20);
        EXPECT_NEAR(in->KMH, car->speed, 5);
        auto* display = in->node().get_component<Olvex_UIDashboardDisplay>();
        ASSERT_NE(display, nullptr);
        // The label refreshes 25 times a second, a little behind the reading.
        EXPECT_NEAR(std::stof(display->KMHLabel->text), in->KMH * 1.1f, 4);
        EXPECT_EQ(display->KMHLabel->text.back(), '\n');
    }
}

// On manual gas the intro's tilt layout still leaves the player a gas pedal: the tilt scheme's
// manual pedal shows, and Up (the desktop's gas key) drives the car away.
TEST(RaceIntroWiring, AManualGasPlayerKeepsTheGasPedalAfterTheIntro) {
    test::RaceRun run({{keys::EndTutorial, 1}, {keys::StartRace, 7}, {keys::Auto_Control, 0}});
    run.h.seconds(12);
    EXPECT_TRUE(on("Manual Tilt")) << "the tilt scheme's manual gas pedal";
    EXPECT_EQ(engine::Prefs::get_int(keys::Auto_Control, 1), 0) << "still manual";
    auto* car = engine::find_first<Olvex_CarControllerV3>(true);
    ASSERT_NE(car, nullptr);
    engine::Input::inject_key(engine::Key::Up, true);
    run.h.seconds(3);
    const float speed = car->speed;
    engine::Input::inject_key(engine::Key::Up, false);
    EXPECT_GT(speed, 20) << "Up drove the car";
}

}  // namespace
