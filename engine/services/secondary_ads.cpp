/*
 * Runs an ad network keyed by placement name instead of by ad object. Each placement goes from
 * loading to ready, and a show uses up the readiness and starts the next load, either when the
 * card closes or at once when the script fails the show. Placement state lives in the current
 * ServicesSubsystem, and load timers find it again by name and serial. Results leave through
 * report(), which posts them to the main thread.
 */
#include "engine/services/secondary_ads.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/device/device.h"
#include "engine/services/services_subsystem.h"

namespace engine {
namespace {

ServicesSubsystem* services(const char* what) {
    auto* s = ServicesSubsystem::current();
    if (!s) log::warning(cat("secondary ads: ", what, " without the services installed"));
    return s;
}

// The fallback stands in only when the key is absent; a configured list replaces it whole and is
// not merged with it.
std::vector<std::string> listed_or(const char* key, std::vector<std::string> fallback) {
    const auto& config = services_config();
    return config.has(key) ? config.strings(key) : fallback;
}

// The default placement is appended only when the list lacks it: with the fallback list, a default
// of "video" gives two loads, while "bonus" would give three.
std::vector<std::string> placements_loaded_at_start() {
    auto out = listed_or("secondary_ads.placements", {"video", "rewardedVideo"});
    const std::string def = SecondaryAds::default_placement();
    if (std::find(out.begin(), out.end(), def) == out.end()) out.push_back(def);
    return out;
}

bool is_rewarded(std::string_view placement) {
    const auto rewarded = listed_or("secondary_ads.rewarded_placements", {"rewardedVideo"});
    return std::find(rewarded.begin(), rewarded.end(), placement) != rewarded.end();
}

// Results always reach the caller on a later frame.
void report(const std::function<void(ShowResult)>& callback, ShowResult result) {
    post_to_main_thread([callback, result] {
        if (callback) callback(result);
    });
}

// An answer whose serial no longer matches is dropped. A failed load clears loading and leaves
// ready false, so a later load() can try again; nothing here retries by itself.
void finish_load(const std::string& name, int serial, bool ok) {
    auto* s = ServicesSubsystem::current();
    if (!s) return;
    auto it = s->secondary().placements.find(name);
    if (it == s->secondary().placements.end() || it->second.serial != serial) return;
    it->second.loading = false;
    it->second.ready = ok;
}

}  // namespace

const char* show_result_name(ShowResult result) {
    switch (result) {
        case ShowResult::Skipped: return "Skipped";
        case ShowResult::Finished: return "Finished";
        case ShowResult::Failed: break;
    }
    return "Failed";
}

void SecondaryAds::initialize(std::string game_id, bool test_mode) {
    auto* s = services("initialize");
    if (!s) return;
    auto& st = s->secondary();
    if (st.initialized) {
        log::debug("secondary ads: already initialised");
        return;
    }
    if (game_id.empty()) {
        log::warning("secondary ads: no game id, not initialised");
        return;
    }
    // Must be set before the loads below, since load() ignores requests made before
    // initialisation.
    st.initialized = true;
    st.game_id = std::move(game_id);
    st.test_mode = test_mode;
    log::info(
        cat("secondary ads: initialised for game ", st.game_id, test_mode ? " in test mode" : ""));
    for (const auto& placement : placements_loaded_at_start()) load(placement);
}

bool SecondaryAds::is_initialized() {
    auto* s = ServicesSubsystem::current();
    return s && s->secondary().initialized;
}

const std::string& SecondaryAds::game_id() {
    static const std::string none;
    auto* s = ServicesSubsystem::current();
    return s ? s->secondary().game_id : none;
}

bool SecondaryAds::test_mode() {
    auto* s = ServicesSubsystem::current();
    return s && s->secondary().test_mode;
}

std::string SecondaryAds::default_placement() {
    return services_config().string("secondary_ads.default_placement", "video");
}

bool SecondaryAds::is_ready() { return is_ready(default_placement()); }

bool SecondaryAds::is_ready(std::string_view placement) {
    auto* s = ServicesSubsystem::current();
    if (!s || !s->secondary().initialized) return false;
    auto it = s->secondary().placements.find(placement);
    return it != s->secondary().placements.end() && it->second.ready;
}

void SecondaryAds::load(std::string_view placement) {
    auto* s = services("load");
    if (!s) return;
    if (!s->secondary().initialized) {
        log::debug(cat("secondary ads: load of ", placement, " before initialisation ignored"));
        return;
    }
    const std::string name(placement);
    PlacementState& p = s->secondary().placements[name];
    // Repeated requests collapse into one: a second load while the first is pending or its ad is
    // unused changes nothing, and the serial does not move.
    if (p.ready || p.loading) return;
    p.loading = true;
    const int serial = ++p.serial;
    const AdScript script = SecondaryAds::script(placement);
    // The outcome is fixed now and only delivered after the delay, so a later change of script or
    // connection does not affect this load.
    const bool ok =
        script.load == LoadOutcome::Fill && Device::reachability() != Reachability::NotReachable;
    s->timers().after(s->now(), script.load_delay,
                      [name, serial, ok] { finish_load(name, serial, ok); });
}

void SecondaryAds::show(std::string_view placement, ShowOptions options) {
    // Taken out before the first check, so that even a show without services reports Failed to its
    // caller.
    auto callback = std::move(options.result_callback);
    auto* s = services("show");
    if (!s) return report(callback, ShowResult::Failed);
    auto& st = s->secondary();
    auto it = st.placements.find(placement);
    if (!st.initialized || it == st.placements.end() || !it->second.ready) {
        log::info(cat("secondary ads: ", placement, " is not ready"));
        return report(callback, ShowResult::Failed);
    }
    // Leaves ready untouched, so the placement can be shown once the other card has gone.
    if (s->presenter().busy()) return report(callback, ShowResult::Failed);
    // Cleared before any reload, because load() returns early for a placement that is still ready.
    it->second.ready = false;
    // An owned copy for the close callback, which runs long after the view passed by the caller
    // may have ended.
    const std::string name(placement);
    const AdScript script = SecondaryAds::script(placement);
    if (script.show == ShowOutcome::Fail) {
        load(name);
        return report(callback, ShowResult::Failed);
    }
    CardCallbacks callbacks;
    // The countdown alone decides the result: run out gives Finished, closed earlier gives
    // Skipped, for rewarded placements and others alike. The next load starts at the close, so the
    // placement is not ready while its own card is up.
    callbacks.closed = [callback, name](bool completed) {
        report(callback, completed ? ShowResult::Finished : ShowResult::Skipped);
        load(name);
    };
    const bool rewarded = is_rewarded(placement);
    const auto& timing = s->timing();
    auto card = std::make_unique<FullscreenCard>(
        rewarded ? CardKind::Rewarded : CardKind::Interstitial, "secondary", s->now(),
        rewarded ? timing.rewarded_seconds : timing.interstitial_seconds, std::move(callbacks));
    card->dismiss_automatically(s->auto_dismiss);
    if (script.show == ShowOutcome::Skip) card->skip_automatically(timing.skip_after_seconds);
    // The network's state serves as the card's owner, one for all placements, where the primary
    // network passes the single ad.
    s->presenter().show(std::move(card), &st);
}

void SecondaryAds::set_script(std::string_view placement, AdScript script) {
    if (auto* s = services("set_script")) s->secondary().scripts[std::string(placement)] = script;
}

AdScript SecondaryAds::script(std::string_view placement) {
    auto* s = ServicesSubsystem::current();
    if (!s) return {};
    auto it = s->secondary().scripts.find(placement);
    // A placement without a script of its own follows the network-wide one.
    return it != s->secondary().scripts.end() ? it->second : s->secondary().script;
}

}  // namespace engine
