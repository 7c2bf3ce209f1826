#pragma once
// A marker on the race's player-car objects; it does nothing by itself.

#include "engine/core/scene.h"

class CheckPlayerCar : public engine::Component {};
