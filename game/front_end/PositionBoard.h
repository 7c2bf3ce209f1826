#pragma once
// A component that scenes may carry; it has no behaviour.

#include "engine/core/scene.h"

class PositionBoard : public engine::Component {};
