#pragma once
// Control of both stand-in networks at once, for the command line and tests: how they answer,
// how long full-screen ads run, and the buttons of the ad on the screen.

#include <memory>
#include <vector>

#include "engine/services/ad_types.h"
#include "engine/services/fullscreen_card.h"
#include "engine/services/primary_ads.h"

namespace engine {

class AdNetworks {
public:
    /// Every script of both networks from `mode` (what --ads sets at start-up).
    static void set_mode(AdMode mode);
    static AdMode mode();
    /// Full-screen ads close themselves when their countdown ends (on in headless runs).
    static void set_auto_dismiss(bool on);
    static void set_timing(const FullscreenTiming& timing);

    /// The full-screen ad on the screen, or null.
    static FullscreenCard* card();
    static bool showing() { return card() != nullptr; }
    /// The close button of the ad on the screen; false when there is none to press yet.
    static bool press_close();
    /// The skip button of the ad on the screen; false when its countdown has run out.
    static bool press_skip();

    /// The primary network's banner views that are not destroyed, in drawing order.
    static std::vector<std::shared_ptr<BannerView>> banners();
};

}  // namespace engine
