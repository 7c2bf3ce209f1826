// Contacts and triggers: begin/stay/end from the step-to-step comparison of pairs, what a contact
// carries, who hears it, and what happens when colliders leave or callbacks destroy things.

#include "engine/physics/contact.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/physics/physic_material.h"
#include "engine/physics/sphere_collider.h"
#include "tests/engine/physics/fixture.h"

using namespace engine;

namespace {

// Records "<kind> <other node>" for every callback, and the last contact of each kind.
class ContactProbe : public Component {
public:
    void on_contact_begin(const Contact& c) override { note("begin", c); }
    void on_contact_stay(const Contact& c) override { note("stay", c); }
    void on_contact_end(const Contact& c) override { note("end", c); }
    void on_trigger_begin(Collider& other) override {
        log.push_back("trigger_begin " + other.node().name());
    }
    void on_trigger_stay(Collider& other) override {
        log.push_back("trigger_stay " + other.node().name());
    }
    void on_trigger_end(Collider& other) override {
        log.push_back("trigger_end " + other.node().name());
    }

    // Matches whole entries, so "begin Wall" does not count "trigger_begin Wall".
    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : log) n += e == entry;
        return n;
    }
    std::vector<std::string> log;
    // Keyed by kind alone, so a later contact replaces an earlier one even from another node. It
    // holds a copy, which lets a test read it after the step.
    std::map<std::string, Contact> last;
    // Called for solid contacts only, not for triggers; may be left empty.
    std::function<void(const Contact&)> on_begin;

private:
    void note(const std::string& kind, const Contact& c) {
        log.push_back(kind + " " + c.node->name());
        last[kind] = c;
        // Runs last, after the name has been read and the contact stored, because the hook may
        // destroy the nodes involved.
        if (kind == "begin" && on_begin) on_begin(c);
    }
};

// A wall without a body, so it stays put. It is 1 m thick, which puts its faces half a metre
// before and behind the given z.
Node& make_wall(Vec3 at) {
    Node& wall = create_node("Wall");
    wall.transform().set_position(at);
    wall.add_component<BoxCollider>(Vec3(10, 4, 1));
    return wall;
}

}  // namespace

TEST(Contacts, BoxSlidesIntoAWallAndOut) {
    test::PhysicsHarness p;
    RigidBody* box = nullptr;
    ContactProbe* probe = nullptr;
    ContactProbe* wall_probe = nullptr;
    // The step hook captures this by reference and reads it on each step, so assigning to it later
    // changes the force on the running box.
    float push = 20;  // N towards the wall, then away from it
    p.h.build([&] {
        // Zero friction on both the ground and the box lets the push alone decide the motion.
        auto ice = std::make_shared<PhysicMaterial>(PhysicMaterial{"ice", 0, 0, 0});
        test::make_ground().get_component<Collider>()->set_material(ice);
        wall_probe = &make_wall({0, 2, 5}).add_component<ContactProbe>();
        box = &test::make_box("Box", {0, 0.5f, 0});
        box->get_component<Collider>()->set_material(ice);
        probe = &box->node().add_component<ContactProbe>();
        box->node().add_component<test::StepHook>([&] { box->add_force({0, 0, push}); });
        box->set_velocity({0, 0, 3});
    });
    p.steps(150);  // slides 4 m, then leans on the wall
    // One begin however long the contact lasts; the steps after it count as stays, and no end may
    // come while the box still leans on the wall.
    EXPECT_EQ(probe->count("begin Wall"), 1);
    EXPECT_GT(probe->count("stay Wall"), 50);
    EXPECT_EQ(probe->count("end Wall"), 0);
    EXPECT_EQ(wall_probe->count("begin Box"), 1) << "both sides hear it";
    push = -40;
    p.steps(50);
    EXPECT_EQ(probe->count("begin Wall"), 1);
    EXPECT_EQ(probe->count("end Wall"), 1);
    EXPECT_EQ(wall_probe->count("end Box"), 1);
    // By the time of the end the shapes have parted, so there are no points left to report.
    EXPECT_TRUE(probe->last["end"].contacts.empty());
}

