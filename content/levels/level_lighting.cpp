#include "content/levels/level_lighting.h"

#include "engine/render/render_settings.h"

namespace content {

using engine::Vec4;

void LevelLighting::on_switch_on() {
    engine::RenderSettings& s = engine::RenderSettings::current();
    s.fog.enabled = true;
    s.fog.mode = engine::FogMode::Linear;
    switch (environment) {
        case Environment::CityNight:
            s.ambient_light = Vec4(0.16f, 0.17f, 0.24f, 1);
            s.sky_top_color = Vec4(0.01f, 0.02f, 0.06f, 1);
            s.sky_horizon_color = Vec4(0.10f, 0.10f, 0.18f, 1);
            s.ground_color = Vec4(0.04f, 0.04f, 0.05f, 1);
            s.sun_size = 0.02f;
            s.fog.start = 120;
            s.fog.end = visibility * 0.6f;
            break;
        case Environment::CityDay:
            s.ambient_light = Vec4(0.42f, 0.43f, 0.47f, 1);
            s.sky_top_color = Vec4(0.22f, 0.46f, 0.86f, 1);
            s.sky_horizon_color = Vec4(0.78f, 0.85f, 0.93f, 1);
            s.ground_color = Vec4(0.40f, 0.40f, 0.36f, 1);
            s.sun_size = 0.04f;
            s.fog.start = 300;
            s.fog.end = visibility;
            break;
        case Environment::Desert:
            s.ambient_light = Vec4(0.50f, 0.44f, 0.38f, 1);
            s.sky_top_color = Vec4(0.30f, 0.52f, 0.82f, 1);
            s.sky_horizon_color = Vec4(0.95f, 0.82f, 0.62f, 1);
            s.ground_color = Vec4(0.70f, 0.56f, 0.38f, 1);
            s.sun_size = 0.05f;
            s.fog.start = 250;
            s.fog.end = visibility;
            break;
    }
    s.fog.color = s.sky_horizon_color;
}

}  // namespace content
