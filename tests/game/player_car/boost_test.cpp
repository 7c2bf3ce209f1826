// The boost button on a virtual clock, the top-speed restore by car, the NOS pickups and the
// start and NOS bars, each on a small fixture.

#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/chase_camera.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animation_player.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/common/SavedKeys.h"
#include "game/front_end/Tutorial.h"
#include "game/player_car/BoosterEffect.h"
#include "game/player_car/CarSpeed.h"
#include "game/player_car/Get_NOS.h"
#include "game/player_car/MyBoostManager.h"
#include "game/player_car/NOS_Boost2.h"
#include "game/player_car/NOS_Enemy.h"
#include "game/player_car/NOS_Release.h"
#include "game/player_car/Nitro.h"
#include "game/player_car/Olvex_Camera.h"
#include "game/player_car/Olvex_DashboardInputs.h"
#include "game/player_car/Olvex_UIController.h"
#include "game/player_car/PedalHandlers.h"
#include "game/player_car/Press_Gas_Brake.h"
#include "game/race/ChangeCamera.h"
#include "game/race/RaceDirector.h"
#include "tests/game/player_car/car_fixture.h"

using engine::Node;
using test::CarFixture;

namespace {

// Stretches the image over its parent and returns the Image rather than the node, so callers that
// need the node go through node().
engine::Image& image_node(const char* name, Node& parent) {
    Node& n = engine::create_node(name, &parent);
    n.add_component<engine::UiRect>().stretch();
    return n.add_component<engine::Image>();
}

// The boost button over a car with its chase camera: the bar, the manual layout's indicator,
// the two boost effects found by tag, the boost camera on the rig and the camera switcher.
struct BoostRig {
    CarFixture f;
    MyBoostManager* boost = nullptr;
    BoosterEffect* camera = nullptr;
    Olvex_Camera* chase = nullptr;
    ChangeCamera* switcher = nullptr;
    Node* nitro = nullptr;
    Node* air = nullptr;
    Node* manual = nullptr;
    // Game time of the button's first frame. Every time given to until() counts from here, not
    // from the start of the scene.
    double t0 = 0;

    // Wires the whole HUD inside one build call and then runs a single frame, so the button has
    // had its first update before a test reads or presses it. manualLayout decides whether the
    // node that the gas pedal takes as ManualIndicator starts active.
    explicit BoostRig(bool manualLayout = false) {
        f.h.build([&] {
            Node& rig = content::build_chase_camera(*f.car);
            chase = rig.get_component<Olvex_Camera>();
            camera = &rig.add_component<BoosterEffect>();
            Node& canvas = engine::create_node("HUD");
            canvas.add_component<engine::Canvas>();
            canvas.add_component<engine::UiRect>().stretch();
            manual = &engine::create_node("To Auto", &canvas);
            manual->set_active(manualLayout);
            Node& pedal = engine::create_node("NOS", &canvas);
            auto& gas = pedal.add_component<MyGasInput>();
            gas.ManualIndicator = manual;
            engine::Image& button = image_node("Boost Button", canvas);
            engine::Image& bar = image_node("Boost Bar", button.node());
            nitro = &engine::create_node("Flames", f.car);
            nitro->set_tag("nitro");
            air = &engine::create_node("Streaks");
            air->set_tag("AirEffect");
            // The flames are handed to the camera effect directly as well as carrying their tag,
            // while the streaks are linked to nothing and can be reached by tag only.
            camera->boosterPart = nitro;
            switcher = &engine::create_node("Switcher").add_component<ChangeCamera>();
            // The switcher gets the camera node under the pivot, not the root of the rig.
            switcher->OlvexCamera = rig.find_child("Pivot/Camera");
            boost = &button.node().add_component<MyBoostManager>();
            boost->boostBtn = &button;
            boost->boostBar = &bar;
            boost->myGasInput = &gas;
            boost->boosterEffect = camera;
            boost->changeCamera = switcher;
        });
        f.h.frames(1);
        // Taken from the button's own clock rather than Time::time(), so the checks line up with
        // the moment the button itself counts from.
        t0 = boost->lastTime;
    }
    // Runs until `s` seconds of game time after the boost button's first frame.
    void until(double s) {
        while (engine::Time::time() < t0 + s - 1e-4) f.h.frames(1);
    }
    // Share of the boost left: 1 is a full bar and 0 an empty one.
    float fill() const { return boost->Fill(); }
    // Read from the image's raycast flag, which decides whether touches reach the button. The
    // tests call BoostHandler() directly and so pass this flag by; that is why it has to be
    // checked on its own.
    bool usable() const { return boost->boostBtn->raycast_target; }
};

}  // namespace

