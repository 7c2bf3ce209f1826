#pragma once
// Marks a point inside a car (on a child object of every car) that the position ranking
// measures from.

#include "engine/core/scene.h"

class COMScript : public engine::Component {};
