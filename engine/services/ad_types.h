#pragma once
// Values shared by the two ad networks: positions and sizes of banner views, requests, errors,
// rewards, and the scripts that decide how the stand-in networks answer.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Where a banner view sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// A banner's size in density-independent points (the UI's 1280 x 800 reference); a full-width
/// banner spans the screen's width.
struct AdSize {
    int width = 320;
    int height = 50;
    bool full_width = false;

    /// The standard banner, 320 x 50.
    static AdSize banner() { return {320, 50, false}; }
    /// The medium rectangle, 300 x 250.
    static AdSize medium_rectangle() { return {300, 250, false}; }
    /// The adaptive banner: the screen's width, 60 high.
    static AdSize adaptive_full_width() { return {0, 60, true}; }
    bool operator==(const AdSize&) const = default;
};

/// Error codes of failed loads and shows.
enum class AdErrorCode {
    Internal = 0,
    InvalidRequest = 1,
    Network = 2,
    NoFill = 3,
    NotReady = 4,
    AlreadyShown = 5,
    AnotherAdShowing = 6
};

struct AdError {
    AdErrorCode code = AdErrorCode::Internal;
    std::string message;
};

/// Child-directed treatment as the request configuration states it.
enum class ChildDirected { Unspecified, No, Yes };

/// Settings that apply to every request of the primary network.
struct RequestConfiguration {
    ChildDirected child_directed = ChildDirected::Unspecified;
    std::vector<std::string> test_device_ids;
};

/// One ad request of the primary network.
struct AdRequest {
    std::vector<std::string> test_devices;
    std::optional<bool> child_directed;
    std::map<std::string, std::string> extras;
};

struct Reward {
    std::string type;
    double amount = 0;
};

/// How the networks answer, as `--ads` names it.
enum class AdMode { Fill, NoFill, Fail, Slow, Skip };
/// "fill", "nofill", "fail", "slow", "skip"; nothing for other texts.
std::optional<AdMode> parse_ad_mode(std::string_view text);
const char* ad_mode_name(AdMode mode);

enum class LoadOutcome { Fill, NoFill, Error };
enum class ShowOutcome { Complete, Skip, Fail };

/// What one format (or placement) does when loaded and shown.
struct AdScript {
    LoadOutcome load = LoadOutcome::Fill;
    /// Seconds of unscaled time from the load call to its answer (the answer always comes on
    /// a later frame, also when this is 0).
    double load_delay = 0.25;
    ShowOutcome show = ShowOutcome::Complete;
};

/// The script of `mode` for full-screen formats; `banner` picks the banner variant (a banner
/// cannot fail to show, so failure makes it fail to load).
AdScript script_for(AdMode mode, bool banner = false);

/// Seconds of a full-screen ad: the countdown before the close button, and the automatic
/// skip of the skip script.
struct FullscreenTiming {
    double interstitial_seconds = 3;
    double rewarded_seconds = 5;
    double skip_after_seconds = 1;
};

}  // namespace engine