// The plain cycle. A press at 6 s drains the bar over 5 s, to 11 s, and the refill comes 10 s
// after the press, at 16 s. Most checks sit a little to one side of such an edge, because time
// moves in whole frames.
TEST(BoostButton, APressAtSixDrainsToElevenAndRefillsAtSixteen) {
    BoostRig r;
    r.until(1.2);
    EXPECT_FALSE(r.nitro->active_self()) << "the effects are hidden 1 s after the first frame";
    EXPECT_FALSE(r.air->active_self());
    r.until(6);
    EXPECT_DOUBLE_EQ(r.fill(), 1);
    EXPECT_TRUE(r.usable());
    r.boost->BoostHandler();
    EXPECT_FALSE(r.usable()) << "the button ignores touches once pressed";
    r.until(8.5);
    // 2.5 s of the 5 s drain have passed, so half the bar is left; the tolerance covers the odd
    // frame.
    EXPECT_NEAR(r.fill(), 0.5f, 0.01f);
    EXPECT_TRUE(r.nitro->active_self() && r.air->active_self()) << "effects on while it runs";
    EXPECT_TRUE(MyGasInput::ispressing) << "automatic gas during the boost";
    EXPECT_TRUE(r.camera->checkBoost);
    EXPECT_FLOAT_EQ(r.camera->requiredDistance, 6) << "no dashboard: no NOS, no 5.5";
    r.until(11.1);
    EXPECT_EQ(r.fill(), 0) << "the bar reaches its end exactly";
    EXPECT_FALSE(r.boost->isBoostPressed);
    EXPECT_FALSE(r.nitro->active_self());
    EXPECT_FALSE(MyGasInput::ispressing);
    EXPECT_FLOAT_EQ(r.camera->requiredDistance, 4.5f);
    // The wanted distance was back at 4.5 when the boost ended. The chase camera's own distance
    // gets about 3 s more to settle there, hence the looser comparison.
    r.until(14);
    EXPECT_NEAR(r.chase->TPSDistance, 4.5f, 0.05f);
    // Checked 0.1 s before and after the refill at 16 s, so a refill that comes early fails as
    // surely as one that comes late.
    r.until(15.9);
    EXPECT_EQ(r.fill(), 0);
    EXPECT_FALSE(r.usable());
    r.until(16.1);
    EXPECT_EQ(r.fill(), 1) << "10 s of real time after the press";
    EXPECT_TRUE(r.usable());
}

// The same press at 6 s as in the plain cycle, but with a dashboard linked to the car. That link
// alone changes the wanted distance from 6 to 5.5.
TEST(BoostButton, OpensTheChaseDistanceWhileTheDashboardCarHoldsNos) {
    BoostRig r;
    r.f.h.build([&] {
        // Added in a second build, after the rig has run its first frame, so the dashboard has to
        // be picked up by a button that is already running.
        auto& dash = engine::create_node("Dashboard").add_component<Olvex_DashboardInputs>();
        dash.carController = r.f.ctl;
    });
    r.until(6);
    r.boost->BoostHandler();
    r.until(6.5);
    EXPECT_FLOAT_EQ(r.camera->requiredDistance, 5.5f);
}

// An early press is kept, not lost: the drain waits for 5 s and ends at 10 s. The refill still
// counts from the press, 3 + 10 = 13 s, so the bar stays empty for 3 s here instead of the usual
// 5.
TEST(BoostButton, APressAtThreeWaitsForTheStartWindow) {
    BoostRig r;
    r.until(3);
    r.boost->BoostHandler();
    r.until(4.95);
    EXPECT_EQ(r.fill(), 1) << "no drain before 5 s";
    // The drain began at 5 s, not at the press: 2.5 s of 5 are gone, which leaves half.
    r.until(7.5);
    EXPECT_NEAR(r.fill(), 0.5f, 0.01f);
    r.until(10.1);
    EXPECT_EQ(r.fill(), 0);
    r.until(12.9);
    EXPECT_EQ(r.fill(), 0);
    r.until(13.1);
    EXPECT_EQ(r.fill(), 1) << "the refill counts from the press";
}

