// The NOS pieces placed in the race scene: the marks of each NOS pickup (the player lights the
// pad and puts the beacon out, an opponent only puts the beacon out), the start button's launch
// (held: gas and NOS let go; let go: both held, the NOS burns) and the boost button's push.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/levels/nos_marks.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/common/ObjectNames.h"
#include "game/common/SavedKeys.h"
#include "game/player_car/Get_NOS.h"
#include "game/player_car/MyBoostManager.h"
#include "game/player_car/NOS_Boost2.h"
#include "game/player_car/NOS_Release.h"
#include "game/player_car/Nitro.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_UIController.h"
#include "game/race/ButtonsCode.h"
#include "tests/support/harness.h"

namespace {

using engine::Key;
using engine::Node;

void start(test::Harness& h, int level, bool autodrive) {
    engine::Prefs::set_int(keys::EndTutorial, 1);
    engine::Prefs::set_int(keys::StartRace, level);
    if (autodrive) engine::Application::settings().options["autodrive"] = "";
    h.load_scene("PlayScene");
    h.frames(1);
}

struct Marks {
    Node* beacon;
    Node* pad;
};

// The marks of every pickup of the running level, checking each pickup shares its marks.
std::vector<Marks> marks_of_level() {
    std::vector<Marks> out;
    for (auto* get : engine::find_all<Get_NOS>(false)) {
        Node* set = get->node().parent();
        const std::string number = get->node().name().substr(std::string("NOS Pickup ").size());
        Node* strip = set ? set->find_child(content::nos_marks_name(std::stoi(number))) : nullptr;
        auto* release = strip ? strip->get_component<NOS_Release>() : nullptr;
        EXPECT_NE(release, nullptr) << get->node().name();
        if (!release) continue;
        EXPECT_EQ(get->Nitro1.get(), release->Nitro1.get()) << "the pickup re-arms its own marks";
        EXPECT_EQ(get->Nitro2.get(), release->Nitro2.get());
        out.push_back({release->Nitro1.get(), release->Nitro2.get()});
    }
    return out;
}

}  // namespace

TEST(NosMarksInTheRace, WhoComesPastAPickupSetsItsMarks) {
    struct Case {
        const char* what;
        int level;
        bool autodrive;  // else the player is held on the grid
    };
    for (const Case& c : {Case{"the player races", 1, true}, Case{"opponents only", 5, false}}) {
        SCOPED_TRACE(c.what);
        test::Harness h;
        start(h, c.level, c.autodrive);
        const std::vector<Marks> marks = marks_of_level();
        ASSERT_FALSE(marks.empty());
        for (const Marks& m : marks) {
            ASSERT_TRUE(m.beacon && m.pad);
            EXPECT_TRUE(m.beacon->active_self()) << "the beacons shine at the start";
            EXPECT_FALSE(m.pad->active_self());
        }
        Node* car = engine::find(names::Varnok);
        ASSERT_NE(car, nullptr);
        auto* body = car->get_component<engine::RigidBody>();
        // Racing, till the player lights the first pad; held, till an opponent comes past.
        const Marks& first = marks.front();
        auto done = [&] {
            return c.autodrive ? first.pad->active_self() : !first.beacon->active_self();
        };
        for (int s = 0; s < 120 && !done(); ++s) {
            h.seconds(1);
            if (!c.autodrive) body->set_kinematic(true);  // the launch would release it
        }
        EXPECT_FALSE(first.beacon->active_self()) << "a car came past the first pickup";
        if (c.autodrive) {
            EXPECT_TRUE(first.pad->active_self()) << "the player lit its pad";
        } else {
            for (const Marks& m : marks) EXPECT_FALSE(m.pad->active_self()) << "no player came";
        }
    }
}

