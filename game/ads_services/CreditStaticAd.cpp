/*
 * Switches the AdNotAvailable node off when dis() is called.
 */
#include "game/ads_services/CreditStaticAd.h"

#include "game/common/SceneLinks.h"

void CreditStaticAd::dis() { links::set_active(AdNotAvailable, false); }
