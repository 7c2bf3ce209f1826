#pragma once
// The secondary ad network, an in-process stand-in: initialised with a game id and a test
// mode, it loads its placements ("video", "rewardedVideo" and the default placement) by
// itself, reports each placement's readiness, and shows a placement with a result callback
// (finished, skipped, failed). A shown placement loads again by itself. The result always
// comes on the main thread on a later frame, never inside show(); a show that cannot happen
// (not initialised, not ready, another ad on the screen) reports failed.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/ad_types.h"

namespace engine {

enum class ShowResult { Failed, Skipped, Finished };

/// "Failed", "Skipped", "Finished".
const char* show_result_name(ShowResult result);

struct ShowOptions {
    /// Called once with the result of the show; may be empty.
    std::function<void(ShowResult)> result_callback;
};

class SecondaryAds {
public:
    /// Starts the network; a second call is ignored. An empty game id is refused.
    static void initialize(std::string game_id, bool test_mode);
    static bool is_initialized();
    static const std::string& game_id();
    static bool test_mode();

    /// The placement readiness without a name refers to (configuration; "video" by default).
    static std::string default_placement();
    static bool is_ready();
    static bool is_ready(std::string_view placement);
    /// Starts loading `placement` unless it is ready or loading.
    static void load(std::string_view placement);
    static void show(std::string_view placement, ShowOptions options = {});

    /// How loads and shows of `placement` turn out from now on.
    static void set_script(std::string_view placement, AdScript script);
    static AdScript script(std::string_view placement);
};

}  // namespace engine