// The drain runs on game time and the refill on real time, so a pause can make the refill due
// while the boost is still on. The press at 6 s has used 2 s by the pause at 8 s; after 12 s of
// pause, 14 s of real time have gone by, past the 10 s refill, with 3 s of boost still to run.
TEST(BoostButton, APauseMidBoostGrantsNoSecondBoost) {
    BoostRig r;
    r.until(6);
    r.boost->BoostHandler();
    r.until(8);
    const float before = r.fill();
    // From here the wait must be in real seconds. until() compares game time, which stands still
    // at scale 0, so it would loop for ever.
    engine::Time::set_time_scale(0);
    r.f.h.seconds(12);  // real time: the refill falls due while the boost holds
    EXPECT_FLOAT_EQ(r.fill(), before) << "no drain while paused, and no refill mid-boost";
    engine::Time::set_time_scale(1);
    float last = r.fill();
    // The cap of 600 frames, 10 s, turns a boost that does not end into a failed check instead of
    // a hang.
    int frames = 0;
    while (r.boost->isBoostPressed && frames < 600) {
        r.f.h.frames(1);
        EXPECT_LE(r.fill(), last + 1e-6f) << "the running boost is never topped up";
        last = r.fill();
        ++frames;
    }
    // The 2 s before the pause and these 3 s make up the full 5 s.
    EXPECT_NEAR(frames / 60.0, 3.0, 0.1) << "the boost ends after its 5 s of game time";
    r.f.h.frames(2);
    EXPECT_EQ(r.fill(), 1) << "the refill that fell due comes once the drain ended";
}

// A boost switches the control setting to automatic for its duration and has to put the player's
// own choice back, whether it runs out or its button is destroyed halfway. Each way gets a fresh
// rig.
TEST(BoostButton, AManualPlayerKeepsManualGasAfterABoostAndAfterQuittingInOne) {
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit mid-boost" : "whole boost");
        BoostRig r(true);
        // 0 is manual and 1 automatic. The reads below use -1 as their default, so a missing key
        // cannot pass for either.
        engine::Prefs::set_int(keys::Auto_Control, 0);
        r.until(6);
        r.boost->BoostHandler();
        r.until(7);
        EXPECT_EQ(r.f.h.pref_int(keys::Auto_Control, -1), 1) << "automatic during the boost";
        if (quit) {
            // Destroying the button's node stands for leaving the race mid-boost. No boost code
            // runs to its normal end here, so the setting has to be restored as the button goes
            // away.
            engine::destroy(r.boost->node());
            r.f.h.frames(1);
        } else {
            // The boost pressed at 6 s is over at 11 s, so this is half a second past its end.
            r.until(11.5);
        }
        EXPECT_EQ(r.f.h.pref_int(keys::Auto_Control, -1), 0);
    }
}

