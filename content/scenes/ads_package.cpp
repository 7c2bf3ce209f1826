/*
 * Assembles one node that carries the ad, probe, telemetry and sound components, and copies their
 * settings out of the services configuration, which must therefore be loaded before the build. The
 * node stays inactive during the whole assembly, and the helpers for the primary ads and the sound
 * add their parts to that same node. It goes back to the caller still inactive, so nothing on it
 * runs until the caller switches it on.
 */
#include "content/scenes/ads_package.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/scene.h"
#include "engine/services/services_config.h"
#include "game/ads_services/Audio.h"
#include "game/ads_services/DeviceManager.h"
#include "game/ads_services/MyPkgManager.h"
#include "game/ads_services/PrimaryAdController.h"
#include "game/ads_services/SecondaryAdController.h"
#include "game/ads_services/TelemetryInit.h"

namespace content {
namespace {

using namespace ZelvoPkg;

// The hashed test device: the configured test device that is not the network's simulator.
std::string test_device_id(const engine::ServicesConfig& config) {
    // The first entry other than the simulator wins: a list of SIMULATOR, A, B gives A. An empty
    // list, or one that holds just the simulator, gives an empty string.
    for (const std::string& id : config.strings("primary_ads.test_devices"))
        if (id != "SIMULATOR") return id;
    return "";
}

void add_primary(engine::Node& node, const engine::ServicesConfig& config) {
    auto& primary = node.add_component<PrimaryAdController>();
    primary.bannerId = config.string("primary_ads.banner_id");
    primary.bannerIdAlternative = config.string("primary_ads.banner_id_alternative");
    primary.rectId = config.string("primary_ads.rect_id");
    primary.rectIdAlternative = config.string("primary_ads.rect_id_alternative");
    primary.intersitialId = config.string("primary_ads.interstitial_id");
    primary.rewardedId = config.string("primary_ads.rewarded_id");
    primary.testDeviceId = test_device_id(config);
}

void add_audio(engine::Node& node) {
    engine::Node& click = engine::create_node("Click", &node);
    auto& click_source = click.add_component<engine::AudioSource>();
    click_source.set_clip(engine::clip_synth::click("UI Click"));
    click_source.set_spatial_blend(0);

    // This source gets no clip here; the two tracks go to the Audio component below, which
    // receives this source along with them.
    engine::Node& music = engine::create_node("Music", &node);
    auto& music_source = music.add_component<engine::AudioSource>();
    music_source.set_loop(true);
    music_source.set_spatial_blend(0);
    music_source.set_volume(0.5f);

    auto& audio = node.add_component<Audio>();
    audio.clip = &click_source;
    audio.music = &music_source;
    audio.menuMusic = engine::clip_synth::music_loop("Menu Music", 10);
    audio.gameplayMusic = engine::clip_synth::music_loop("Gameplay Music", 11);
}

}  // namespace

engine::Node& build_ads_package() {
    const engine::ServicesConfig& config = engine::services_config();
    engine::Node& node = engine::create_node("ZelvoPkg");
    // Off before the first component goes on: components are added first and get their fields
    // afterwards, so on an active node one could wake before its ids are set.
    node.set_active(false);

    node.add_component<MyPkgManager>().displayLogs = false;
    add_primary(node, config);
    node.add_component<SecondaryAdController>().secondaryAdsId =
        config.string("secondary_ads.game_id");
    auto& device = node.add_component<DeviceManager>();
    device.deviceList = config.strings("blocked_devices");
    device.probeAddress = config.string("probe_address");
    // Without a configured number the timeout is 10000; the cast drops a fraction.
    device.probeTimeoutMs = static_cast<int>(config.number("probe_timeout_ms", 10000));
    node.add_component<TelemetryInit>();
    add_audio(node);
    return node;
}

}  // namespace content
