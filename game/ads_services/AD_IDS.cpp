/*
 * A static flag, set at the first frame, makes objects waking later destroy themselves.
 */
#include "game/ads_services/AD_IDS.h"

void AD_IDS::on_wake() {
    if (once) engine::destroy(node());
}

void AD_IDS::on_first_frame() { once = true; }