// The chosen car sets the base top speed: 720 for car 1 and 90 more for each car up to 7, so car 4
// gets 720 + 3 * 90 = 990. A missing key counts as car 1, while numbers outside 1 to 7 leave the
// speed alone.
TEST(CarSpeed, RestoresTheBaseTopSpeedByCar) {
    CarFixture f;
    CarSpeed* speed = nullptr;
    f.h.build([&] {
        speed = &f.car->add_component<CarSpeed>();
        speed->Varnok = f.car;
        // Held back until the first case has set its key and speed; otherwise its first frame
        // would be spent before there is anything to check.
        speed->set_enabled(false);
    });
    struct Case {
        int car;  // -1: the key absent
        float maxspeed;
    };
    bool first = true;
    for (const Case& c :
         {Case{-1, 720}, Case{1, 720}, Case{2, 810}, Case{3, 900}, Case{4, 990}, Case{5, 1080},
          Case{6, 1170}, Case{7, 1260}, Case{0, 333}, Case{8, 333}}) {
        SCOPED_TRACE(c.car);
        if (c.car < 0)
            engine::Prefs::delete_key(keys::Choose_Cars);
        else
            engine::Prefs::set_int(keys::Choose_Cars, c.car);
        // 333 is in no row of the car table, so finding it afterwards proves that nothing was
        // written.
        f.ctl->maxspeed = 333;
        if (first) {
            speed->set_enabled(true);  // its first frame raises Check
            first = false;
        } else {
            // Later cases must raise the flag themselves, since the component has already had its
            // first frame.
            CarSpeed::Check = true;
        }
        f.h.frames(1);
        EXPECT_FLOAT_EQ(f.ctl->maxspeed, c.maxspeed);
        // The flag is used up by the restore, so one request gives one write.
        EXPECT_FALSE(CarSpeed::Check);
    }
}

namespace {

// The start and NOS bars with their lock, animation, effects and pedals, over a car whose top
// speed CarSpeed restores.
struct Bars {
    CarFixture f{4};
    Press_Gas_Brake* bars = nullptr;
    Node* lock = nullptr;
    Node* anim = nullptr;
    Olvex_UIController* nos = nullptr;
    Olvex_UIController* hand = nullptr;
    std::vector<Node*> effects;
    Bars() {
        // Stored before the build so that the key is in place when CarSpeed first runs. Car 4 is
        // why the tests below expect 990 as the base top speed.
        engine::Prefs::set_int(keys::Choose_Cars, 4);
        f.h.build([&] {
            auto& speed = f.car->add_component<CarSpeed>();
            speed.Varnok = f.car;
            Node& canvas = engine::create_node("HUD");
            canvas.add_component<engine::Canvas>();
            canvas.add_component<engine::UiRect>().stretch();
            Node& panel = engine::create_node("Race Pannel", &canvas);
            auto& clips = panel.add_component<engine::AnimationPlayer>();
            // The two clips have names but no tracks: enough to be found and played by name
            // without moving anything.
            clips.add_clip(std::make_shared<engine::AnimationClip>("RacingBarAnim1"));
            clips.add_clip(std::make_shared<engine::AnimationClip>("RacingBarAnim2"));
            bars = &panel.add_component<Press_Gas_Brake>();
            bars->Race = &image_node("Race", panel);
            bars->NOS = &image_node("NOS", panel);
            lock = &engine::create_node("Lock", &panel);
            anim = &engine::create_node("Anim", &panel);
            anim->add_component<engine::AnimationPlayer>();
            bars->NOS_Lock = lock;
            bars->NOS_Anim = anim;
            // The effects start hidden, so seeing them on later shows that the bars turned them
            // on.
            for (int i = 0; i < 5; ++i) {
                effects.push_back(&engine::create_node("Effect", &panel));
                effects.back()->set_active(false);
                bars->NOS_Effect.emplace_back(effects.back());
            }
            Node& nos_pedal = engine::create_node("NOS Pedal", &canvas);
            nos = &nos_pedal.add_component<Olvex_UIController>();
            Node& hand_pedal = engine::create_node("Handbrake", &canvas);
            hand = &hand_pedal.add_component<Olvex_UIController>();
            // The bars are given the pedals' nodes, while the tests watch the controllers on those
            // nodes through nos and hand.
            bars->NOS_Script = &nos_pedal;
            bars->HandBrake = &hand_pedal;
            bars->RacePannel = &panel;
        });
        f.h.frames(1);
    }
    // True only when all the effects show; false means that at least one is hidden.
    bool effects_on() const {
        for (Node* e : effects)
            if (!e->active_self()) return false;
        return true;
    }
};

}  // namespace

