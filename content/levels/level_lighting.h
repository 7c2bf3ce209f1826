#pragma once
// The sky, ambient light and fog of a level's environment, set when the level object is
// switched on (the race scene holds every level and shows one), so the shown level decides.

#include <memory>

#include "content/levels/course_table.h"
#include "engine/core/component.h"

namespace engine {
class Material;
}

namespace content {

/// The sky of an environment: straight up, at the horizon, and below it.
struct SkyColours {
    engine::Vec4 top, horizon, ground;
};
SkyColours sky_colours(Environment environment);
/// The same sky as a sky material, for a level that sets its sky by material.
std::shared_ptr<engine::Material> sky_material(Environment environment);

class LevelLighting : public engine::Component {
public:
    Environment environment = Environment::CityDay;
    /// How far the fog lets one see, metres.
    float visibility = 1400;

    void on_switch_on() override;
};

}  // namespace content
