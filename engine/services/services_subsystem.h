#pragma once
// The services' part of the frame. At the end of a frame it posts the stand-ins' answers that
// fell due, advances the full-screen ad on the screen and reloads banners; at the start of
// the next frame the main-thread queue delivers those answers, and the ad overlay's UI nodes
// are brought up to date before the UI draws. Clock: unscaled time, so ads run on while the
// game is paused.

#include <memory>

#include "engine/core/engine.h"
#include "engine/services/ad_overlay.h"
#include "engine/services/ad_presenter.h"
#include "engine/services/ad_types.h"
#include "engine/services/ads_state.h"
#include "engine/services/analytics.h"
#include "engine/services/service_timers.h"
#include "engine/services/services_config.h"

namespace engine {

class ServicesSubsystem : public Subsystem {
public:
    explicit ServicesSubsystem(Engine& engine);
    ~ServicesSubsystem() override;

    void begin_frame() override;
    void end_frame() override;

    /// Unscaled seconds since the engine started: the clock of every ad.
    double now() const;
    ServiceTimers& timers() { return timers_; }
    ServicesConfig& config() { return config_; }
    PrimaryState& primary() { return primary_; }
    SecondaryState& secondary() { return secondary_; }
    AdPresenter& presenter() { return presenter_; }
    AdOverlay& overlay() { return overlay_; }
    AnalyticsService& analytics() { return *analytics_; }

    /// Sets every script of both networks from `mode`.
    void set_mode(AdMode mode);
    AdMode mode() const { return mode_; }
    FullscreenTiming& timing() { return timing_; }
    /// Full-screen ads close themselves when their countdown ends (on in headless runs).
    bool auto_dismiss = true;

    /// The installed services (the last made and not yet destroyed), or null.
    static ServicesSubsystem* current();

private:
    void refresh_banners();

    Engine& engine_;
    ServiceTimers timers_;
    ServicesConfig config_;
    PrimaryState primary_;
    SecondaryState secondary_;
    AdPresenter presenter_;
    AdOverlay overlay_;
    std::unique_ptr<AnalyticsService> analytics_;
    FullscreenTiming timing_;
    AdMode mode_ = AdMode::Fill;
};

}  // namespace engine