TEST(NosLaunchInTheRace, TheStartButtonLaunchesOnNosAndTheBoostButtonPushes) {
    test::Harness h;
    start(h, 1, false);
    for (int s = 0; s < 40 && !ButtonsCode::playerCarControl; ++s) h.seconds(1);
    ASSERT_TRUE(ButtonsCode::playerCarControl) << "the start chain handed the car over";
    h.seconds(6);
    auto& car = *engine::find(names::Varnok)->get_component<Olvex_CarControllerV3>();
    auto launches = engine::find_all<NOS_Boost2>(true);
    ASSERT_EQ(launches.size(), 6u) << "one per layout";
    Node* hint = launches.front()->End_.get();
    Node* flash = launches.front()->Start_.get();
    ASSERT_TRUE(hint && flash);
    EXPECT_TRUE(hint->active_in_tree()) << "the hint shows until the start button is used";
    auto pressing = [](const engine::Ref<Node>& pedal) {
        return pedal && pedal->get_component<Olvex_UIController>()->pressing;
    };

    engine::Input::inject_key(Key::Space, true);
    h.frames(3);
    for (auto* l : launches) EXPECT_FALSE(pressing(l->Nos) || pressing(l->Race));
    EXPECT_FALSE(hint->active_self() || flash->active_self());
    engine::Input::inject_key(Key::Space, false);
    h.frames(3);
    for (auto* l : launches) EXPECT_TRUE(pressing(l->Nos) && pressing(l->Race));
    EXPECT_TRUE(flash->active_self()) << "the launch flashes";
    EXPECT_FALSE(hint->active_self()) << "and the hint is gone for good";
    const float nos = car.NoS;
    h.seconds(1);
    EXPECT_LT(car.NoS, nos - 15) << "the NOS burns after the launch";
    EXPECT_TRUE(car.boostcheck);
    // A tap of the NOS pedal takes the NOS back.
    engine::Input::inject_key(Key::LeftShift, true);
    h.frames(3);
    engine::Input::inject_key(Key::LeftShift, false);
    h.frames(3);
    EXPECT_FALSE(pressing(launches.front()->Nos));

    // The boost button pushes the car forward as it is pressed: 1000 m/s^2 for one step.
    auto* boost = engine::find_first<MyBoostManager>(true);
    ASSERT_NE(boost, nullptr);
    for (int i = 0; i < 60 * 12 && !(boost->boostBtn->raycast_target && boost->Fill() >= 1); ++i)
        h.frames(1);
    ASSERT_TRUE(boost->boostBtn->raycast_target) << "the boost is ready";
    auto forward = [&] {
        return engine::math::dot(car.node().get_component<engine::RigidBody>()->velocity(),
                                 car.node().transform().forward());
    };
    const float before = forward();
    boost->node().get_component<engine::Button>()->press();
    h.frames(3);
    EXPECT_GT(forward() - before, 15) << "about 20 m/s at once";
    EXPECT_TRUE(engine::find_first<Nitro>(true)->isReady);
}

// A manual player's boost runs on automatic gas and gives the player's own mode back, whether
// the boost ends or the race is left in the middle of it.
TEST(BoostInTheRace, AManualPlayerIsManualAgainAfterTheBoostAndAfterLeavingInOne) {
    for (bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "left mid-boost" : "whole boost");
        test::Harness h;
        engine::Prefs::set_int(keys::Auto_Control, 0);
        start(h, 1, false);
        auto* boost = engine::find_first<MyBoostManager>(true);
        ASSERT_NE(boost, nullptr);
        for (int i = 0; i < 60 * 40 && !(boost->boostBtn->raycast_target && boost->Fill() >= 1);
             ++i)
            h.frames(1);
        ASSERT_TRUE(boost->boostBtn->raycast_target) << "the boost is ready";
        boost->node().get_component<engine::Button>()->press();
        h.seconds(1);
        ASSERT_EQ(h.pref_int(keys::Auto_Control, -1), 1) << "automatic while it runs";
        if (leave) {
            h.load_scene("MenuScene");
            h.frames(2);
        } else {
            h.seconds(5);
            EXPECT_FALSE(boost->isBoostPressed);
        }
        EXPECT_EQ(h.pref_int(keys::Auto_Control, -1), 0);
    }
}
