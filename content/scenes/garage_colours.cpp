#include "content/scenes/garage_colours.h"

#include <string>

#include "content/cars/car_models.h"
#include "engine/core/assets.h"
#include "engine/prefs/prefs.h"
#include "engine/render/material.h"
#include "game/common/SavedKeys.h"
#include "game/garage/CarPaint.h"

namespace content {

using engine::Vec4;

const std::vector<Vec4>& garage_colours() {
    static const std::vector<Vec4> colours = {
        {0.78f, 0.08f, 0.08f, 1},  // 0 red
        car_model(4).paint,        // 1 car 4's forest green
        car_model(6).paint,        // 2 car 6's silver
        car_model(2).paint,        // 3 car 2's amber
        car_model(3).paint,        // 4 car 3's blue
        car_model(1).paint,        // 5 car 1's brick red
        car_model(5).paint,        // 6 car 5's sand white
        {0.46f, 0.18f, 0.64f, 1},  // 7 purple
        {0.98f, 0.84f, 0.12f, 1},  // 8 yellow
        car_model(7).paint,        // 9 car 7's black
        {0.04f, 0.58f, 0.58f, 1},  // 10 teal
        {0.93f, 0.40f, 0.08f, 1},  // 11 sunset orange
    };
    return colours;
}

int swatch_colour(int car, int swatch) {
    // The first-run colour of each car, as the garage controller paints it.
    static constexpr int kOwn[7] = {5, 3, 4, 1, 6, 2, 9};
    const int own = kOwn[car >= 1 && car <= 7 ? car - 1 : 0];
    if (swatch <= 1) return own;
    const int i = swatch - 2;  // 0..10 over the other colours
    return i < own ? i : i + 1;
}

std::vector<Vec4> paint_table(int car) {
    const std::vector<Vec4>& g = garage_colours();
    auto colour = [&](int swatch) {
        return g[static_cast<std::size_t>(swatch_colour(car, swatch))];
    };
    if (car != 7) {
        std::vector<Vec4> t;
        for (int m = 1; m <= 12; ++m) t.push_back(colour(m));
        return t;
    }
    // Car7Paint paints swatch 1 with entry 0, 2 with entry 2, 3 with entry 1 and 4..12 with
    // entry k; entry 3 is never painted.
    std::vector<Vec4> t(13, colour(1));
    for (int m = 1; m <= 12; ++m) t[static_cast<std::size_t>(Car7Paint::ColourOf(m))] = colour(m);
    return t;
}

std::shared_ptr<engine::Material> showroom_paint(int car) {
    engine::Assets* assets = engine::Assets::current();
    const std::string name = "Garage/Car " + std::to_string(car) + " Body";
    if (!assets->contains(name)) {
        auto m = std::make_shared<engine::Material>(engine::ShaderKind::Opaque, "Paint");
        const int swatch = engine::Prefs::get_int(keys::Car_L1(car), 0);
        m->color = garage_colours()[static_cast<std::size_t>(
            swatch_colour(car, swatch >= 1 && swatch <= 12 ? swatch : 1))];
        m->smoothness = 0.6f;
        assets->add<engine::Material>(name, m);
    }
    return assets->load<engine::Material>(name);
}

}  // namespace content
