#pragma once
// What the two stand-in networks remember between calls; one per running engine, inside the
// services subsystem.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/ad_types.h"
#include "engine/services/primary_ads.h"

namespace engine {

struct PrimaryState {
    bool initialized = false;
    RequestConfiguration request_configuration;
    bool app_pauses = false;
    std::map<AdFormat, AdScript> scripts;
    /// Banner views not destroyed, in creation order (the order they are drawn in).
    std::vector<std::weak_ptr<BannerView>> banners;

    /// The live banner views; drops the ones that are gone.
    std::vector<std::shared_ptr<BannerView>> live_banners();
};

struct PlacementState {
    bool ready = false;
    bool loading = false;
    int serial = 0;
};

struct SecondaryState {
    bool initialized = false;
    std::string game_id;
    bool test_mode = false;
    std::map<std::string, PlacementState, std::less<>> placements;
    std::map<std::string, AdScript, std::less<>> scripts;
    /// The script of placements without one of their own.
    AdScript script;
};

}  // namespace engine
