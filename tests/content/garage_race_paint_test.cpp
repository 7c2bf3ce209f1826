// The race scene dresses the chosen car in the colour the garage gave it.

#include <gtest/gtest.h>

#include "content/cars/car_models.h"
#include "content/scenes/garage_colours.h"
#include "engine/prefs/prefs.h"
#include "engine/render/material.h"
#include "tests/support/harness.h"

TEST(GarageRacePaint, ChosenCarRacesInItsSwatch) {
    struct Case {
        int car;
        int swatch;  // 0: none saved
        int colour;  // garage colour index; -1: the car's own paint
    };
    for (const Case& c : {Case{3, 2, 1}, Case{1, 0, 0}, Case{2, 9, 8}, Case{7, 3, 2},
                          Case{7, 12, 11}, Case{5, 0, -1}}) {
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
        const engine::Vec4 want = c.colour < 0 ? content::car_model(c.car).paint
                                               : content::garage_colours()[static_cast<std::size_t>(c.colour)];
        EXPECT_EQ(paint->color, want);
    }
}
