#include "engine/render/quality.h"

#include <algorithm>
#include <array>

#include "engine/core/application.h"

namespace engine {
namespace {

// The race runs at level 0 and the garage at level 2, so level 0 still draws projectors (the
// cars' blob shadows) and particles; it trades per-pixel lamps for per-vertex ones.
constexpr std::array<QualityLevel, kQualityLevelCount> kLevels{{
    {"Lowest", 0, 4, true, 1.0f, 0.5f},
    {"Low", 0, 4, true, 1.0f, 0.75f},
    {"Medium", 1, 4, true, 1.0f, 1.0f},
    {"High", 2, 4, true, 2.0f, 1.0f},
    {"Higher", 3, 4, true, 4.0f, 1.0f},
    {"Highest", 4, 4, true, 8.0f, 1.0f},
}};

}  // namespace

const QualityLevel& quality_level(int index) {
    return kLevels[static_cast<std::size_t>(std::clamp(index, 0, kQualityLevelCount - 1))];
}

const QualityLevel& current_quality_level() { return quality_level(Application::quality_level()); }

}  // namespace engine
