#pragma once
// Quality levels 0 (lowest) to 5 (highest), chosen with Application::set_quality_level(). Only
// drawing changes with the level; nothing the game observes does.

#include <string_view>

namespace engine {

struct QualityLevel {
    std::string_view name = "Medium";
    /// Point and spot lights per object drawn per pixel (the brightest directional light is
    /// always per pixel).
    int pixel_light_count = 1;
    /// Further lights per object drawn per vertex.
    int vertex_light_count = 4;
    /// Projectors (blob shadows, light pools) are drawn.
    bool projectors = true;
    /// Textures sample their mipmaps with this much anisotropy (1 = none).
    float anisotropy = 1.0f;
    /// Particle systems draw at most this fraction of their particles.
    float particle_fraction = 1.0f;
};

/// The number of levels.
inline constexpr int kQualityLevelCount = 6;
/// The level at `index`, clamped to 0..kQualityLevelCount - 1.
const QualityLevel& quality_level(int index);
/// The level Application::quality_level() names.
const QualityLevel& current_quality_level();

}  // namespace engine
