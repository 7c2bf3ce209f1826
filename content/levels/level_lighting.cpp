/*
 * Gives each environment its sky colours, ambient light, sun size and fog. Switching a
 * LevelLighting on writes them into the current RenderSettings, which levels share, so the last
 * one switched on decides the look; sky_material carries the same three sky colours in a material
 * instead.
 */
#include "content/levels/level_lighting.h"

#include "engine/render/material.h"
#include "engine/render/render_settings.h"

namespace content {

using engine::Vec4;

SkyColours sky_colours(Environment environment) {
    switch (environment) {
        case Environment::CityNight:
            return {{0.01f, 0.02f, 0.06f, 1}, {0.10f, 0.10f, 0.18f, 1}, {0.04f, 0.04f, 0.05f, 1}};
        case Environment::CityDay:
            return {{0.22f, 0.46f, 0.86f, 1}, {0.78f, 0.85f, 0.93f, 1}, {0.40f, 0.40f, 0.36f, 1}};
        case Environment::Desert:
            return {{0.30f, 0.52f, 0.82f, 1}, {0.95f, 0.82f, 0.62f, 1}, {0.70f, 0.56f, 0.38f, 1}};
    }
    // Reached only by a value outside the enum; the call takes the CityDay case and returns, so it
    // cannot recurse further.
    return sky_colours(Environment::CityDay);
}

std::shared_ptr<engine::Material> sky_material(Environment environment) {
    const SkyColours c = sky_colours(environment);
    auto m = std::make_shared<engine::Material>(engine::ShaderKind::Skybox, "Sky");
    m->set_color("_SkyColor", c.top);
    m->set_color("_HorizonColor", c.horizon);
    m->set_color("_GroundColor", c.ground);
    return m;
}

void LevelLighting::on_switch_on() {
    engine::RenderSettings& s = engine::RenderSettings::current();
    s.fog.enabled = true;
    s.fog.mode = engine::FogMode::Linear;
    const SkyColours sky = sky_colours(environment);
    s.sky_top_color = sky.top;
    s.sky_horizon_color = sky.horizon;
    s.ground_color = sky.ground;
    switch (environment) {
        case Environment::CityNight:
            s.ambient_light = Vec4(0.16f, 0.17f, 0.24f, 1);
            s.sun_size = 0.02f;
            s.fog.start = 120;
            // Night fog closes in at 60 percent: visibility 1400 gives 840 m. Visibility has to
            // stay above 200, or the end would fall before the start at 120.
            s.fog.end = visibility * 0.6f;
            break;
        case Environment::CityDay:
            s.ambient_light = Vec4(0.42f, 0.43f, 0.47f, 1);
            s.sun_size = 0.04f;
            s.fog.start = 300;
            s.fog.end = visibility;
            break;
        case Environment::Desert:
            s.ambient_light = Vec4(0.50f, 0.44f, 0.38f, 1);
            s.sun_size = 0.05f;
            s.fog.start = 250;
            s.fog.end = visibility;
            break;
    }
    // Set after the horizon colour, so distant ground fades into the sky behind it.
    s.fog.color = s.sky_horizon_color;
}

}  // namespace content
