/*
 * Attaches to a car model the component that applies its race paint, and hands it the paint and
 * the colour table.
 */
#include "content/scenes/race_paint.h"

#include "content/cars/car_models.h"
#include "content/scenes/garage_colours.h"
#include "game/garage/CarPaint.h"

namespace content {
namespace {

CarPaint& applier_for(engine::Node& car, int number) {
    switch (number) {
        case 1: return car.add_component<Car2Paint>();
        case 2: return car.add_component<Car1Paint>();
        case 3: return car.add_component<Car3Paint>();
        case 4: return car.add_component<Car4Paint>();
        case 5: return car.add_component<Car5Paint>();
        case 6: return car.add_component<Car6Paint>();
        default: return car.add_component<Car7Paint>();
    }
}

}  // namespace

// A model with no paint is left untouched. The colour table follows the car number, not the class
// name: car 1 gets Car2Paint with paint_table(1). Any number outside 1 to 6 falls to Car7Paint.
void add_paint_applier(engine::Node& car, int number) {
    auto paint = car_paint(car);
    if (!paint) return;
    CarPaint& applier = applier_for(car, number);
    applier.carBody.push_back(std::move(paint));
    applier.clr = paint_table(number);
}

}  // namespace content
