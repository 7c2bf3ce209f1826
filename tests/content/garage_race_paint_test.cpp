// The race scene dresses the chosen car in the colour the garage gave it.

#include <gtest/gtest.h>

#include "content/cars/car_models.h"
#include "content/scenes/garage_colours.h"
#include "engine/prefs/prefs.h"
#include "engine/render/material.h"
#include "tests/support/harness.h"

// Each car races in the colour its swatch showed in the garage; with none chosen, in its own
// colour, the one the showroom gave it on the first run.
TEST(GarageRacePaint, ChosenCarRacesInItsSwatch) {
    struct Case {
        int car;
        int swatch;  // 0: none saved
    };
    for (const Case& c : {Case{3, 2}, Case{1, 0}, Case{1, 6}, Case{2, 9}, Case{7, 2}, Case{7, 3},
                          Case{7, 4}, Case{7, 12}, Case{5, 0}, Case{6, 11}}) {
        SCOPED_TRACE(testing::Message() << "car " << c.car << " swatch " << c.swatch);
        test::Harness h;
        engine::Prefs::set_int("Choose_Cars", c.car);
        engine::Prefs::set_int("EndTutorial", 1);
        if (c.swatch) engine::Prefs::set_int("Car" + std::to_string(c.car) + "_L1", c.swatch);
        h.load_scene("PlayScene");
        h.frames(2);
        engine::Node* car = engine::find_by_tag("Player");
        ASSERT_NE(car, nullptr);
        const auto paint = content::car_paint(*car);
        ASSERT_NE(paint, nullptr);
        const int colour = content::swatch_colour(c.car, c.swatch ? c.swatch : 1);
        EXPECT_EQ(paint->color, content::garage_colours()[static_cast<std::size_t>(colour)]);
        if (!c.swatch) {
            EXPECT_EQ(paint->color, content::car_model(c.car).paint);
        }
    }
}
