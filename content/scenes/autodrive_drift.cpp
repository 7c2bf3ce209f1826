#include "content/scenes/autodrive_drift.h"

#include "game/player_car/DriftManager.h"
#include "game/player_car/Olvex_CarControllerV3.h"

namespace content {
namespace {

// km/h over the bend's speed past which the slide starts. The later it starts, the faster the
// car comes into the bend and the longer the slide it ends in there (more points, the multiplier
// growing every second), but the slower the lap, the handbrake cutting the drive. At 10 the fast
// cars keep a few seconds ahead of the opponents with about twice the long lap's 500 points.
constexpr float kOverBend = 10;

}  // namespace

bool DriftScoringOn(const Olvex_CarControllerV3& car) {
    const DriftManager* drift = car.manager.get();
    return drift && drift->enabled();
}

bool SlideThroughBend(const Olvex_CarControllerV3& car, float bendLimit, bool saturated,
                      float slideFrom) {
    if (!DriftScoringOn(car) || car.speed <= slideFrom) return false;
    return saturated || car.speed > bendLimit + kOverBend;
}

}  // namespace content
