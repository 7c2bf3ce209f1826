#pragma once
// Names of the templates the game instantiates by name, written once. The content registers a
// builder under each; a director places a car with engine::instantiate of the car's template.

namespace templates {

/// How many car models the game ships (numbered 1..7, as saved in "Choose_Cars").
inline constexpr int CarCount = 7;

inline constexpr const char* Cars[CarCount] = {"Cars/Car 1", "Cars/Car 2", "Cars/Car 3",
                                               "Cars/Car 4", "Cars/Car 5", "Cars/Car 6",
                                               "Cars/Car 7"};

/// The template of car `number`; a number outside 1..7 (a saved key gone wrong, say) reads car 1.
inline const char* Car(int number) {
    return number >= 1 && number <= CarCount ? Cars[number - 1] : Cars[0];
}

/// The showroom cars object, made once per run and kept across scene loads.
inline constexpr const char* ShowroomCars = "Showroom Cars";

}  // namespace templates
