// The garage controller's calls into the rim shop: the rim preview reset when the rim panel is
// left, and the rim refresh of the car a carousel step shows.

#include "game/garage/CarTyre_SavedKeys.h"
#include "game/garage/GarageCode.h"
#include "game/garage/Garage_Car_Wheels.h"

void GarageCode::ResetRimPreview() {
    if (Garage_Car_Wheels* shop = Garage_Car_Wheels::Instance.get()) shop->ReSetTyre();
}

void GarageCode::RefreshRims(int car) { RaiseTyreFlag(car); }
