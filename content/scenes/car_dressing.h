#pragma once
// The rim and tuning appliers on the cars' models, in the showroom and in the race.

#include <array>
#include <vector>

#include "engine/core/scene.h"

namespace content {

/// A wheel model's rim list: entry 0 the stock rim (rim 1 as modelled), entry k rim k.
std::vector<engine::Ref<engine::Node>> rim_list(engine::Node& wheel_model);

/// Puts car `number`'s rim applier on each of the four wheel models of `car` (a built car or
/// a showroom car) and returns the four rim lists (front left, front right, rear left, rear
/// right).
std::array<std::vector<engine::Ref<engine::Node>>, 4> add_rim_appliers(engine::Node& car,
                                                                       int number);

/// The four wheel models of a built or showroom car, front left first.
std::vector<engine::Ref<engine::Node>> wheel_models(engine::Node& car);

/// The race's suspension and camber appliers on the player's car object: the body of each of
/// the seven models, and the wheels of the model that is raced.
void add_tuning_appliers(engine::Node& car_object,
                         const std::vector<engine::Ref<engine::Node>>& models, engine::Node& raced);

}  // namespace content
