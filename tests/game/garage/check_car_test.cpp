/*
 * Checks how CheckCar and CheckCar1 turn the saved "Choose_Cars" number into the one model left
 * active. Each test saves the number, builds small model sets, runs a single frame and then reads
 * the active flags back. The saved number counts from 1 while the lists count from 0, so 7 means
 * index 6.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/prefs/prefs.h"
#include "game/garage/CheckCar.h"
#include "game/garage/CheckCar1.h"
#include "tests/support/harness.h"

namespace {

using engine::Node;

Node& named(const std::string& name, Node* parent = nullptr, bool on = true) {
    Node& n = engine::create_node(name, parent);
    n.set_active(on);
    return n;
}

// One row of the table. With no key saved the two components differ: CheckCar shows index 0,
// CheckCar1 leaves its models alone.
struct Choice {
    std::optional<int> key;
    bool lights;
    int checkCarShown;   // -1: the authored models stay as they are
    int checkCar1Shown;  // -1: likewise
    int arrow;           // the arrow CheckCar1 shows on a "PlayerParent" object
};

// Seven models and lights; the scene authors model 5 (index 4) shown.
struct Models {
    std::vector<engine::Ref<Node>> cars, lights, arrows;
};

Models make_models(Node& parent, const char* prefix) {
    Models m;
    for (int i = 0; i < 7; ++i) {
        // No row expects index 4 as a choice, so finding it active afterwards means the component
        // changed nothing.
        m.cars.emplace_back(
            &named(std::string(prefix) + " Car " + std::to_string(i + 1), &parent, i == 4));
        m.lights.emplace_back(
            &named(std::string(prefix) + " Light " + std::to_string(i + 1), &parent, i == 4));
    }
    for (int i = 0; i < 2; ++i)
        m.arrows.emplace_back(
            &named(std::string(prefix) + " Arrow " + std::to_string(i), &parent, false));
    return m;
}

// Gives the index of the single active node. None active and several active both give -2, so a
// model left on beside the chosen one fails the comparison.
int shown(const std::vector<engine::Ref<Node>>& list) {
    int found = -1, count = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->active_self()) found = static_cast<int>(i), ++count;
    return count == 1 ? found : -2;  // -2: not exactly one
}

}  // namespace

// The race-start car choice over "Choose_Cars": missing, 7, 9 (out of range), and 3 with an
// empty light list.
TEST(CheckCar, ShowsTheChosenModel) {
    for (const Choice& c : {Choice{std::nullopt, true, 0, -1, 0}, Choice{7, true, 6, 6, 1},
                            Choice{9, true, -1, -1, 0}, Choice{3, false, 2, 2, 0}}) {
        SCOPED_TRACE(c.key ? *c.key : 0);
        test::Harness h;
        if (c.key) engine::Prefs::set_int("Choose_Cars", *c.key);
        Models a, b;
        h.build([&] {
            Node& one = named("Race Car");
            a = make_models(one, "A");
            auto& check = one.add_component<CheckCar>();
            check.Cars = a.cars;
            if (c.lights) check.CarLight = a.lights;
            Node& parent = named("Player Parent");
            parent.set_tag(CheckCar1::PlayerParent);
            b = make_models(parent, "B");
            auto& check1 = parent.add_component<CheckCar1>();
            check1.Cars = b.cars;
            check1.ArrowList = b.arrows;
        });
        h.frames(1);
        EXPECT_EQ(shown(a.cars), c.checkCarShown == -1 ? 4 : c.checkCarShown);
        // With key 3 and no light list the car moves to index 2 while the lights stay at 4.
        EXPECT_EQ(shown(a.lights), c.lights && c.checkCarShown != -1 ? c.checkCarShown : 4)
            << "lights follow the car only when the list is there";
        EXPECT_EQ(shown(b.cars), c.checkCar1Shown == -1 ? 4 : c.checkCar1Shown);
        EXPECT_EQ(shown(b.arrows), c.arrow);
    }
}

// An empty arrow list, or an object without the tag, leaves the arrows alone.
TEST(CheckCar, ArrowsOnlyOnThePlayerParent) {
    test::Harness h;
    engine::Prefs::set_int("Choose_Cars", 7);
    Models m;
    h.build([&] {
        Node& other = named("Other");
        m = make_models(other, "M");
        auto& check1 = other.add_component<CheckCar1>();
        check1.Cars = m.cars;
        check1.ArrowList = m.arrows;
        // Tagged but with both lists empty: key 7 would pick index 6, so the frame must pass
        // without indexing them.
        Node& empty = named("Empty");
        empty.set_tag(CheckCar1::PlayerParent);
        empty.add_component<CheckCar1>();
    });
    h.frames(1);
    EXPECT_EQ(shown(m.cars), 6);
    // Each arrow is read by itself because shown() returns -2 for both hidden and for both
    // visible.
    EXPECT_FALSE(m.arrows[0]->active_self());
    EXPECT_FALSE(m.arrows[1]->active_self());
}