TEST(Contacts, HeadOnHitCarriesVelocityPointsAndImpulse) {
    test::PhysicsHarness p;
    RigidBody* box = nullptr;
    ContactProbe* probe = nullptr;
    ContactProbe* wall_probe = nullptr;
    Collider* bumper = nullptr;
    p.h.build([&] {
        // The near face is at z = 2.5, where the contact points are expected below.
        wall_probe = &make_wall({0, 0, 3}).add_component<ContactProbe>();
        // The body's only collider sits on a child node: the body's node hears its contacts.
        Node& n = create_node("Box");
        box = &n.add_component<RigidBody>();
        box->set_mass(2);
        // Without gravity or ground the box flies straight and still has its full 5 m/s at the
        // wall.
        box->set_use_gravity(false);
        bumper = &create_node("Bumper", &n).add_component<BoxCollider>(Vec3(1));
        probe = &n.add_component<ContactProbe>();
        box->set_velocity({0, 0, 5});
    });
    p.steps(40);
    ASSERT_EQ(probe->count("begin Wall"), 1);
    const Contact& c = probe->last["begin"];
    // The velocity is the one before the hit, though the box has already been stopped by the time
    // the contact is read.
    EXPECT_NEAR(math::magnitude(c.relative_velocity), 5, 1e-3f);
    // Taken as the other side's velocity minus one's own: 0 - 5 = -5 for the box. The wall sees 5
    // - 0 = 5, and its normal and impulse flip sign in the same way.
    EXPECT_NEAR(c.relative_velocity.z, -5, 1e-3f) << "the wall comes at the box";
    // The wall has no body, so a callback must test this pointer before using it.
    EXPECT_EQ(c.body, nullptr);
    EXPECT_EQ(c.collider, c.node->get_component<Collider>());
    ASSERT_FALSE(c.contacts.empty());
    for (const ContactPoint& pt : c.contacts) {
        EXPECT_NEAR(pt.normal.z, -1, 1e-3f) << "pushes the box back";
        EXPECT_NEAR(pt.point.z, 2.5f, 0.1f);
        EXPECT_EQ(pt.this_collider, bumper);
        EXPECT_EQ(pt.other_collider, c.collider);
    }
    // No bounce: the wall took the box's whole momentum, 2 kg x 5 m/s.
    EXPECT_NEAR(c.impulse.z, -10, 0.5f);
    const Contact& w = wall_probe->last["begin"];
    // The wall is told the node of the collider that touched it, "Bumper", while the contact's
    // body is still the box on the parent node.
    EXPECT_EQ(wall_probe->count("begin Bumper"), 1);
    EXPECT_NEAR(w.relative_velocity.z, 5, 1e-3f);
    EXPECT_EQ(w.body, box);
    EXPECT_NEAR(w.contacts.front().normal.z, 1, 1e-3f);
    EXPECT_NEAR(w.impulse.z, 10, 0.5f);
}

TEST(Contacts, TriggersReachTheNodeAndItsBodysNode) {
    test::PhysicsHarness p;
    RigidBody* car = nullptr;
    ContactProbe* car_probe = nullptr;
    ContactProbe* sensor_probe = nullptr;
    ContactProbe* zone_probe = nullptr;
    p.h.build([&] {
        Node& zone = create_node("Zone");
        // The zone is 2 m deep and so reaches from z = 4 to z = 6, in the path of the car.
        zone.transform().set_position({0, 0, 5});
        zone.add_component<BoxCollider>(Vec3(4, 4, 2)).set_trigger(true);
        zone_probe = &zone.add_component<ContactProbe>();
        car = &test::make_box("Car", {0, 0, 0});
        car->set_use_gravity(false);
        car_probe = &car->node().add_component<ContactProbe>();
        Node& sensor = create_node("Sensor", &car->node());
        // A trigger on a child of the car. Its events go to its own node and also to the node of
        // the body it belongs to.
        sensor.add_component<SphereCollider>(0.4f).set_trigger(true);
        sensor_probe = &sensor.add_component<ContactProbe>();
        car->set_velocity({0, 0, 4});
    });
    p.steps(100);  // through the zone and 4 m past it
    EXPECT_EQ(sensor_probe->count("trigger_begin Zone"), 1);
    EXPECT_EQ(sensor_probe->count("trigger_end Zone"), 1);
    // The car's node hears both its own box and its child sensor in the zone.
    EXPECT_EQ(car_probe->count("trigger_begin Zone"), 2);
    EXPECT_EQ(car_probe->count("trigger_end Zone"), 2);
    EXPECT_GT(car_probe->count("trigger_stay Zone"), 2);
    // The zone hears the two colliders as separate visitors, each under the name of its own node.
    EXPECT_EQ(zone_probe->count("trigger_begin Car"), 1);
    EXPECT_EQ(zone_probe->count("trigger_begin Sensor"), 1);
    EXPECT_EQ(car_probe->count("begin Zone"), 0) << "a trigger is no collision";
    EXPECT_NEAR(car->velocity().z, 4, 1e-5f) << "and does not slow the car";
    EXPECT_EQ(sensor_probe->count("trigger_begin Car"), 0) << "a body's own trigger is quiet";
}

