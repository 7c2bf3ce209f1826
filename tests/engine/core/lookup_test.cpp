/*
 * Checks how nodes, templates and assets are found. Lookups by path, tag and component type run
 * against one small built scene and pass over an inactive node unless the call asks for it.
 * Templates and assets are first registered with the engine's asset store as a builder or a
 * factory and then requested by name. A failed request gives a null or false result plus a
 * reported error, which the test announces with expect_error before making the request.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/probe.h"
#include "tests/support/harness.h"

using engine::Node;
using test::Log;
using test::Probe;

namespace {

using test::bare;

class Marker : public engine::Component {};

}  // namespace

TEST(Lookup, ByPathTagAndTypeActiveOnlyUnlessAsked) {
    test::Harness h(bare());
    Node* hidden = nullptr;
    h.build([&] {
        Node& canvas = engine::create_node("Canvas");
        Node& pedals = engine::create_node("Pedals", &canvas);
        engine::create_node("Gas", &pedals).add_component<Marker>();
        Node& car = engine::create_node("Varnok");
        car.set_tag("Player");
        hidden = &engine::create_node("Enemy");
        hidden->set_tag("Enemy");
        hidden->add_component<Marker>();
        // Deactivated last, so the tag and the component are already in place: the misses below
        // come from the inactive state alone.
        hidden->set_active(false);
    });
    ASSERT_NE(engine::find("Canvas/Pedals/Gas"), nullptr);
    // A bare name also matches a node deep in the tree, here two levels below its root.
    EXPECT_EQ(engine::find("Gas"), engine::find("Canvas/Pedals/Gas"));
    EXPECT_EQ(engine::find("Pedals/Gas"), nullptr) << "a path starts at a root";
    EXPECT_EQ(engine::find("Varnok"), engine::find_by_tag("Player"));
    EXPECT_EQ(engine::find_by_tag("Enemy"), nullptr);
    EXPECT_EQ(engine::find("Enemy"), nullptr);
    // Two nodes carry a Marker, Gas and the inactive Enemy, so the count is 1 by default and 2
    // when inactive nodes are included.
    EXPECT_EQ(engine::find_all<Marker>().size(), 1u);
    EXPECT_EQ(engine::find_all<Marker>(true).size(), 2u);
    EXPECT_EQ(engine::find_first<Marker>()->node().name(), "Gas");
    EXPECT_EQ(engine::find("Canvas")->get_component_in_children<Marker>()->node().name(), "Gas");
    // The inactive filter covers the node the search starts from too, not just its children.
    EXPECT_EQ(hidden->get_component_in_children<Marker>(), nullptr);
    EXPECT_NE(hidden->get_component_in_children<Marker>(true), nullptr);
    EXPECT_EQ(engine::find("Canvas/Pedals/Gas")->path(), "Canvas/Pedals/Gas");
}

TEST(Templates, InstantiateIsOneBatchAtTheGivenPose) {
    Log log;
    test::Harness h(bare());
    h.engine().assets().add_template("Smoke", [&](Node& root) {
        root.add_component<Probe>(log, "root");
        engine::create_node("Puff", &root).add_component<Probe>(log, "puff");
    });
    Node& parent = engine::create_node("Wheel");
    parent.transform().set_position({1, 0, 0});
    auto t = h.engine().assets().get_template("Smoke");
    Node* made = engine::instantiate(t, {1, 2, 3}, engine::Quat(1, 0, 0, 0), &parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Smoke");
    EXPECT_EQ(made->parent(), &parent);
    // The pose given to instantiate is in world space: (1, 2, 3) under a parent at (1, 0, 0)
    // leaves a local position of (0, 2, 3).
    EXPECT_NEAR(made->transform().local_position().y, 2, 1e-5);
    EXPECT_NEAR(made->transform().local_position().x, 0, 1e-5);
    // Both hooks of the root run before those of its child, and no hook runs between the two
    // add_component calls in the builder.
    EXPECT_EQ(log, (Log{"root.wake", "root.switch_on", "puff.wake", "puff.switch_on"}));

    h.expect_error("template not found: \"Nope\"");
    EXPECT_FALSE(h.engine().assets().get_template("Nope"));
    EXPECT_EQ(engine::instantiate(engine::Template{}), nullptr);
}

TEST(Assets, SharedWritableAndTypeChecked) {
    test::Harness h(bare());
    struct Settings {
        float value = 1;
    };
    int made = 0;
    h.engine().assets().add_factory<Settings>("Game/Settings", [&] {
        ++made;
        return std::make_shared<Settings>();
    });
    auto a = engine::assets::load<Settings>("Game/Settings");
    auto b = engine::assets::load<Settings>("Game/Settings");
    a->value = 7;
    EXPECT_EQ(b->value, 7);
    // The factory ran once for two loads, so both pointers share one object and a write through
    // either shows in the other.
    EXPECT_EQ(made, 1);
    h.expect_error("not of the type");
    EXPECT_EQ(engine::assets::load<int>("Game/Settings"), nullptr);
    h.expect_error("asset not found");
    EXPECT_EQ(engine::assets::load<Settings>("Missing"), nullptr);
}

TEST(Lookup, AComponentReachesItsWorldAndEngineThroughItsNode) {
    test::HarnessOptions o;
    o.content = false;
    o.subsystems = false;
    test::Harness h(o);
    engine::Component* c = nullptr;
    h.build([&] { c = &engine::create_node("N").add_component<engine::Component>(); });
    EXPECT_EQ(&c->world(), &h.world());
    EXPECT_EQ(c->engine(), &h.engine());
}
