#pragma once
// A package object for tests: the ad manager and the network wrappers (and, when asked, the
// probe) on one node, woken as one batch in the order given, with the phone online.

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/services/ad_networks.h"
#include "game/ads_services/DeviceManager.h"
#include "game/ads_services/MyGlobalValues.h"
#include "game/ads_services/MyPkgManager.h"
#include "game/ads_services/PrimaryAdController.h"
#include "game/ads_services/SecondaryAdController.h"
#include "tests/support/harness.h"

namespace test {

struct AdsPackage {
    engine::Node* node = nullptr;
    ZelvoPkg::MyPkgManager* manager = nullptr;
    ZelvoPkg::PrimaryAdController* primary = nullptr;
    ZelvoPkg::SecondaryAdController* secondary = nullptr;
    ZelvoPkg::DeviceManager* device = nullptr;
};

enum class Part { Manager, Primary, Secondary, Device };

inline AdsPackage build_ads_package(Harness& h, std::vector<Part> order,
                                    std::string probe_address = "") {
    AdsPackage p;
    h.build([&] {
        p.node = &engine::create_node("ZelvoPkg");
        for (Part part : order) {
            switch (part) {
                case Part::Manager:
                    p.manager = &p.node->add_component<ZelvoPkg::MyPkgManager>();
                    break;
                case Part::Primary:
                    p.primary = &p.node->add_component<ZelvoPkg::PrimaryAdController>();
                    p.primary->intersitialId = "test-interstitial";
                    p.primary->rewardedId = "test-rewarded";
                    break;
                case Part::Secondary:
                    p.secondary = &p.node->add_component<ZelvoPkg::SecondaryAdController>();
                    p.secondary->secondaryAdsId = "test-game";
                    break;
                case Part::Device:
                    p.device = &p.node->add_component<ZelvoPkg::DeviceManager>();
                    p.device->probeAddress = probe_address;
                    p.device->probeTimeoutMs = 2000;
                    break;
            }
        }
    });
    return p;
}

/// The manager with both wrappers, after its first loads have come in.
inline AdsPackage loaded_ads_package(Harness& h) {
    engine::Device::set_reachability(engine::Reachability::ViaLocalAreaNetwork);
    engine::AdNetworks::set_auto_dismiss(true);
    AdsPackage p = build_ads_package(h, {Part::Manager, Part::Primary, Part::Secondary});
    h.seconds(3);
    return p;
}

/// Which network's full-screen ad is on the screen: "primary", "secondary" or "".
inline std::string on_screen() {
    const engine::FullscreenCard* card = engine::AdNetworks::card();
    return card ? card->label() : "";
}

}  // namespace test