// Follows the bars from empty to full: nothing moves before the first release, then the race bar
// fills, then the NOS bar. The frame counts come from the step of 0.005, which needs 200 frames
// for a full bar.
TEST(StartAndNosBars, TheReleaseFillsTheRaceBarThenTheNosBarToTheirEnds) {
    Bars b;
    EXPECT_EQ(b.bars->RaceFill(), 0);
    // The stored value runs against the bar: 1 while it is empty and locked, 0 once it is full.
    EXPECT_EQ(b.f.h.pref_int(keys::NOS, -1), 1) << "empty NOS bar";
    EXPECT_TRUE(b.lock->active_self());
    b.f.h.frames(60);
    EXPECT_EQ(b.bars->RaceFill(), 0) << "still until the start button is first used";

    // These flags are static and outlive a test, so they are all raised here first; a flag left
    // low by an earlier test would make the check after the release pass for nothing.
    Challenge_1::CarBoost = Challenge_2::CarBoost = Challenge3::CarBoost = true;
    Challenge4::CarBoost = Challenge5::CarBoost = Challenge6::CarBoost = true;
    Challenge7::CarBoost = Challenge10::CarBoost = Tutorial::CarBoost = true;
    b.bars->In();
    EXPECT_TRUE(b.hand->pressing) << "the start button holds the handbrake";
    b.bars->Out();
    EXPECT_FALSE(b.hand->pressing);
    EXPECT_TRUE(Press_Gas_Brake::BoostEffect);
    for (bool flag : {Challenge_1::CarBoost, Challenge_2::CarBoost, Challenge3::CarBoost,
                      Challenge4::CarBoost, Challenge5::CarBoost, Challenge6::CarBoost,
                      Challenge7::CarBoost, Challenge10::CarBoost, Tutorial::CarBoost})
        EXPECT_FALSE(flag) << "the release clears every director's launch boost";

    // One frame more than 200. Adding 0.005 two hundred times in floating point may land just
    // beside 1, and the spare frame lets the clamp bring it to exactly 1.
    b.f.h.frames(201);
    EXPECT_EQ(b.bars->RaceFill(), 1) << "clamped: 0.005 a frame reaches exactly full";
    b.f.h.frames(201);
    EXPECT_EQ(b.bars->NosFill(), 1);
    EXPECT_EQ(b.f.h.pref_int(keys::NOS, -1), 0);
    EXPECT_FALSE(b.lock->active_self());
    EXPECT_TRUE(b.anim->get_component<engine::AnimationPlayer>()->enabled());

    b.bars->In();  // a press lets the race bar fall
    b.f.h.frames(10);
    // Ten frames at 0.005 take 0.05 off the full bar.
    EXPECT_NEAR(b.bars->RaceFill(), 0.95f, 1e-4f);
}

// Follows a full NOS bar through hold, release, burn and empty, watching who decides the top
// speed. It is held at the base while the button is down, left alone during the burn and restored
// once the bar is empty.
TEST(StartAndNosBars, AReleasedNosButtonBurnsTheBarAndTheEmptyBarRestoresTheTopSpeed) {
    Bars b;
    b.bars->Out();
    // Twice 201 frames: the race bar fills first and the NOS bar after it. The fatal check that
    // follows stops the test here if there is nothing to burn.
    b.f.h.frames(402);
    ASSERT_EQ(b.bars->NosFill(), 1);
    b.bars->In();  // the race bar no longer pours in
    b.bars->NOS_IN();
    EXPECT_TRUE(b.nos->pressing);
    EXPECT_FALSE(Press_Gas_Brake::NOSOUT);
    b.f.h.frames(2);
    EXPECT_FLOAT_EQ(b.f.ctl->maxspeed, 990) << "NOS held: the base top speed every frame";
    b.bars->NOS_OUT();
    EXPECT_FALSE(b.nos->pressing);
    EXPECT_TRUE(Press_Gas_Brake::NOSOUT);
    // They are allowed because the start button's release at the top of this test raised
    // BoostEffect.
    EXPECT_TRUE(b.effects_on()) << "the effects show once the boost effects are allowed";
    b.f.h.frames(2);
    EXPECT_TRUE(b.bars->NOS_ON);
    // Any value other than the base of 990 would do; it only has to be told apart from a restored
    // speed.
    b.f.ctl->maxspeed = 2227;  // a burn's raised top speed is kept while the bar burns
    b.f.h.frames(2);
    EXPECT_FLOAT_EQ(b.f.ctl->maxspeed, 2227);
    // With the four frames already run since the release, the burn has had 204 frames to empty the
    // bar.
    b.f.h.frames(200);
    EXPECT_EQ(b.bars->NosFill(), 0) << "burnt to exactly empty";
    EXPECT_EQ(b.f.h.pref_int(keys::NOS, -1), 1);
    EXPECT_TRUE(b.lock->active_self());
    EXPECT_FALSE(b.effects_on());
    EXPECT_FALSE(b.bars->NOS_ON);
    // The end of the burn does not lower this flag, so the restore below cannot depend on it being
    // clear.
    EXPECT_TRUE(Press_Gas_Brake::NOSOUT);
    b.f.h.frames(2);
    EXPECT_FLOAT_EQ(b.f.ctl->maxspeed, 990) << "empty bar: restored even with NOSOUT set";
    // A brake press's top speed lasts one frame.
    BrakePress* press = nullptr;
    b.f.h.build([&] {
        press = &engine::create_node("Brake").add_component<BrakePress>();
        press->playercar = b.f.ctl;
    });
    // The press writes 900 at once, before any frame runs. The NOS bar is empty, so CarSpeed
    // writes 990 over it in the next frame.
    press->In();
    EXPECT_FLOAT_EQ(b.f.ctl->maxspeed, 900);
    b.f.h.frames(1);
    EXPECT_FLOAT_EQ(b.f.ctl->maxspeed, 990);
}

