#pragma once
// The course's brake zones in one list, for whoever lays the course out; the drivers meet the
// zones through their triggers and never read this list.

#include <vector>

#include "engine/core/scene.h"

class Olvex_AIBrakeZonesContainer : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> brakeZones;
};
