#pragma once
// The sky, ambient light and fog of a level's environment, set when the level object is
// switched on (the race scene holds every level and shows one), so the shown level decides.

#include "content/levels/course_table.h"
#include "engine/core/component.h"

namespace content {

class LevelLighting : public engine::Component {
public:
    Environment environment = Environment::CityDay;
    /// How far the fog lets one see, metres.
    float visibility = 1400;

    void on_switch_on() override;
};

}  // namespace content