// A pickup adds 50, up to a total of 100, then is hidden and ignores contact for 2.5 s. Contacts
// are made by calling the trigger handler with the car's collider, so no driving or physics
// contact is needed.
TEST(NosPickup, TopsTheCarUpOncePerTwoAndAHalfSecondsAndShowsAgain) {
    CarFixture f;
    Get_NOS* pick = nullptr;
    engine::MeshRenderer* mesh = nullptr;
    Node* nitro2 = nullptr;
    f.h.build([&] {
        Node& n = engine::create_node("NOS Pickup");
        n.transform().set_position({0, 50, 0});
        n.add_component<engine::BoxCollider>(engine::Vec3(3)).set_trigger(true);
        Node& model = engine::create_node("Model", &n);
        model.add_component<engine::MeshFilter>(engine::mesh_builders::box({1, 1, 1}));
        mesh = &model.add_component<engine::MeshRenderer>();
        nitro2 = &engine::create_node("Nitro2");
        // Hidden at first, so that finding it active at the end shows the pickup switched it on.
        nitro2->set_active(false);
        pick = &n.add_component<Get_NOS>();
        pick->Nitro2 = nitro2;
    });
    f.h.frames(1);
    engine::Collider& car = *f.car->get_component_in_children<engine::Collider>();
    pick->on_trigger_begin(car);
    f.ctl->NoS = 60;
    EXPECT_TRUE(mesh->enabled()) << "no car linked: the pickup does nothing";

    pick->olvex = f.ctl;
    struct Case {
        float nos, after;
        double wait;  // seconds since the last contact
    };
    // 60 + 50 is cut to 100, 30 + 50 gives 80 and 49 + 50 stays just under the limit at 99. The
    // second row comes after 1 s and changes nothing. The first row needs no wait, so the earlier
    // contact without a car did not start the delay.
    for (const Case& c : {Case{60, 100, 0}, Case{30, 30, 1}, Case{30, 80, 2.6}, Case{49, 99, 2.6},
                          Case{100, 100, 2.6}}) {
        SCOPED_TRACE(c.nos);
        if (c.wait > 0) f.h.seconds(c.wait);
        f.ctl->NoS = c.nos;
        pick->on_trigger_begin(car);
        EXPECT_FLOAT_EQ(f.ctl->NoS, c.after);
    }
    // The last contact met a car already at 100, and the pickup was used up all the same.
    EXPECT_FALSE(mesh->enabled());
    f.h.seconds(2.6);
    EXPECT_TRUE(mesh->enabled()) << "shown again when it re-arms";
    EXPECT_TRUE(pick->Nitro_Check);
    EXPECT_TRUE(nitro2->active_self());
}

