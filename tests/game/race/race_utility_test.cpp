// The small components of the race levels on fixtures: pose setters, the triggers that react
// to the player's car or to opponents, the first-frame switches, and the roll clamp.

#include <gtest/gtest.h>

#include "engine/audio/clip_synth.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "game/common/Tags.h"
#include "game/race/CalmpRotation.h"
#include "game/race/ChangeSkyBox.h"
#include "game/race/CheckEnvironment.h"
#include "game/race/Check_Track.h"
#include "game/race/DemoScript.h"
#include "game/race/ObjectDeactivator.h"
#include "game/race/ParticleScript.h"
#include "game/race/PlayerEnter.h"
#include "game/race/PlayerPref1.h"
#include "game/race/PoseSetter.h"
#include "tests/support/harness.h"

namespace {

using engine::Node;
using engine::Vec3;

// A car-like collider: a body tagged `tag` with its box on a child, as the cars carry them.
engine::Collider& car_collider(const std::string& tag) {
    // The returned collider's own node has no tag; the tag is on the parent that holds the body. A
    // handler given this collider has to look up to the car to recognise it.
    Node& car = engine::create_node("Car " + tag);
    car.set_tag(tag);
    auto& body = car.add_component<engine::RigidBody>();
    // Kinematic, so gravity and contacts don't move the car while a test runs.
    body.set_kinematic(true);
    Node& child = engine::create_node("Body Collider", &car);
    return child.add_component<engine::BoxCollider>(Vec3(2, 1, 4));
}

// The opposite case to car_collider: the tag is on the collider's own node and there is no body
// above it.
engine::Collider& plain_collider(const std::string& tag) {
    Node& n = engine::create_node("Wall " + tag);
    n.set_tag(tag);
    return n.add_component<engine::BoxCollider>(Vec3(1));
}

TEST(RaceUtility, PoseSetters) {
    test::Harness h;
    Node *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    h.build([&] {
        Node& parent = engine::create_node("Parent");
        // The parent's offset separates the two readings: a local position of (1, 2, 3) is (101,
        // 2, 3) in the world, so a setter that wrote world coordinates would fail.
        parent.transform().set_position({100, 0, 0});
        auto setter = [&](PoseSetter& s, Node*& target, const char* name) {
            target = &engine::create_node(name, &parent);
            // Starts at a yaw of 30 while the setters are given 20, so a setter that applies the
            // angles can be told from the one that leaves them.
            target->transform().set_local_euler_angles({0, 30, 0});
            s.Object = target;
            s.Position_X = 1, s.Position_Y = 2, s.Position_Z = 3;
            s.Rotation_X = 10, s.Rotation_Y = 20, s.Rotation_Z = 30;
        };
        Node& holder = engine::create_node("Setters");
        setter(holder.add_component<LoosePoint>(), a, "A");
        setter(holder.add_component<CheckPosition>(), b, "B");
        setter(holder.add_component<OlvexMainCameraPosition>(), c, "C");
        setter(holder.add_component<Check_CounterPosition>(), d, "D");
    });
    h.frames(1);
    for (Node* n : {a, b, c, d}) {
        SCOPED_TRACE(n->name());
        EXPECT_EQ(n->transform().local_position(), Vec3(1, 2, 3)) << "local, not world";
        const Vec3 e = n->transform().local_euler_angles();
        if (n == d) {
            EXPECT_NEAR(e.y, 30, 1e-3f) << "the counter setter leaves the angles";
        } else {
            EXPECT_NEAR(e.x, 10, 1e-3f);
            EXPECT_NEAR(e.y, 20, 1e-3f);
            EXPECT_NEAR(e.z, 30, 1e-3f);
        }
    }
}

TEST(RaceUtility, PlayerEnterOpensTheViewWhileInsideAndShowsTheCityAfter) {
    test::Harness h;
    PlayerEnter* gate = nullptr;
    engine::Camera* cam = nullptr;
    engine::Collider *player = nullptr, *enemy = nullptr;
    Node *city1 = nullptr, *city2 = nullptr;
    h.build([&] {
        Node& cam_node = engine::create_node("Camera");
        cam = &cam_node.add_component<engine::Camera>();
        // 400 is neither of the distances the gate sets, so both the change on entry and the one
        // on exit can be seen.
        cam->far_clip = 400;
        gate = &engine::create_node("City Gate").add_component<PlayerEnter>();
        gate->Cam_Far = &cam_node;
        city1 = &engine::create_node("City 1");
        city2 = &engine::create_node("City 2");
        city1->set_active(false);
        city2->set_active(false);
        gate->City1 = city1;
        gate->City2 = city2;
        player = &car_collider(tags::Player);
        enemy = &car_collider("Enemy2");
    });
    // The handlers are called directly, with no physics step, so where the cars and the gate stand
    // doesn't matter.
    gate->on_trigger_begin(*enemy);
    EXPECT_EQ(cam->far_clip, 400) << "only the player's car";
    gate->on_trigger_begin(*player);
    EXPECT_EQ(cam->far_clip, 1000);
    EXPECT_FALSE(city1->active_self());
    // An opponent leaving while the player is still inside must not end the wide view.
    gate->on_trigger_end(*enemy);
    EXPECT_EQ(cam->far_clip, 1000);
    gate->on_trigger_end(*player);
    // Leaving sets 250 rather than bringing back the 400 the camera started with. A camera that
    // needs its earlier distance can't count on the gate to restore it.
    EXPECT_EQ(cam->far_clip, 250);
    EXPECT_TRUE(city1->active_self());
    EXPECT_TRUE(city2->active_self());
    // A second pass guards against a toggle, which would hide the cities again.
    gate->on_trigger_begin(*player);
    gate->on_trigger_end(*player);
    EXPECT_TRUE(city1->active_self()) << "they stay on";
}

TEST(RaceUtility, SparksForSideWallsAndOpponentsStopWhenAnythingLeaves) {
    struct Row {
        const char* tag;
        bool car;  // the tag sits on a car body above the collider
        bool sparks;
    };
    // Both ways of carrying a tag are covered: Enemy3 is found on the car above the collider,
    // Enemy and sidewall on the collider itself. The player's car, a border and an untagged object
    // must not start the sparks.
    const Row rows[] = {{"Enemy3", true, true},    {"Enemy", false, true},
                        {"sidewall", false, true}, {"Player", true, false},
                        {"border", false, false},  {"Untagged", false, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tag);
        test::Harness h;
        ParticleScript* script = nullptr;
        engine::ParticleSystem* ps = nullptr;
        engine::Collider *other = nullptr, *second = nullptr;
        h.build([&] {
            Node& n = engine::create_node("Sparks");
            ps = &n.add_component<engine::ParticleSystem>();
            // Without this the system could already be playing when the scene wakes, and the rows
            // that expect no sparks would prove nothing.
            ps->play_on_wake = false;
            script = &n.add_component<ParticleScript>();
            other = r.car ? &car_collider(r.tag) : &plain_collider(r.tag);
            second = &plain_collider("sidewall");
        });
        ASSERT_FALSE(ps->is_playing());
        script->on_trigger_begin(*other);
        EXPECT_EQ(ps->is_playing(), r.sparks);
        // A second wall comes in and the first one leaves: the sparks stop though one is in.
        script->on_trigger_begin(*second);
        // No count is kept of what is inside. The side wall that just entered has its sparks
        // stopped by the other collider leaving, even in the rows where that collider, such as the
        // border, could not have started them.
        script->on_trigger_end(*other);
        EXPECT_FALSE(ps->is_playing());
    }
}

TEST(RaceUtility, PlayerPref1MarksItsKeyAtEveryEntry) {
    test::Harness h;
    PlayerPref1 *marker = nullptr, *nameless = nullptr;
    engine::Collider *player = nullptr, *enemy = nullptr;
    ObjectDeactivator* off = nullptr;
    Node* target = nullptr;
    h.build([&] {
        marker = &engine::create_node("Marker").add_component<PlayerPref1>();
        marker->Key = "ShortcutFound";
        nameless = &engine::create_node("Nameless").add_component<PlayerPref1>();
        off = &engine::create_node("Deactivator").add_component<ObjectDeactivator>();
        target = &engine::create_node("Barrier");
        off->Target = target;
        player = &car_collider(tags::Player);
        enemy = &car_collider("Enemy");
    });
    marker->on_trigger_begin(*enemy);
    EXPECT_FALSE(engine::Prefs::has_key("ShortcutFound"));
    marker->on_trigger_begin(*player);
    EXPECT_EQ(h.pref_int("ShortcutFound"), 1);
    // Puts a different value in the key, so the second entry has to write to bring it back to 1; a
    // marker that wrote only once would leave 5.
    engine::Prefs::set_int("ShortcutFound", 5);
    marker->on_trigger_begin(*player);
    EXPECT_EQ(h.pref_int("ShortcutFound"), 1) << "entering again writes 1 again";
    nameless->on_trigger_begin(*player);
    EXPECT_FALSE(engine::Prefs::has_key("")) << "an empty key writes nothing";

    // The opponent goes first, while the target is still on; after the player's entry this check
    // could no longer tell who switched it off.
    off->on_trigger_begin(*enemy);
    EXPECT_TRUE(target->active_self());
    off->on_trigger_begin(*player);
    EXPECT_FALSE(target->active_self());
}

TEST(RaceUtility, FirstFrameSwitches) {
    test::Harness h;
    Node *t = nullptr, *f = nullptr, *f2 = nullptr, *nt = nullptr, *nf = nullptr, *city = nullptr,
         *mountain = nullptr;
    auto sky = std::make_shared<engine::Material>(engine::ShaderKind::Skybox);
    DemoScript* demo = nullptr;
    h.build([&] {
        // Each node starts in the state opposite to the one expected later, so every check needs a
        // real switch and none passes on the starting state.
        auto make = [](const char* name, bool on) {
            Node& n = engine::create_node(name);
            n.set_active(on);
            return &n;
        };
        t = make("Track T", false), f = make("Track F", true), f2 = make("Track F2", true);
        nt = make("Next T", false), nf = make("Next F", true);
        auto& track = engine::create_node("Track Check").add_component<Check_Track>();
        track.Track_T = t, track.Track_F = f, track.Track_F2 = f2, track.Next_T = nt,
        track.Next_F = nf;
        city = make("City1", false), mountain = make("Mountain", false);
        auto& env = engine::create_node("Environment Check").add_component<CheckEnvironment>();
        env.City1 = city, env.Mountain = mountain;
        engine::create_node("Sky").add_component<ChangeSkyBox>().Skybox_Changer = sky;
        demo = &engine::create_node("Demo").add_component<DemoScript>();
    });
    h.frames(1);
    EXPECT_TRUE(t->active_self());
    EXPECT_FALSE(f->active_self());
    EXPECT_FALSE(f2->active_self());
    EXPECT_TRUE(nt->active_self());
    EXPECT_FALSE(nf->active_self());
    EXPECT_EQ(engine::RenderSettings::current().skybox, sky);
    EXPECT_FALSE(city->active_self()) << "the scenery comes just after the first frame";
    // The environment check acts one frame later than the track check, so the scenery needs this
    // second frame. Code that looks for City1 or Mountain on the first frame finds them still off.
    h.frames(1);
    EXPECT_TRUE(city->active_self());
    EXPECT_TRUE(mountain->active_self());
    ASSERT_EQ(demo->Order().size(), 8u);
    EXPECT_EQ(demo->Order()[0], 0);
    // Sorts a copy, so the order itself is untouched. The sorted copy must be 0 to 7, which allows
    // any shuffle after the leading 0 but fails on a repeated or lost entry: a second 3 in place
    // of 4 would show up here.
    std::vector<int> sorted = demo->Order();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// As written: the quaternion's parts are taken for degrees, so the object is held within about
// a degree of no rotation whatever its roll.
TEST(RaceUtility, RollClampHoldsTheObjectNearlyUpright) {
    test::Harness h;
    Node* n = nullptr;
    h.build([&] {
        n = &engine::create_node("Sign");
        n->add_component<CalmpRotation>();
    });
    // A roll of 80 degrees has w = cos 40 = 0.766, far from 1, so the check fails if the component
    // does nothing.
    n->transform().set_euler_angles({0, 0, 80});
    h.frames(1);
    const engine::Quat q = n->transform().rotation();
    // The absolute value is taken because q and -q are the same rotation. A w within 0.001 of 1
    // allows about 5 degrees of turn in all, so a leftover of a degree passes.
    EXPECT_NEAR(std::abs(q.w), 1, 1e-3f);
}

}  // namespace
