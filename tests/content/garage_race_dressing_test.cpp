// The race dresses the player's car with its equipped rim and the tuning chosen last.

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "game/player_car/Olvex_WheelCollider.h"
#include "tests/support/harness.h"

namespace {

// Returns the rim number only when exactly one of the ten is active. Otherwise it returns the
// negated count, 0 for none or -2 for two, which can never equal an expected rim.
int shown_rim(engine::Node& wheel) {
    int shown = 0, count = 0;
    for (int k = 1; k <= 10; ++k)
        if (engine::Node* r = wheel.find_child("Rim_" + std::to_string(k)))
            if (r->active_self()) shown = k, ++count;
    return count == 1 ? shown : -count;
}

}  // namespace

TEST(GarageRaceDressing, RimsSuspensionAndCamber) {
    struct Case {
        int car, rim;
        int chk, suspension, camber;
        int expectRim;  // what each wheel shows
        float height;   // of the raced model's body
        float camberDeg;
    };
    // Camber comes to -1.5 degrees a step, so 4 gives -6 and 10 gives -15; suspension 9 raises the
    // body by 0.09. In the third case car 2 races with the tuning saved under car 5: the camber
    // carries over, but the body stays at 0. Rim 12 is beyond the ten rims and falls back to rim
    // 1.
    for (const Case& c :
         {Case{1, 7, 1, 9, 4, 7, 0.09f, -6}, Case{3, 0, 0, 5, 5, 1, 0, 0},
          Case{2, 10, 5, 9, 10, 10, 0, -15}, Case{7, 12, 7, 10, 1, 1, 0.1f, -1.5f}}) {
        SCOPED_TRACE(testing::Message() << "car " << c.car);
        test::Harness h;
        engine::Prefs::set_int("Choose_Cars", c.car);
        engine::Prefs::set_int("EndTutorial", 1);
        // A rim of 0 leaves the key unwritten, which covers a car with no rim saved; rim 1 is
        // expected then.
        if (c.rim) engine::Prefs::set_int("Car" + std::to_string(c.car) + "_Tyre", c.rim);
        engine::Prefs::set_int("Car_Chk_Sus", c.chk);
        engine::Prefs::set_int("Car_Chk_Cam", c.chk);
        // With 0 no tuning is stored, so the second case's two fives go unused and height and
        // camber stay at 0.
        if (c.chk) {
            engine::Prefs::set_int("Car" + std::to_string(c.chk) + "_Suspension", c.suspension);
            engine::Prefs::set_int("Car" + std::to_string(c.chk) + "_Camber", c.camber);
        }
        h.load_scene("PlayScene");
        h.frames(2);
        engine::Node* car = engine::find_by_tag("Player");
        ASSERT_NE(car, nullptr);
        for (const char* corner : {"FL", "FR", "RL", "RR"})
            EXPECT_EQ(shown_rim(*car->find_child(std::string("Wheel Models/") + corner)),
                      c.expectRim)
                << corner;
        EXPECT_NEAR(car->find_child("Body")->transform().local_position().y, c.height, 1e-5f);
        // All four wheels must carry the same signed angle, with no mirroring between left and
        // right.
        for (const char* corner : {"FL", "FR", "RL", "RR"})
            EXPECT_FLOAT_EQ(car->find_child(std::string("Wheel Colliders/") + corner)
                                ->get_component<Olvex_WheelCollider>()
                                ->camber,
                            c.camberDeg);
    }
}