// This handler works the opposite way to the bars' own buttons: Boost_In lets both pedals go and
// hides both marks, and Boost_Out holds both pedals and shows the start mark alone. The push of
// Nitro is checked here too, on a separate body.
TEST(NosPedalHandlers, TheSecondHandlerLetsGoAndHoldsBothPedals) {
    test::Harness h;
    NOS_Boost2* h2 = nullptr;
    Olvex_UIController *race = nullptr, *nos = nullptr;
    Node *start = nullptr, *end = nullptr;
    Nitro* push = nullptr;
    engine::RigidBody* body = nullptr;
    h.build([&] {
        Node& r = engine::create_node("Race");
        race = &r.add_component<Olvex_UIController>();
        Node& n = engine::create_node("Nos");
        nos = &n.add_component<Olvex_UIController>();
        start = &engine::create_node("Start");
        end = &engine::create_node("End");
        h2 = &engine::create_node("Handler").add_component<NOS_Boost2>();
        h2->Race = &r;
        h2->Nos = &n;
        h2->Start_ = start;
        h2->End_ = end;
        Node& car = engine::create_node("Car");
        car.add_component<engine::BoxCollider>(engine::Vec3(1));
        body = &car.add_component<engine::RigidBody>();
        // Without gravity the push is the only thing that changes the body's velocity.
        body->set_use_gravity(false);
        // A mass far from 1 tells an acceleration from a force: 1000 as a force would give only
        // 1000 * 0.02 / 1500, about 0.013 m/s.
        body->set_mass(1500);
        push = &engine::create_node("Push").add_component<Nitro>();
        push->vehicle = &car;
    });
    h.frames(1);
    h2->Boost_In();
    EXPECT_FALSE(race->pressing || nos->pressing);
    EXPECT_FALSE(start->active_self() || end->active_self());
    h2->Boost_Out();
    EXPECT_TRUE(race->pressing && nos->pressing);
    EXPECT_TRUE(start->active_self());
    EXPECT_FALSE(end->active_self());

    push->Key();
    // The frame is as long as one 0.02 s step, so the push gives 1000 * 0.02 = 20 m/s.
    h.frames(1, 0.02);
    EXPECT_NEAR(body->velocity().z, 20, 0.5f) << "1000 m/s^2 for one step, whatever the mass";
    EXPECT_TRUE(push->isReady);
}

// Each mark must answer to its own kind of car, so both are tried with the wrong one first. They
// share the first node, which makes the order of the steps matter.
TEST(NosMarks, ThePlayerSwapsThemAndAnOpponentHidesTheFirst) {
    CarFixture f;
    NOS_Release* release = nullptr;
    NOS_Enemy* enemy = nullptr;
    Node *one = nullptr, *two = nullptr;
    engine::Collider* opponent = nullptr;
    f.h.build([&] {
        one = &engine::create_node("Nitro1");
        two = &engine::create_node("Nitro2");
        two->set_active(false);
        release = &engine::create_node("Release").add_component<NOS_Release>();
        release->Nitro1 = one;
        release->Nitro2 = two;
        enemy = &engine::create_node("Enemy Mark").add_component<NOS_Enemy>();
        enemy->Nitro1 = one;
        Node& car = engine::create_node("Opponent");
        // The tag sits on the parent and the collider on its child, so the mark has to look
        // upwards from what touched it.
        car.set_tag("Enemy3");
        Node& body = engine::create_node("Body", &car);
        opponent = &body.add_component<engine::BoxCollider>(engine::Vec3(1));
    });
    f.h.frames(1);
    engine::Collider& player = *f.car->get_component_in_children<engine::Collider>();
    enemy->on_trigger_begin(player);
    EXPECT_TRUE(one->active_self()) << "the player is no opponent";
    release->on_trigger_begin(*opponent);
    EXPECT_FALSE(two->active_self()) << "an opponent is not the player";
    release->on_trigger_begin(player);
    EXPECT_FALSE(one->active_self());
    EXPECT_TRUE(two->active_self());
    // The player's contact has just hidden this node; it is shown again so that the opponent's
    // contact has something to hide.
    one->set_active(true);
    enemy->on_trigger_begin(*opponent);
    EXPECT_FALSE(one->active_self()) << "tagged on the car above its collider";
}
