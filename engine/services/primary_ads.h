#pragma once
// The primary ad network, an in-process stand-in: banner views (the banner and the medium
// rectangle), interstitials and rewarded ads, each an object that loads, shows and raises its
// events. Every event is raised on the main thread on a later frame than the call that caused
// it, never inside that call. How loads and shows turn out is the network's script (--ads, or
// set_script in tests).
//
// Ad objects are shared: a load or a show in progress keeps its object alive, so an ad that is
// replaced while it shows still raises its reward and its close. destroy() ends an object at
// once: it leaves the screen and raises nothing more.
//
// A banner view shows itself whenever a load completes (also the periodic reload); hide()
// keeps it off the screen only until then.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/services/ad_types.h"

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded };

/// What initialisation reports.
struct InitializationStatus {
    bool ready = true;
    std::string description;
};

class PrimaryAds {
public:
    /// Starts the network; `on_complete` runs on the main thread on a later frame.
    static void initialize(std::function<void(const InitializationStatus&)> on_complete);
    static bool is_initialized();
    static void set_request_configuration(RequestConfiguration configuration);
    static const RequestConfiguration& request_configuration();
    /// A mobile-platform option (the app pauses under a full-screen ad); kept and reported,
    /// the desktop game runs on under the card.
    static void set_app_pauses_during_fullscreen(bool on);
    static bool app_pauses_during_fullscreen();
    /// The network's sample unit id of `format` (configuration), for callers with none.
    static std::string sample_unit_id(AdFormat format);

    /// How loads and shows of `format` turn out from now on.
    static void set_script(AdFormat format, AdScript script);
    static AdScript script(AdFormat format);
};

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    /// A view of `size` at `position`, hidden and not loaded.
    static std::shared_ptr<BannerView> create(std::string unit_id, AdSize size,
                                              AdPosition position);

    void load(const AdRequest& request);
    void show();
    void hide();
    /// Ends the view: off the screen, no more events.
    void destroy();
    void set_position(AdPosition position);
    /// A player's press on the view (the pointer hit test calls it; tests too).
    void click();

    bool is_loaded() const { return loaded_; }
    bool is_visible() const { return visible_ && loaded_ && !destroyed_; }
    bool is_destroyed() const { return destroyed_; }
    AdPosition position() const { return position_; }
    const AdSize& size() const { return size_; }
    const std::string& unit_id() const { return unit_id_; }
    /// Completed loads so far (the first and every reload).
    int loads() const { return loads_; }

    Event<> on_loaded;
    Event<const AdError&> on_failed_to_load;
    Event<> on_opening;
    Event<> on_closed;
    Event<> on_leaving_application;

    /// Unscaled time of the next periodic reload (internal to the services).
    double next_refresh = -1;
    const AdRequest& last_request() const { return request_; }

private:
    // Only create() makes views: loads and shows keep a shared handle to the view.
    struct Made {
        explicit Made() = default;
    };

public:
    BannerView(Made, std::string unit_id, AdSize size, AdPosition position);

private:
    std::string unit_id_;
    AdSize size_;
    AdPosition position_;
    AdRequest request_;
    bool loaded_ = false;
    bool visible_ = false;
    bool destroyed_ = false;
    int serial_ = 0;
    int loads_ = 0;
};

/// A full-screen ad that is shown once; shared by interstitials and rewarded ads.
class FullscreenAd : public std::enable_shared_from_this<FullscreenAd> {
public:
    void load(const AdRequest& request);
    /// Shows the loaded ad; failed_to_show when it is not loaded, was shown, another ad is on
    /// the screen, or the script says so.
    void show();
    void destroy();

    bool is_loaded() const { return loaded_ && !destroyed_; }
    bool is_destroyed() const { return destroyed_; }
    const std::string& unit_id() const { return unit_id_; }

    Event<> on_loaded;
    Event<const AdError&> on_failed_to_load;
    Event<> on_opening;
    Event<const AdError&> on_failed_to_show;
    Event<> on_closed;
    Event<> on_leaving_application;

    virtual ~FullscreenAd() = default;

protected:
    FullscreenAd(std::string unit_id, AdFormat format)
        : unit_id_(std::move(unit_id)), format_(format) {}
    virtual void on_rewarded() {}

private:
    void fail_to_show(AdErrorCode code, std::string message);

    std::string unit_id_;
    AdFormat format_;
    bool loaded_ = false;
    bool shown_ = false;
    bool destroyed_ = false;
    int serial_ = 0;
};

class InterstitialAd : public FullscreenAd {
    struct Made {
        explicit Made() = default;
    };

public:
    static std::shared_ptr<InterstitialAd> create(std::string unit_id);
    InterstitialAd(Made, std::string unit_id)
        : FullscreenAd(std::move(unit_id), AdFormat::Interstitial) {}
};

class RewardedAd : public FullscreenAd {
    struct Made {
        explicit Made() = default;
    };

public:
    static std::shared_ptr<RewardedAd> create(std::string unit_id);
    RewardedAd(Made, std::string unit_id) : FullscreenAd(std::move(unit_id), AdFormat::Rewarded) {}

    /// Raised once when the player has watched the whole ad (before on_closed).
    Event<const Reward&> on_user_earned_reward;

protected:
    void on_rewarded() override;
};

}  // namespace engine
