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

/// The twelve colours; entries 0, 3, 4, 1, 6, 2 and 9 are the seven cars' own paints.
const std::vector<engine::Vec4>& garage_colours();
/// Car7Paint's thirteen colours: its swatch-to-entry order differs from the others'.
std::vector<engine::Vec4> car7_paint_table();
/// The body material of showroom car `car` (1..7), shared by every garage visit in a run, so
/// the colours it was given survive leaving and entering again. The first visit of a run
/// paints it with the car's saved swatch, or the car's own paint when none is saved.
std::shared_ptr<engine::Material> showroom_paint(int car);

}  // namespace content
