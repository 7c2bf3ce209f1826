/*
 * Checks how a race begins: the component that puts the player's car on the grid and names the
 * level, and the trigger line that replaces the start point with the finish point. Both tests fill
 * in the component's fields inside the scene builder and then run a frame, so the start code finds
 * them complete. The grid test repeats one scene under four root names. The line test calls the
 * trigger handler itself and then lets time pass until the delayed swap.
 */
#include <gtest/gtest.h>

#include "content/cars/car_models.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/prefs.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/StartPoint.h"
#include "game/race/VarnokPosition.h"
#include "game/race/currentwaypoint.h"
#include "tests/support/harness.h"

namespace {

using engine::Node;
using engine::Vec3;

// An inactive node can be asked for directly, as the finish point needs, since the test waits for
// it to be switched on.
Node& named(const std::string& name, Node* parent = nullptr, bool on = true) {
    Node& n = engine::create_node(name, parent);
    n.set_active(on);
    return n;
}

}  // namespace

// The root named "Challenge 1" places the car from its grid marker and names itself; the desert
// checkpoint root names itself; any other root uses its pose fields and keeps its typed name.
TEST(VarnokPosition, PlacesTheCarAndNamesTheLevelByTheRootsName) {
    struct Case {
        const char* root;
        const char* typed;
        Vec3 want;
        const char* name;
    };
    // Marker and pose lie far apart, and their headings differ as well, so the car's position
    // shows which of the two was used.
    const Vec3 marker{5, 1, 7}, pose{100, 2, -40};
    for (const Case& c :
         {Case{"Challenge 1", "typed", marker, "Challenge 1"},
          Case{"Challenge 5 Desert", "", pose, "Challenge 5 Desert"},
          Case{"Level 4", "Challenge 10", pose, "Challenge 10"}, Case{"Level 9", "", pose, ""}}) {
        SCOPED_TRACE(c.root);
        test::Harness h;
        VarnokPosition* grid = nullptr;
        Node* car = nullptr;
        Node* cam = nullptr;
        h.build([&] {
            Node& object = named("Player Car");
            // The model hangs below the object that the grid moves, so the grid has to reach the
            // waypoint tracker among the object's children.
            Node& model =
                content::build_car(1, "Varnok", Vec3(0), engine::Quat(1, 0, 0, 0), &object);
            model.add_component<currentwaypoint>();
            car = &object;
            Node& m = named("Marker");
            m.transform().set_position(marker);
            m.transform().set_euler_angles({0, 90, 0});
            cam = &named("Cam Pos");
            grid = &named(c.root).add_component<VarnokPosition>();
            grid->Object = &object;
            grid->positionObject = &m;
            grid->camPos = cam;
            grid->Position_X = pose.x, grid->Position_Y = pose.y, grid->Position_Z = pose.z;
            grid->Rotation_Y = 30;
            // In spite of its name, this value ends up as the tracker's pass radius, checked
            // below.
            grid->currentWayPoint = 23;
            grid->levelName = c.typed;
        });
        h.frames(1);
        const Vec3 p = car->transform().position();
        EXPECT_NEAR(p.x, c.want.x, 1e-3f);
        EXPECT_NEAR(p.z, c.want.z, 1e-3f);
        const float yaw = car->transform().euler_angles().y;
        // The marker is turned by 90 degrees and the pose fields by 30, so the heading must come
        // from the same source as the position.
        EXPECT_NEAR(yaw, c.want == marker ? 90 : 30, 1e-2f);
        EXPECT_EQ(grid->levelName, c.name);
        EXPECT_EQ(VarnokPosition::quorinInstance.get(), grid);
        // This holds for the marker case too: the camera node gets z -40 from the pose while the
        // car stands at the marker's 7.
        EXPECT_NEAR(cam->transform().local_position().z, pose.z, 1e-3f) << "camPos takes the pose";
        EXPECT_EQ(car->get_component_in_children<currentwaypoint>()->nextWaypoint_PassRadius, 23);
        EXPECT_FLOAT_EQ(car->get_component_in_children<Olvex_CarControllerV3>()->engineTorque, 1500)
            << "carSpeed left at its creation value";
    }
}

// Two cars crossing the start line in one step: only the first contact counts.
TEST(StartPoint, OnlyTheFirstRacerAcrossCounts) {
    test::Harness h;
    StartPoint* line = nullptr;
    Node *start = nullptr, *finish = nullptr;
    engine::BoxCollider *player = nullptr, *enemy = nullptr, *prop = nullptr;
    h.build([&] {
        start = &named("Start Point");
        finish = &named("Finish Point", nullptr, false);
        Node& trigger = named("Start Line");
        trigger.add_component<engine::BoxCollider>(Vec3(10, 2, 1)).set_trigger(true);
        line = &trigger.add_component<StartPoint>();
        line->Start_Point = start;
        line->Finish_Point = finish;
        // Seconds between the first contact and the swap; the checks at 1.9 and 2.1 seconds
        // enclose it.
        line->Time = 2;
        auto car = [&](const char* name, const char* tag) {
            Node& n = named(name);
            n.set_tag(tag);
            return &n.add_component<engine::BoxCollider>(Vec3(1));
        };
        player = car("Player", "Player");
        enemy = car("Enemy", "Enemy2");
        prop = car("Cone", "Untagged");
    });
    h.frames(1);
    line->on_trigger_begin(*prop);
    EXPECT_FALSE(line->is_call_pending("ShowFinish")) << "other tags are ignored";
    // Both contacts arrive with no frame between them. Switching the collider off does not hold
    // back the second call, so the handler has to cope with it.
    line->on_trigger_begin(*enemy);
    line->on_trigger_begin(*player);
    EXPECT_FALSE(line->get_component<engine::BoxCollider>()->enabled());
    h.seconds(1.9);
    EXPECT_FALSE(finish->active_self());
    h.seconds(0.2);
    // The finish point appears and the start point goes in the same delayed call, counted from the
    // first contact.
    EXPECT_TRUE(finish->active_self());
    EXPECT_FALSE(start->active_self());
}