// The components of one node hear a trigger by their contact order, then in the order they
// were added: a component that must count an arrival before its siblings act on it says so.
TEST(Contacts, ComponentsOfANodeHearATriggerByTheirContactOrder) {
    struct Ordered : Component {
        Ordered(std::vector<std::string>& log, std::string name, int order)
            : log(log), name(std::move(name)), order(order) {}
        void on_trigger_begin(Collider&) override { log.push_back(name); }
        int contact_order() const override { return order; }
        // A reference to one log shared by the four components, so it shows the order between them
        // and not just what each one heard.
        std::vector<std::string>& log;
        std::string name;
        int order;
    };
    test::PhysicsHarness p;
    std::vector<std::string> log;
    p.h.build([&] {
        Node& zone = create_node("Zone");
        zone.transform().set_position({0, 0, 3});
        zone.add_component<BoxCollider>(Vec3(4, 4, 2)).set_trigger(true);
        // Added on purpose in an order that differs from the expected one: the two with -1 come
        // last here but must be called first, and equal orders keep the order of adding.
        zone.add_component<Ordered>(log, "gate", 0);
        zone.add_component<Ordered>(log, "late", 0);
        zone.add_component<Ordered>(log, "counter", -1);
        zone.add_component<Ordered>(log, "second counter", -1);
        RigidBody& car = test::make_box("Car", {0, 0, 0});
        car.set_use_gravity(false);
        car.set_velocity({0, 0, 4});
    });
    p.steps(40);
    // Comparing the whole list also proves that each component heard the arrival exactly once.
    EXPECT_EQ(log, (std::vector<std::string>{"counter", "second counter", "gate", "late"}));
}

TEST(Contacts, LeavingTheWorldEndsPairsOnlyWhileBothExist) {
    test::PhysicsHarness p;
    ContactProbe* probe = nullptr;
    Collider* zone_a = nullptr;
    Node* zone_b = nullptr;
    p.h.build([&] {
        Node& a = create_node("ZoneA");
        zone_a = &a.add_component<BoxCollider>(Vec3(4, 4, 4));
        zone_a->set_trigger(true);
        Node& b = create_node("ZoneB");
        b.add_component<BoxCollider>(Vec3(4, 4, 4)).set_trigger(true);
        zone_b = &b;
        RigidBody& box = test::make_box("Box", {0, 0, 0});
        box.set_use_gravity(false);
        probe = &box.node().add_component<ContactProbe>();
    });
    p.steps(3);
    // Both pairs must be running first, or the missing end for ZoneB below would prove nothing.
    ASSERT_EQ(probe->count("trigger_begin ZoneA"), 1);
    ASSERT_EQ(probe->count("trigger_begin ZoneB"), 1);
    // A disabled collider still exists, so the callback can be handed a reference to it. For a
    // destroyed one there is nothing left to refer to, and therefore no end is sent.
    zone_a->set_enabled(false);  // switched off: an end at the next step
    destroy(*zone_b);            // destroyed: its pairs just stop
    p.steps(2);
    EXPECT_EQ(probe->count("trigger_end ZoneA"), 1);
    EXPECT_EQ(probe->count("trigger_end ZoneB"), 0);
    // Taken after the end has been heard; the count must not grow while the collider is off.
    const int stays = probe->count("trigger_stay ZoneA");
    p.steps(2);
    EXPECT_EQ(probe->count("trigger_stay ZoneA"), stays);
    // The box has not moved, but the pair was forgotten, so switching the zone back on counts as a
    // new arrival.
    zone_a->set_enabled(true);
    p.steps(1);
    EXPECT_EQ(probe->count("trigger_begin ZoneA"), 2);
}

