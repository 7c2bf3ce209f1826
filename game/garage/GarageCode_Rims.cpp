// The garage controller's calls into the rim shop: the rim preview reset when the rim panel is
// left, and the rim refresh of the car a carousel step shows. The rim shop is not in the garage
// yet, so both have nothing to reach; this is the one place its calls go once it is.

#include "game/garage/GarageCode.h"

void GarageCode::ResetRimPreview() {}

void GarageCode::RefreshRims(int /*car*/) {}
