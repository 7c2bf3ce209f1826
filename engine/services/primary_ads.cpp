/*
 * Plays an ad network in process: a load or show settles its outcome at the call, then delivers it
 * through a timer or a main-thread post, so handlers run outside the caller's stack. Banners and
 * full-screen ads share one load pattern, in which a serial number lets a newer load cancel the
 * answer to an older one. A full-screen show passes its checks, gives up the loaded state and
 * hands a card to the presenter; the card's callbacks come back as events. Deferred ad callbacks
 * hold a shared handle to their ad and test destroyed_ when they run.
 */
#include "engine/services/primary_ads.h"

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/device/device.h"
#include "engine/services/services_subsystem.h"

namespace engine {
namespace {

// The stand-in refreshes a loaded banner as a real network would, so that code which hides a
// banner again on every load is exercised in long runs.
constexpr double kBannerRefreshSeconds = 60;
// A banner press opens the advertiser's page; the player comes back after this long.
constexpr double kBannerReturnSeconds = 1;

ServicesSubsystem* services(const char* what) {
    auto* s = ServicesSubsystem::current();
    if (!s) log::warning(cat("ads: ", what, " without the services installed does nothing"));
    return s;
}

struct LoadAnswer {
    bool ok = true;
    AdError error;
    double delay = 0;
};

// Settles a load when it is requested, so a connection lost during the delay does not change the
// answer. The first failing check wins: an empty unit id is reported as InvalidRequest even when
// the device is offline or the script says no fill. A failure keeps the script's delay and so
// arrives as late as a success would.
LoadAnswer answer_load(const std::string& unit_id, const AdScript& script) {
    LoadAnswer a;
    a.delay = script.load_delay;
    auto fail = [&](AdErrorCode code, const char* message) {
        a.ok = false;
        a.error = {code, message};
        return a;
    };
    if (unit_id.empty()) return fail(AdErrorCode::InvalidRequest, "no ad unit id");
    if (Device::reachability() == Reachability::NotReachable)
        return fail(AdErrorCode::Network, "no network connection");
    if (script.load == LoadOutcome::NoFill) return fail(AdErrorCode::NoFill, "no fill");
    if (script.load == LoadOutcome::Error) return fail(AdErrorCode::Internal, "internal error");
    return a;
}

}  // namespace

// Drops expired and destroyed views from the list while collecting the rest. The returned handles
// are shared, so a view cannot vanish while the caller walks the result, even if a handler lets go
// of it.
std::vector<std::shared_ptr<BannerView>> PrimaryState::live_banners() {
    std::vector<std::shared_ptr<BannerView>> out;
    std::erase_if(banners, [&](const std::weak_ptr<BannerView>& w) {
        auto b = w.lock();
        if (!b || b->is_destroyed()) return true;
        out.push_back(std::move(b));
        return false;
    });
    return out;
}

void PrimaryAds::initialize(std::function<void(const InitializationStatus&)> on_complete) {
    auto* s = services("initialize");
    if (!s) return;
    // The flag is set before the callback runs, so is_initialized() is already true inside it. The
    // subsystem is looked up again because it may have gone by the time the timer fires.
    s->timers().after(s->now(), 0, [cb = std::move(on_complete)] {
        if (auto* s = ServicesSubsystem::current()) s->primary().initialized = true;
        if (cb) cb(InitializationStatus{true, "stand-in network ready"});
    });
}

bool PrimaryAds::is_initialized() {
    auto* s = ServicesSubsystem::current();
    return s && s->primary().initialized;
}

void PrimaryAds::set_request_configuration(RequestConfiguration configuration) {
    if (auto* s = services("set_request_configuration"))
        s->primary().request_configuration = std::move(configuration);
}

const RequestConfiguration& PrimaryAds::request_configuration() {
    // A static empty configuration gives the returned reference something lasting to point at when
    // no services are installed.
    static const RequestConfiguration none;
    auto* s = ServicesSubsystem::current();
    return s ? s->primary().request_configuration : none;
}

void PrimaryAds::set_app_pauses_during_fullscreen(bool on) {
    if (auto* s = services("set_app_pauses_during_fullscreen")) s->primary().app_pauses = on;
}

bool PrimaryAds::app_pauses_during_fullscreen() {
    auto* s = ServicesSubsystem::current();
    return s && s->primary().app_pauses;
}

std::string PrimaryAds::sample_unit_id(AdFormat format) {
    const char* key = format == AdFormat::Banner         ? "primary_ads.sample_ids.banner"
                      : format == AdFormat::Interstitial ? "primary_ads.sample_ids.interstitial"
                                                         : "primary_ads.sample_ids.rewarded";
    return services_config().string(key);
}

void PrimaryAds::set_script(AdFormat format, AdScript script) {
    if (auto* s = services("set_script")) s->primary().scripts[format] = script;
}

AdScript PrimaryAds::script(AdFormat format) {
    auto* s = ServicesSubsystem::current();
    if (!s) return {};
    auto it = s->primary().scripts.find(format);
    // A script set for this format wins; otherwise the services' mode supplies one, with banners
    // told apart from the full-screen formats.
    if (it != s->primary().scripts.end()) return it->second;
    return script_for(s->mode(), format == AdFormat::Banner);
}

// Banner views.

BannerView::BannerView(Made, std::string unit_id, AdSize size, AdPosition position)
    : unit_id_(std::move(unit_id)), size_(size), position_(position) {}

std::shared_ptr<BannerView> BannerView::create(std::string unit_id, AdSize size,
                                               AdPosition position) {
    auto view = std::make_shared<BannerView>(Made{}, std::move(unit_id), size, position);
    if (auto* s = services("BannerView::create")) s->primary().banners.push_back(view);
    return view;
}

void BannerView::load(const AdRequest& request) {
    auto* s = services("BannerView::load");
    if (!s || destroyed_) return;
    request_ = request;
    // No periodic reload is scheduled while this load is pending; its answer sets the next one.
    next_refresh = -1;
    const int serial = ++serial_;
    const LoadAnswer answer = answer_load(unit_id_, PrimaryAds::script(AdFormat::Banner));
    s->timers().after(s->now(), answer.delay, [self = shared_from_this(), serial, answer] {
        if (self->destroyed_ || serial != self->serial_) return;
        auto* s = ServicesSubsystem::current();
        // A banner that has loaded before keeps its cycle through a failed reload: an answer at
        // 100 s sets the next one for 160 s either way. A first load that fails schedules nothing.
        if (s && (answer.ok || self->loaded_))
            self->next_refresh = s->now() + kBannerRefreshSeconds;
        if (!answer.ok) {
            self->on_failed_to_load.invoke(answer.error);
            return;
        }
        self->loaded_ = true;
        // Set before the event is raised, so a handler of on_loaded that calls hide() has the last
        // word.
        self->visible_ = true;
        self->loads_ += 1;
        self->on_loaded.invoke();
    });
}

void BannerView::show() {
    if (!destroyed_) visible_ = true;
}

void BannerView::hide() { visible_ = false; }

void BannerView::destroy() {
    destroyed_ = true;
    visible_ = false;
    loaded_ = false;
}

void BannerView::set_position(AdPosition position) { position_ = position; }

void BannerView::click() {
    auto* s = services("BannerView::click");
    if (!s || !is_visible()) return;
    // A press at 10 s raises on_opening and on_leaving_application from a timer due at once, and
    // on_closed from one due at 11 s. Each tests destroyed_ for itself, since a handler may
    // destroy the view in between.
    auto self = shared_from_this();
    s->timers().after(s->now(), 0, [self] {
        if (self->destroyed_) return;
        self->on_opening.invoke();
        self->on_leaving_application.invoke();
    });
    s->timers().after(s->now(), kBannerReturnSeconds, [self] {
        if (!self->destroyed_) self->on_closed.invoke();
    });
}

// Full-screen ads.

std::shared_ptr<InterstitialAd> InterstitialAd::create(std::string unit_id) {
    return std::make_shared<InterstitialAd>(Made{}, std::move(unit_id));
}

std::shared_ptr<RewardedAd> RewardedAd::create(std::string unit_id) {
    return std::make_shared<RewardedAd>(Made{}, std::move(unit_id));
}

void FullscreenAd::load(const AdRequest& request) {
    (void)request;
    auto* s = services("load");
    if (!s || destroyed_) return;
    const int serial = ++serial_;
    const LoadAnswer answer = answer_load(unit_id_, PrimaryAds::script(format_));
    s->timers().after(s->now(), answer.delay, [self = shared_from_this(), serial, answer] {
        if (self->destroyed_ || serial != self->serial_) return;
        if (!answer.ok) {
            self->on_failed_to_load.invoke(answer.error);
            return;
        }
        self->loaded_ = true;
        // Only a successful load clears shown_, which makes the same object showable again. A
        // failed one leaves both flags alone, so an ad loaded earlier stays ready.
        self->shown_ = false;
        self->on_loaded.invoke();
    });
}

void FullscreenAd::fail_to_show(AdErrorCode code, std::string message) {
    post_to_main_thread([self = shared_from_this(), error = AdError{code, std::move(message)}] {
        if (!self->destroyed_) self->on_failed_to_show.invoke(error);
    });
}

void FullscreenAd::show() {
    auto* s = services("show");
    if (!s || destroyed_) return;
    // Tested before loaded_ because a show clears that flag: the other way round, a second show
    // would be reported as NotReady instead of AlreadyShown.
    if (shown_) return fail_to_show(AdErrorCode::AlreadyShown, "the ad was shown already");
    if (!loaded_) return fail_to_show(AdErrorCode::NotReady, "the ad is not loaded");
    // A busy screen is found before the ad is used up, so it stays loaded and can be shown later
    // without another load.
    if (s->presenter().busy())
        return fail_to_show(AdErrorCode::AnotherAdShowing, "another ad is on the screen");
    // The ad counts as used from here on, even when the script then fails the show; another show
    // needs a new load first.
    loaded_ = false;
    shown_ = true;
    const AdScript script = PrimaryAds::script(format_);
    if (script.show == ShowOutcome::Fail)
        return fail_to_show(AdErrorCode::Internal, "the ad could not be shown");

    auto self = shared_from_this();
    post_to_main_thread([self] {
        if (!self->destroyed_) self->on_opening.invoke();
    });
    CardCallbacks callbacks;
    // The card's callbacks own a handle to the ad, which keeps it alive while the card holds them.
    // destroyed_ is tested when the posted event runs, so a destroy() after posting still silences
    // it.
    callbacks.rewarded = [self] {
        post_to_main_thread([self] {
            if (!self->destroyed_) self->on_rewarded();
        });
    };
    callbacks.closed = [self](bool) {
        post_to_main_thread([self] {
            if (!self->destroyed_) self->on_closed.invoke();
        });
    };
    const bool rewarded = format_ == AdFormat::Rewarded;
    const auto& timing = s->timing();
    auto card = std::make_unique<FullscreenCard>(
        rewarded ? CardKind::Rewarded : CardKind::Interstitial, "primary", s->now(),
        rewarded ? timing.rewarded_seconds : timing.interstitial_seconds, std::move(callbacks));
    card->dismiss_automatically(s->auto_dismiss);
    if (script.show == ShowOutcome::Skip) card->skip_automatically(timing.skip_after_seconds);
    // Passing this marks the card as belonging to this ad; destroy() uses the same pointer to take
    // it off the screen.
    s->presenter().show(std::move(card), this);
}

void FullscreenAd::destroy() {
    destroyed_ = true;
    loaded_ = false;
    if (auto* s = ServicesSubsystem::current()) s->presenter().remove_card_of(this);
}

void RewardedAd::on_rewarded() {
    const auto& config = services_config();
    on_user_earned_reward.invoke(Reward{config.string("primary_ads.reward.type", "Reward"),
                                        config.number("primary_ads.reward.amount", 1)});
}

}  // namespace engine