TEST(Contacts, CallbacksMayDestroyWhatTheyTouch) {
    test::PhysicsHarness p;
    std::vector<RigidBody*> boxes;
    p.h.build([&] {
        test::make_ground();
        for (int i = 0; i < 3; ++i) {
            // Placed 0.01 m below their resting height, so the boxes press into the ground from
            // the first step.
            RigidBody& b = test::make_box("Box", {static_cast<float>(i) * 0.9f, 0.49f, 0});
            auto& probe = b.node().add_component<ContactProbe>();
            // Destroys itself and whatever it touched; the pass goes on with the rest.
            probe.on_begin = [&b](const Contact& c) {
                destroy(b.node());
                // The body is null for the ground, which is why the ground outlives the test. Two
                // boxes that touch may each ask for the other's end, so a node can be destroyed
                // more than once.
                if (c.body) destroy(c.body->node());
            };
            boxes.push_back(&b);
        }
    });
    p.steps(3);
    p.steps(3);
    // The sphere reaches all the places where the boxes stood, so a survivor would be found along
    // with the ground.
    EXPECT_TRUE(physics::overlap_sphere({1, 0.5f, 0}, 3, physics::kAllLayers).size() == 1)
        << "only the ground is left";
}

TEST(Contacts, LayerMatrixLetsBodiesPassThrough) {
    test::PhysicsHarness p;
    RigidBody* box = nullptr;
    p.h.build([&] {
        test::make_ground();
        box = &test::make_box("Box", {0, 2, 0});
        box->node().set_layer(8);
    });
    // Set for (0, 8) but read back as (8, 0): the order of the two layers does not matter.
    // Switching this pair off leaves layer 8 colliding with itself.
    physics::set_layer_collision(0, 8, false);
    EXPECT_FALSE(physics::layers_collide(8, 0));
    EXPECT_TRUE(physics::layers_collide(8, 8));
    p.steps(50);
    EXPECT_LT(box->transform().position().y, -1) << "fell through the ground";
    physics::set_layer_collision(8, 0, true);
    // Put back above the ground with its falling speed cleared, since that speed would otherwise
    // carry over into the second drop.
    box->transform().set_position({0, 2, 0});
    box->set_velocity({0, 0, 0});
    p.steps(100);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
}

TEST(Contacts, MaterialsDecideSlidingAndBouncing) {
    // A box on a 20 degree slope: held by the default friction (0.6 > tan 20), sliding on ice.
    for (float friction : {0.6f, 0.0f}) {
        // A fresh world on each pass, so nothing of the first run reaches the second.
        test::PhysicsHarness p;
        RigidBody* box = nullptr;
        p.h.build([&] {
            auto m = std::make_shared<PhysicMaterial>(PhysicMaterial{"m", friction, friction, 0});
            test::make_ground(0, {100, 1, 100}, 20).get_component<Collider>()->set_material(m);
            // The ground is tilted by 20 degrees, so the offset of half a metre is turned with it
            // to lie along the slope's normal. The box gets the same rotation and starts flat on
            // the surface.
            box = &test::make_box("Box", math::euler({20, 0, 0}) * Vec3(0, 0.5f, 0));
            box->transform().set_rotation(math::euler({20, 0, 0}));
            box->get_component<Collider>()->set_material(m);
        });
        p.steps(100);
        // The box starts 0.5 m from the origin, so this is not the distance slid. Staying below
        // 0.6 allows about 0.33 m along the slope, as 0.5 squared plus 0.33 squared is about 0.36.
        const float slid = math::magnitude(box->transform().position());
        if (friction > 0) {
            EXPECT_LT(slid, 0.6f);
        } else {
            EXPECT_GT(slid, 5);
        }
    }
    // A ball dropped from 2 m: with bounciness 1 on both it comes back up, with 0 it stays.
    for (float bounce : {1.0f, 0.0f}) {
        test::PhysicsHarness p;
        RigidBody* ball = nullptr;
        p.h.build([&] {
            auto m = std::make_shared<PhysicMaterial>(PhysicMaterial{"m", 0.6f, 0.6f, bounce});
            test::make_ground().get_component<Collider>()->set_material(m);
            Node& n = create_node("Ball");
            // The centre of a ball of radius 0.5, so its lowest point is 2 m above the ground.
            n.transform().set_position({0, 2.5f, 0});
            n.add_component<SphereCollider>(0.5f).set_material(m);
            ball = &n.add_component<RigidBody>();
        });
        p.steps(40);  // lands after about 0.64 s
        // Tracked only from here, after the landing, because the starting height of 2.5 would
        // otherwise count as the highest point.
        float top = 0;
        for (int i = 0; i < 60; ++i) {
            p.steps(1);
            top = std::max(top, ball->transform().position().y);
        }
        if (bounce > 0) {
            // A perfect bounce would return to 2.5; the margin allows for losses in the
            // simulation. Without bounce the centre rests at the radius, 0.5, hence the limit of
            // 0.6.
            EXPECT_GT(top, 2.0f);
        } else {
            EXPECT_LT(top, 0.6f);
        }
    }
}
