/*
 * Translates ad modes to and from their text names and expands a mode into a script of load and
 * show outcomes. Parsing and naming use the same five words, so a mode's name parses back to that
 * mode.
 */
#include "engine/services/ad_types.h"

namespace engine {
namespace {
// Long enough to see on screen and to outlast a few frames of any test that waits for it.
constexpr double kSlowLoadSeconds = 5;
}  // namespace

std::optional<AdMode> parse_ad_mode(std::string_view text) {
    if (text == "fill") return AdMode::Fill;
    if (text == "nofill") return AdMode::NoFill;
    if (text == "fail") return AdMode::Fail;
    if (text == "slow") return AdMode::Slow;
    if (text == "skip") return AdMode::Skip;
    return std::nullopt;
}

const char* ad_mode_name(AdMode mode) {
    switch (mode) {
        case AdMode::NoFill: return "nofill";
        case AdMode::Fail: return "fail";
        case AdMode::Slow: return "slow";
        case AdMode::Skip: return "skip";
        case AdMode::Fill: break;
    }
    return "fill";
}

AdScript script_for(AdMode mode, bool banner) {
    // Starts from the defaults, a fill after 0.25 seconds that shows to completion, and the cases
    // change only what differs. Slow, for example, raises just the delay, to 5 seconds.
    AdScript s;
    switch (mode) {
        case AdMode::Fill: break;
        case AdMode::NoFill: s.load = LoadOutcome::NoFill; break;
        case AdMode::Fail:
            if (banner)
                s.load = LoadOutcome::Error;
            else
                s.show = ShowOutcome::Fail;
            break;
        case AdMode::Slow: s.load_delay = kSlowLoadSeconds; break;
        case AdMode::Skip: s.show = ShowOutcome::Skip; break;
    }
    return s;
}

}  // namespace engine
