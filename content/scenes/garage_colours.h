#pragma once
// The garage's twelve body colours (swatch m shows colour m - 1) and the race appliers' tables
// made from them, so a car races in the colour it was given in the garage.

#include <memory>
#include <vector>

#include "engine/math/mathf.h"

namespace engine {
class Material;
}

namespace content {

/// The twelve colours; entries 5, 3, 4, 1, 6, 2 and 9 are the seven cars' own paints (the
/// colours the showroom gives them on the first run).
const std::vector<engine::Vec4>& garage_colours();
/// The colour (an entry of garage_colours) swatch `swatch` (1..12) of car `car` shows: swatch 1
/// is the car's own paint, then the other eleven colours in order.
int swatch_colour(int car, int swatch);
/// The colour table of the race applier that paints car `car`, so swatch k races in the
/// colour the garage showed (Car7Paint's thirteen entries follow its own order).
std::vector<engine::Vec4> paint_table(int car);
/// The body material of showroom car `car` (1..7), shared by every garage visit in a run, so
/// the colours it was given survive leaving and entering again. The first visit of a run
/// paints it with the car's saved swatch, or the car's own paint when none is saved.
std::shared_ptr<engine::Material> showroom_paint(int car);

}  // namespace content
