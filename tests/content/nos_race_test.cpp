// The NOS in a whole race: the waypoint driver races a career course with the player's
// on-screen controls; the NOS pedal (held through its key) burns the car's NOS, a pickup on the
// course fills it up again, and the pedal burns it once more.

#include <gtest/gtest.h>

#include <cmath>

#include "content/cars/car_models.h"
#include "content/hud/boost_hud.h"
#include "engine/input/input.h"
#include "game/common/ObjectNames.h"
#include "game/player_car/Get_NOS.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "tests/support/course_race.h"

namespace {

using engine::Key;
using engine::Vec3;

float flat(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

TEST(NosRace, APickupFillsTheNosThatThePedalBurns) {
    test::Harness h;
    const content::CourseLayout layout = test::race_on_course(h, 1);
    auto& car = content::car_controller(*engine::find(names::Varnok));
    content::wire_nos_pickups(*layout.root, car);
    auto pickups = layout.root->get_components_in_children<Get_NOS>();
    ASSERT_FALSE(pickups.empty());
    engine::Transform& pick = pickups.front()->node().transform();
    const Vec3 first = pick.position();

    // Burn from the start until the car holds little, well before the first pickup.
    h.seconds(6);
    engine::Input::inject_key(Key::LeftShift, true);
    float lowest = car.NoS;
    for (int i = 0; i < 60 * 10 && car.NoS > 20; ++i) {
        h.frames(1);
        lowest = std::min(lowest, car.NoS);
    }
    engine::Input::inject_key(Key::LeftShift, false);
    ASSERT_LT(lowest, 25) << "the pedal burns the car's NOS";
    h.frames(2);

    // On to the pickup: the NOS jumps up by 50 as the car drives through it.
    float before = car.NoS;
    // The pickups stand to one side of the road and the waypoint driver keeps to its line: as
    // the car comes near the first one, that pickup is moved onto its way, 15 m ahead.
    bool taken = false, moved = false;
    for (int i = 0; i < 60 * 60 && !taken; ++i) {
        before = car.NoS;
        h.frames(1);
        ASSERT_FALSE(std::isnan(car.speed));
        const engine::Transform& t = car.node().transform();
        if (!moved && flat(t.position(), first) < 40) {
            moved = true;
            pick.set_position(t.position() + t.forward() * 15.0f);
        }
        taken = !pickups.front()->Nitro_Check;
    }
    ASSERT_TRUE(moved) << "the car came near the first pickup";
    ASSERT_TRUE(taken) << "and drove through it";
    EXPECT_NEAR(car.NoS, before + 50, 1) << "below 50: +50";

    // And the pedal burns the refill.
    const float full = car.NoS;
    engine::Input::inject_key(Key::LeftShift, true);
    h.seconds(1);
    engine::Input::inject_key(Key::LeftShift, false);
    EXPECT_LT(car.NoS, full - 15) << "25 a second while burning";
}
