/*
 * Asks the ad manager for the primary banner on the component's first frame, and does nothing when
 * no manager instance exists.
 */
#include "game/garage/GarageNew.h"

#include "engine/core/log.h"
#include "game/ads_services/MyPkgManager.h"

void GarageNew::on_first_frame() {
    if (ZelvoPkg::MyPkgManager* ads = ZelvoPkg::MyPkgManager::Instance.get())
        ads->ShowPrimaryBanner();
}

void GarageNew::TestFunc() { engine::log::debug("test function.........."); }
