#include "content/scenes/garage_colours.h"

#include <string>

#include "content/cars/car_models.h"
#include "engine/core/assets.h"
#include "engine/prefs/prefs.h"
#include "engine/render/material.h"
#include "game/common/SavedKeys.h"

namespace content {

using engine::Vec4;

const std::vector<Vec4>& garage_colours() {
    static const std::vector<Vec4> colours = {
        car_model(1).paint,        // 0 car 1's red
        car_model(4).paint,        // 1 car 4's forest green
        car_model(6).paint,        // 2 car 6's silver
        car_model(2).paint,        // 3 car 2's amber
        car_model(3).paint,        // 4 car 3's blue
        {0.93f, 0.36f, 0.08f, 1},  // 5 sunset orange
        car_model(5).paint,        // 6 car 5's sand white
        {0.46f, 0.18f, 0.64f, 1},  // 7 purple
        {0.98f, 0.84f, 0.12f, 1},  // 8 yellow
        car_model(7).paint,        // 9 car 7's black
        {0.04f, 0.58f, 0.58f, 1},  // 10 teal
        {0.90f, 0.34f, 0.58f, 1},  // 11 pink
    };
    return colours;
}

std::vector<Vec4> car7_paint_table() {
    // Car7Paint paints swatch 1 with entry 0, 2 with entry 2, 3 with entry 1 and 4..12 with
    // entry k; entry 3 is never painted.
    const std::vector<Vec4>& g = garage_colours();
    std::vector<Vec4> t(13);
    t[0] = g[0];
    t[1] = g[2];
    t[2] = g[1];
    t[3] = g[2];
    for (int k = 4; k <= 12; ++k) t[static_cast<std::size_t>(k)] = g[static_cast<std::size_t>(k - 1)];
    return t;
}

std::shared_ptr<engine::Material> showroom_paint(int car) {
    engine::Assets* assets = engine::Assets::current();
    const std::string name = "Garage/Car " + std::to_string(car) + " Body";
    if (!assets->contains(name)) {
        auto m = std::make_shared<engine::Material>(engine::ShaderKind::Opaque, "Paint");
        const int swatch = engine::Prefs::get_int(keys::Car_L1(car), 0);
        m->color = swatch >= 1 && swatch <= 12 ? garage_colours()[static_cast<std::size_t>(swatch - 1)]
                                               : car_model(car).paint;
        m->smoothness = 0.6f;
        assets->add<engine::Material>(name, m);
    }
    return assets->load<engine::Material>(name);
}

}  // namespace content
