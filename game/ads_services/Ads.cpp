/*
 * Opens the promoted app's link when online, or else shows the no-internet panel.
 */
#include "game/ads_services/Ads.h"

#include "engine/device/device.h"
#include "game/ads_services/OutboundLinks.h"
#include "game/common/SceneLinks.h"

void Ads::Play_Button() {
    if (!outbound::online()) {
        links::set_active(internetConnection, true);
        return;
    }
    // %3D and %26 are an encoded = and &, which keeps both utm fields inside the single referrer
    // parameter.
    engine::Device::open_url(link + "&referrer=utm_source%3D" + packageName + "%26utm_medium%3D" +
                             mode);
}

void Ads::StartPackage(std::string package) { engine::Device::launch_app(package); }

bool Ads::CheckAppInstallation(std::string bundleId) {
    return engine::Device::is_app_installed(bundleId);
}
