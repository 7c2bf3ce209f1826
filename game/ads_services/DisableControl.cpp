/*
 * Reads reachability once on the first frame and applies it to each listed node.
 */
#include "game/ads_services/DisableControl.h"

#include "game/ads_services/DirectRewardedVideo.h"
#include "game/common/SceneLinks.h"

void DisableControl::on_first_frame() {
    const bool online = ZelvoPkg::DirectRewardedVideo::Online();
    for (const auto& n : disableControl) links::set_active(n, online);
}
