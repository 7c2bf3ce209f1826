/*
 * Finds the wheel, rim, body and collider nodes of a car by their child names and hands them to
 * the components that apply rims and tuning. The lists keep their places: a child that is not
 * found leaves an empty entry instead of shifting those after it, so an index keeps its meaning.
 * The rim appliers go on the wheel models themselves, the suspension and camber ones on the car
 * object.
 */
#include "content/scenes/car_dressing.h"

#include <string>

#include "game/garage/CarTyre_SavedKeys.h"
#include "game/garage/CheckCar1Suspension.h"
#include "game/garage/CheckCarCamber.h"

namespace content {
namespace {

// This order fixes which corner index 0 to 3 means in the wheel lists and in the camber list.
constexpr const char* kCorners[4] = {"FL", "FR", "RL", "RR"};

// Each car number has its own component type; a number outside 1 to 6 gets car 7's.
CarTyre_SavedKeysBase& applier(engine::Node& wheel, int number) {
    switch (number) {
        case 1: return wheel.add_component<Car1Tyre_SavedKeys>();
        case 2: return wheel.add_component<Car2Tyre_SavedKeys>();
        case 3: return wheel.add_component<Car3Tyre_SavedKeys>();
        case 4: return wheel.add_component<Car4Tyre_SavedKeys>();
        case 5: return wheel.add_component<Car5Tyre_SavedKeys>();
        case 6: return wheel.add_component<Car6Tyre_SavedKeys>();
        default: return wheel.add_component<Car7Tyre_SavedKeys>();
    }
}

}  // namespace

std::vector<engine::Ref<engine::Node>> rim_list(engine::Node& wheel_model) {
    std::vector<engine::Ref<engine::Node>> list;
    engine::Node* stock = wheel_model.find_child("Rim_1");
    // Rim_1 goes in twice, as entry 0 here and as entry 1 in the loop, so the list has 11 entries
    // and entry 3 is Rim_3.
    list.emplace_back(stock);
    for (int k = 1; k <= 10; ++k)
        list.emplace_back(wheel_model.find_child("Rim_" + std::to_string(k)));
    return list;
}

std::vector<engine::Ref<engine::Node>> wheel_models(engine::Node& car) {
    std::vector<engine::Ref<engine::Node>> out;
    engine::Node* models = car.find_child("Wheel Models");
    for (const char* corner : kCorners)
        out.emplace_back(models ? models->find_child(corner) : nullptr);
    return out;
}

std::array<std::vector<engine::Ref<engine::Node>>, 4> add_rim_appliers(engine::Node& car,
                                                                       int number) {
    std::array<std::vector<engine::Ref<engine::Node>>, 4> lists;
    const auto wheels = wheel_models(car);
    for (std::size_t w = 0; w < 4; ++w) {
        engine::Node* wheel = wheels[w].get();
        // A missing wheel leaves its rim list empty, and the other corners keep their index.
        if (!wheel) continue;
        lists[w] = rim_list(*wheel);
        applier(*wheel, number).Tyres = lists[w];
    }
    return lists;
}

void add_tuning_appliers(engine::Node& car_object,
                         const std::vector<engine::Ref<engine::Node>>& models,
                         engine::Node& raced) {
    auto& suspension = car_object.add_component<CheckCar1Suspension>();
    for (const auto& m : models)
        suspension.CarSuspensionBody.emplace_back(m ? m->find_child("Body") : nullptr);
    auto& camber = car_object.add_component<CheckCarCamber>();
    // The bodies above come from all the models passed in, but the colliders come from the raced
    // one alone.
    engine::Node* colliders = raced.find_child("Wheel Colliders");
    for (const char* corner : kCorners)
        camber.CamberValue.emplace_back(colliders ? colliders->find_child(corner) : nullptr);
}

}  // namespace content
