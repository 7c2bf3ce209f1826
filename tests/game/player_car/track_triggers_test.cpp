/*
 * Checks parts of the course and the car that react to triggers, contacts and rays, along with a
 * few that act on time or level number. Typically a test builds a component into the fixture's
 * scene, hands its trigger or contact method the car's own body collider instead of driving there,
 * and lets time pass until the delayed effect is due. The ray tests move a wall or an opponent and
 * let physics steps find it. Some state is static and outlives a scene, such as the game-over
 * flag, the jump flag and the audio pause, so tests set it first or put it back.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/contact.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/common/SavedKeys.h"
#include "game/player_car/ADD_Force_R.h"
#include "game/player_car/ApplyForce.h"
#include "game/player_car/ArrowRotation.h"
#include "game/player_car/CollisionPlayerEnter.h"
#include "game/player_car/GameOverPlayerFall.h"
#include "game/player_car/JumpSound.h"
#include "game/player_car/LeftPress.h"
#include "game/player_car/MyPlayer.h"
#include "game/player_car/Olvex_UIController.h"
#include "game/player_car/PlayerSensor.h"
#include "game/player_car/PointCollection.h"
#include "game/player_car/PointCollission.h"
#include "game/player_car/Raycast_L.h"
#include "game/player_car/ReversePosition.h"
#include "game/player_car/SpeedLifter.h"
#include "game/race/CheckPoints_Time_C10.h"
#include "game/race/SwitchCamera.h"
#include "game/race/VarnokPosition.h"
#include "tests/game/player_car/car_fixture.h"

using test::CarFixture;

namespace {
// The collider sits on a node below the car, so a component that is given it has to search upwards
// to reach the car or its body. The path must exist in the fixture's car, because the result is
// dereferenced directly.
engine::Collider& car_collider(CarFixture& f) {
    return *f.car->find_child("Colliders/Body Collider")->get_component<engine::Collider>();
}
}  // namespace

// Cars 1..2 leaving a ramp are pressed down and pushed forward by 3 v^2 for 1.8 s; car 3 is not.
TEST(Ramp, PushesTheLightCarsForOnePointEightSeconds) {
    // Slot 0 is for car 1, which is pushed, and slot 1 for car 3, which is not. Other forces act
    // on both runs much alike, so the difference between the slots leaves the ramp's forward push.
    float gain[2] = {0, 0};
    float expected = 0;
    for (int chosen : {1, 3}) {
        CarFixture f;
        // Stored before the ramp is created, so the ramp finds the right car number whenever it
        // reads it.
        engine::Prefs::set_int(keys::Choose_Cars, chosen);
        ApplyForce* ramp = nullptr;
        f.h.build([&] {
            ramp = &engine::create_node("Ramp End").add_component<ApplyForce>();
            ramp->player = f.car;
        });
        f.place({0, 0.05f, 0});
        f.body->set_velocity({0, 0, 20});
        ramp->on_trigger_end(car_collider(f));
        // The flag goes up for car 3 as well. What depends on the chosen car is the push, not
        // isForce.
        EXPECT_TRUE(ramp->isForce);
        const float before = f.body->velocity().z;
        f.steps(1);
        gain[chosen == 1 ? 0 : 1] = f.body->velocity().z - before;
        // Force over mass times one step: 3 x 20 x 20 is 1200 N, so a body of 1200 kg, for
        // example, would gain 0.02 m/s in 0.02 s.
        expected = 3 * 400 / f.body->mass() * 0.02f;
        // Together with the measured step this makes 1.92 s, just past the 1.8 s of the push.
        f.seconds(1.9f);
        EXPECT_FALSE(ramp->isForce);
    }
    // The margin of 30 percent takes up the other forces, which the expected value leaves out.
    EXPECT_NEAR(gain[0] - gain[1], expected, expected * 0.3f);
}

TEST(SidePush, NeedsACarAboveTheCollider) {
    CarFixture f;
    ADD_Force_R* push = nullptr;
    engine::Collider* loose = nullptr;
    f.h.build([&] {
        push = &engine::create_node("Side Push").add_component<ADD_Force_R>();
        // The tag makes this node look like the player, but it has no body and no car above it. A
        // push that went by the tag alone would act on a null body.
        auto& n = engine::create_node("Loose");
        n.set_tag(tags::Player);
        loose = &n.add_component<engine::BoxCollider>(engine::Vec3(1));
    });
    push->on_trigger_stay(*loose);  // tagged, but no car: nothing, no crash
    EXPECT_FALSE(push->playerRigid);
    push->on_trigger_stay(car_collider(f));
    EXPECT_EQ(push->playerRigid.get(), f.body);
}

TEST(CollectionPoints, ChainOfThreeEndsWithTheArrowStill) {
    CarFixture f;
    std::vector<engine::Node*> pts;
    PointCollection* chain = nullptr;
    engine::Node* arrow = nullptr;
    f.h.build([&] {
        auto& root = engine::create_node("Points");
        for (int i = 0; i < 3; ++i) {
            auto& p = engine::create_node("Point " + std::to_string(i), &root);
            p.transform().set_position({10.0f * (i + 1), 0, 30});
            p.add_component<PointCollission>().index_ = i;
            pts.push_back(&p);
        }
        chain = &root.add_component<PointCollection>();
        for (auto* p : pts) chain->Points.emplace_back(p);
        arrow = &engine::create_node("Arrow");
        arrow->add_component<ArrowRotation>();
    });
    f.h.frames(1);
    // The points are all created active, so finding the second one hidden shows that the first
    // frame has cut the chain down to its start.
    EXPECT_EQ(PointCollection::Index, 0);
    EXPECT_TRUE(pts[0]->active_self());
    EXPECT_FALSE(pts[1]->active_self());
    // Taking point i hides it and shows point i + 1, which also becomes the arrow's target. The
    // last point has no successor, so the inner checks end with i = 1.
    for (int i = 0; i < 3; ++i) {
        pts[static_cast<std::size_t>(i)]->get_component<PointCollission>()->on_trigger_begin(
            car_collider(f));
        f.h.frames(1);
        EXPECT_FALSE(pts[static_cast<std::size_t>(i)]->active_self()) << i;
        if (i < 2) {
            EXPECT_TRUE(pts[static_cast<std::size_t>(i + 1)]->active_self()) << i;
            EXPECT_EQ(PointCollection::ArrowRotationGameObject.get(),
                      pts[static_cast<std::size_t>(i + 1)]);
        }
    }
    // Index stays at 2, the last valid position, instead of running on to 3. The emptied target is
    // what tells the arrow that the chain is over.
    EXPECT_EQ(PointCollection::Index, 2);
    EXPECT_FALSE(PointCollection::ArrowRotationGameObject);
    // Without a target the arrow has nothing to turn to, so its rotation is compared exactly and
    // has to survive several frames with the empty pointer.
    const engine::Quat still = arrow->transform().rotation();
    f.h.frames(3);
    EXPECT_EQ(arrow->transform().rotation(), still);

    // An empty chain: a point taken there changes nothing.
    chain->Points.clear();
    chain->Collect();
    EXPECT_EQ(PointCollection::Index, 2);
}

TEST(FallOff, EnteredTwiceEndsTheRaceOnce) {
    CarFixture f;
    GameOverPlayerFall* fall = nullptr;
    engine::Node* over = nullptr;
    f.h.build([&] {
        fall = &engine::create_node("Fall").add_component<GameOverPlayerFall>();
        over = &engine::create_node("Game Over");
        over->set_active(false);
        fall->GameOver = over;
        fall->Player_Car = f.car;
    });
    // The ending is due 2 s after this fall. The second fall comes at 1 s and the checks at 1.9 s
    // and 2.1 s lie on either side of the due time, so the second fall neither brings the ending
    // forward nor puts it off.
    fall->on_trigger_begin(car_collider(f));
    f.seconds(1);
    fall->on_trigger_begin(car_collider(f));
    f.h.seconds(0.9);
    EXPECT_FALSE(over->active_self()) << "2 s after the first fall";
    f.h.seconds(0.2);
    EXPECT_TRUE(over->active_self());
    EXPECT_FALSE(f.car->active_self());
    EXPECT_TRUE(engine::AudioListener::paused());
    // Hidden again to catch a second ending: one started by the fall at 1 s would be due at 3 s,
    // and this wait runs to 4.1 s.
    over->set_active(false);
    f.h.seconds(2);
    EXPECT_FALSE(over->active_self()) << "the second fall does nothing";
    // The pause belongs to the listener as a whole and not to this scene, so it is lifted before
    // the next test.
    engine::AudioListener::set_pause(false);
}

TEST(SpeedLifter, OnlyAWholeNumberAboveZero) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // The text as a whole has to be a positive int: 12abc is not read as 12, nor 9.5 as 9.
    // 99999999999 is more than a 32-bit int holds and gives no value instead of wrapping round.
    for (const Case& c :
         {Case{"180", 180}, Case{"1", 1}, Case{"0", std::nullopt}, Case{"-5", std::nullopt},
          Case{"12abc", std::nullopt}, Case{" 90", std::nullopt}, Case{"", std::nullopt},
          Case{"9.5", std::nullopt}, Case{"99999999999", std::nullopt}})
        EXPECT_EQ(SpeedLifter::Parse(c.text), c.value) << '"' << c.text << '"';

    CarFixture f;
    SpeedLifter* panel = nullptr;
    engine::InputField* field = nullptr;
    f.h.build([&] {
        auto& n = engine::create_node("Speed Test");
        panel = &n.add_component<SpeedLifter>();
        field = &engine::create_node("Speed", &n).add_component<engine::InputField>();
        panel->Speed = field;
        panel->FolkLifter = f.car;
    });
    // Remembered before the 0 is entered, because a refused text must leave the old top speed
    // alone.
    const float top = f.ctl->maxspeed;
    field->set_text("0");
    panel->Enter();
    EXPECT_EQ(f.ctl->maxspeed, top);
    field->set_text("150");
    panel->Enter();
    EXPECT_EQ(f.ctl->maxspeed, 150);
}

// A ray that sees a wall holds its pedal and gives the car its angles; the button's release
// puts the angles back to 40.
TEST(SteeringAssist, RayHoldsItsPedalWhileItSeesTheWall) {
    CarFixture f;
    // The rays share static values, so they are cleared here and again at the end. A Steer_Speed
    // left over from elsewhere could decide a check by itself.
    Raycast_L::ResetShared();
    Raycast_L* ray = nullptr;
    Olvex_UIController* pedal = nullptr;
    engine::Node* wall = nullptr;
    LeftPress* button = nullptr;
    f.h.build([&] {
        auto& r = engine::create_node("Ray L", f.car);
        r.transform().set_local_position({0, 0.6f, 2.5f});
        ray = &r.add_component<Raycast_L>();
        ray->Car = f.car;
        // With the car near the origin the ray starts at z 2.5 and the wall's centre is at z 7, so
        // it is 4.5 m ahead and within the reach of 8. Moved to z 40 it is 37.5 m ahead and out of
        // reach.
        ray->RayCastValue = 8;
        ray->S_Angle_A = 25;
        ray->S_Angle_B = 20;
        auto& k = engine::create_node("Steer Right Pedal");
        pedal = &k.add_component<Olvex_UIController>();
        // The ray on the left holds the pedal that steers right, away from the wall it sees.
        ray->KEY = &k;
        wall = &engine::create_node("Wall");
        wall->transform().set_position({0, 0.6f, 7});
        wall->add_component<engine::BoxCollider>(engine::Vec3(6, 2, 1));
        button = &engine::create_node("Left Button").add_component<LeftPress>();
        // The button is given the ray's node and not its component, because its release switches
        // the whole node off.
        button->L_Raycast = &r;
    });
    f.steps(3);
    EXPECT_TRUE(pedal->pressing);
    EXPECT_TRUE(Raycast_L::Steer_Speed);
    // 20 is S_Angle_B, so the second of the ray's two angles goes to the high-speed limit.
    EXPECT_EQ(f.ctl->highspeedsteerAngle, 20);

    wall->transform().set_position({0, 0.6f, 40});
    f.steps(3);
    EXPECT_FALSE(pedal->pressing);
    EXPECT_FALSE(Raycast_L::Steer_Speed);

    // The ray keeps working while the button is down, so the release below comes at the hardest
    // moment: the pedal is held and the car carries the ray's angles.
    button->In();
    wall->transform().set_position({0, 0.6f, 7});
    f.steps(3);
    EXPECT_TRUE(pedal->pressing);
    button->Out();
    EXPECT_FALSE(ray->node().active_self());
    // Called by hand because the node is already switched off. With the wall still ahead, a late
    // frame must not write 25 and 20 over the restored 40.
    ray->on_frame();  // a ray still running after the release
    EXPECT_EQ(f.ctl->steerAngle, 40);
    EXPECT_EQ(f.ctl->highspeedsteerAngle, 40);
    Raycast_L::ResetShared();
}

TEST(PlayerCarSounds, FlatOneRealSecondAfterTheStart) {
    CarFixture f;
    f.h.build([&] { f.car->add_component<MyPlayer>(); });
    auto sources = [&] {
        return f.car->find_child("All Audio Sources")
            ->get_components_in_children<engine::AudioSource>(true);
    };
    // With no sources the last loop would check nothing and still pass.
    ASSERT_FALSE(sources().empty());
    // The change is due at 1 s. At 0.9 s it is enough that one source still has some spatial
    // blend, since others could be flat from the outset; at 1.1 s all of them must be at 0.
    f.h.seconds(0.9);
    bool all_flat = true;
    for (auto* s : sources()) all_flat &= s->spatial_blend() == 0;
    EXPECT_FALSE(all_flat);
    f.h.seconds(0.2);
    for (auto* s : sources()) EXPECT_EQ(s->spatial_blend(), 0) << s->node().name();
}

// An opponent's collider behind the car is remembered by its car (the nearest body above it)
// and released once the rays lose it; something else found behind is released at once.
TEST(PlayerSensor, ReleasesAParkedOpponentOnceItLeavesTheRays) {
    CarFixture f;
    engine::Node* enemy = nullptr;
    engine::RigidBody* enemy_body = nullptr;
    f.h.build([&] {
        f.car->add_component<PlayerSensor>();
        enemy = &engine::create_node("Opponent");
        // The opponent stands 6 m behind and is kinematic, so its release can be read from
        // is_kinematic turning false. The tag and the collider are on the child, while the body is
        // on the parent.
        enemy->transform().set_position({0, 0.5f, -6});
        enemy_body = &enemy->add_component<engine::RigidBody>();
        enemy_body->set_kinematic(true);
        auto& col = engine::create_node("Body Collider", enemy);
        col.set_tag(tags::Enemy);
        col.add_component<engine::BoxCollider>(engine::Vec3(3, 1.2f, 3));
    });
    f.steps(3);
    auto* sensor = f.car->get_component<PlayerSensor>();
    // temp holds the node with the body, not the tagged child that a ray meets, because the
    // release has to act on the body.
    EXPECT_EQ(sensor->temp.get(), enemy);
    EXPECT_TRUE(enemy_body->is_kinematic()) << "held while behind the car";
    // 40 m to the side is far outside the rays. The next steps must free the body and also empty
    // temp, so that the sensor does not go on holding an opponent it has let go.
    enemy->transform().set_position({40, 0.5f, -6});
    f.steps(3);
    EXPECT_FALSE(enemy_body->is_kinematic());
    EXPECT_FALSE(sensor->temp);
}

TEST(ReversedCourses, MirrorTheGuideArrowsOnLevelsThreeAndNine) {
    for (int level : {3, 9, 5}) {
        CarFixture f;
        // The level is stored before the scene is built, so it is in place when the component
        // first runs.
        engine::Prefs::set_int(keys::StartRace, level);
        engine::Node* arrow = nullptr;
        f.h.build([&] {
            arrow = &engine::create_node("Arrow");
            // A width of 2 instead of 1 shows that the sign flips and the size is kept: 2 becomes
            // -2 on levels 3 and 9 and stays 2 on level 5.
            arrow->transform().set_local_scale({2, 1, 1});
            engine::create_node("Arrows").add_component<ReversePosition>().arrowList.emplace_back(
                arrow);
        });
        f.h.frames(1);
        EXPECT_EQ(arrow->transform().local_scale().x, level == 5 ? 2 : -2) << "level " << level;
    }
}

// ---- fence hits, landing, fall-off over a race clock ------------------------------------------

namespace {

// Both pointers refer to components in the fixture's scene, so a piece is to be used only while
// that fixture lives.
struct FencePiece {
    CollisionPlayerEnter* piece = nullptr;
    engine::Text* shown = nullptr;
};

// Builds one fence piece with its hit display on a level of the given name. The name is the one
// thing that differs between the two callers, and it decides whether touches count.
FencePiece fence_piece(CarFixture& f, const char* level_name) {
    FencePiece out;
    f.h.build([&] {
        auto& grid = engine::create_node("Level Root").add_component<VarnokPosition>();
        grid.levelName = level_name;
        // The level is published through a static pointer, which is set before the frame below
        // lets the fence piece start. A second call points it at the new level.
        VarnokPosition::quorinInstance = &grid;
        auto& fence = engine::create_node("Fence");
        fence.set_tag(tags::Border);
        out.piece = &fence.add_component<CollisionPlayerEnter>();
        out.shown = &engine::create_node("Show_Hits").add_component<engine::Text>();
        out.piece->Show_Hits = out.shown;
    });
    // One frame lets the components start. On the fence level this is also when the count of an
    // earlier run is removed.
    f.h.frames(1);
    return out;
}

// Fills in the collider and its node and leaves the rest of the contact at its defaults, so a
// handler called with it can work from these two alone.
engine::Contact touch_of(CarFixture& f) {
    engine::Contact c;
    c.collider = &car_collider(f);
    c.node = &c.collider->node();
    return c;
}

}  // namespace

// On the fence level hits 1..3 show 1/3..3/3 and the fourth, 4/3, ends the race through the
// countdown's flag; a piece counts again only 5 s after the car has left it. Elsewhere nothing
// counts, whatever is touched.
TEST(FenceHits, TheFourthCountedHitEndsTheFenceLevel) {
    CarFixture f;
    engine::Prefs::set_int(keys::CalculateHits, 7);  // a previous run's count
    FencePiece p = fence_piece(f, "Challenge 10");
    EXPECT_FALSE(engine::Prefs::has_key(keys::CalculateHits));
    // The flag is static. It is lowered here and again after the loop, since otherwise the second
    // half would begin with the race already ended.
    CheckPoints_Time_C10::Check_GameOver = false;
    const engine::Contact touch = touch_of(f);
    for (int hit = 1; hit <= 4; ++hit) {
        p.piece->on_contact_begin(touch);
        f.h.frames(1);
        EXPECT_EQ(p.shown->text, std::to_string(hit) + "/3");
        EXPECT_EQ(CheckPoints_Time_C10::Check_GameOver, hit == 4) << hit;
        p.piece->on_contact_end(touch);
        if (hit == 1) {  // touched again within 5 s of leaving: not counted
            // 4.9 s is just inside the 5 s after leaving, so the count stays at 1. The refused
            // touch also ends with a leaving, and the 5.1 s after this block are long enough even
            // when measured from there, so hit 2 counts.
            f.h.seconds(4.9);
            p.piece->on_contact_begin(touch);
            p.piece->on_contact_end(touch);
            EXPECT_EQ(f.h.pref_int(keys::CalculateHits), 1);
        }
        f.h.seconds(5.1);
    }
    EXPECT_EQ(f.h.pref_int(keys::CalculateHits), 4);
    CheckPoints_Time_C10::Check_GameOver = false;

    // A second fixture gives the other level its own scene and fence piece, apart from the one
    // that has just counted to four.
    CarFixture g;
    FencePiece other = fence_piece(g, "Level 7");
    const engine::Contact touch2 = touch_of(g);
    for (int i = 0; i < 2; ++i) {
        other.piece->on_contact_begin(touch2);
        other.piece->on_contact_end(touch2);
        // Waits out the 5 s here too, so that the missing count is due to the level and not to the
        // rule about touching again too soon.
        g.h.seconds(5.1);
    }
    EXPECT_EQ(other.shown->text, "");
    EXPECT_FALSE(g.h.pref_int(keys::CalculateHits, 0));
    EXPECT_FALSE(CheckPoints_Time_C10::Check_GameOver);
}

TEST(Landing, TheGroundEndsTheJumpShowsTheShadowAndPlaysTheSound) {
    CarFixture f;
    JumpSound* landing = nullptr;
    engine::Collider* ground = nullptr;
    engine::Collider* road = nullptr;
    f.h.build([&] {
        landing = &f.car->add_component<JumpSound>();
        auto& shadow = engine::create_node("Shadow", f.car);
        // Starts hidden, so that the landing has something to switch on.
        shadow.set_active(false);
        landing->shadowObj = &shadow;
        auto& sound = f.car->add_component<engine::AudioSource>();
        sound.set_clip(engine::clip_synth::click("Thump"));
        landing->jumpSound = &sound;
        auto& g = engine::create_node("Landing");
        // The two colliders have the same size and differ in this tag, so the tag is what decides
        // whether a touch counts as a landing.
        g.set_tag(tags::Ground);
        ground = &g.add_component<engine::BoxCollider>(engine::Vec3(10));
        road = &engine::create_node("Road").add_component<engine::BoxCollider>(engine::Vec3(10));
    });
    // Raised by hand to put the car in the air, as no jump takes place here. The flag is static,
    // and the landing on the ground below lowers it again.
    SwitchCamera::isJump = true;
    landing->on_trigger_begin(*road);
    EXPECT_TRUE(SwitchCamera::isJump) << "only the ground ends a jump";
    landing->on_trigger_begin(*ground);
    EXPECT_FALSE(SwitchCamera::isJump);
    EXPECT_TRUE(landing->shadowObj->active_self());
    EXPECT_TRUE(landing->jumpSound->is_playing());
    // Begin and end work as a pair: the shadow is shown while the car touches the ground and
    // hidden once it leaves.
    landing->on_trigger_end(*ground);
    EXPECT_FALSE(landing->shadowObj->active_self());
}

// A fall ends a race once: the race clock is stopped so its loss cannot follow, and a race the
// clock has already lost is not ended again by a later fall.
TEST(FallOff, EndsARaceOnceWhateverItsClockDoes) {
    for (bool lost_first : {false, true}) {
        SCOPED_TRACE(lost_first ? "the clock lost first" : "the fall first");
        CarFixture f;
        GameOverPlayerFall* fall = nullptr;
        engine::Node *over = nullptr, *clock = nullptr, *result = nullptr;
        f.h.build([&] {
            fall = &engine::create_node("Fall").add_component<GameOverPlayerFall>();
            over = &engine::create_node("Fall Game Over");
            over->set_active(false);
            clock = &engine::create_node("Clock");
            result = &engine::create_node("Result");
            // An active RaceOver node means that the clock has already lost the race. It is set
            // before the fall, which has to see it to hold back its own ending.
            result->set_active(lost_first);
            fall->GameOver = over;
            fall->RaceClock = clock;
            fall->RaceOver = result;
            fall->Player_Car = f.car;
        });
        fall->on_trigger_begin(car_collider(f));
        f.h.seconds(2.1);
        // 2.1 s is just past the 2 s delay. If the fall came first, its screen is on and the clock
        // is off; if the clock lost first, the screen stays off and the clock's node is left as it
        // was.
        EXPECT_EQ(over->active_self(), !lost_first);
        EXPECT_EQ(clock->active_self(), lost_first);
        // A fall that ends the race pauses the audio, so the pause is lifted before the next round
        // builds its scene.
        engine::AudioListener::set_pause(false);
    }
}
