#pragma once
// A component that scenes may carry; it has no behaviour.

#include "engine/core/scene.h"

class LeaderboardManager : public engine::Component {};
