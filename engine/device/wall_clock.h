#pragma once
// The phone's own date and time, as cooldowns that outlast a scene or a run count it: whole
// seconds since the epoch, stored as a local date-time text of one fixed form
// ("2026-12-27 19:03:13") that reads back whatever the system language.
//
// The clock starts from the system clock and then moves with the engine's real time, so a
// headless run on its virtual clock sees the same seconds go by as its frames do. Tests may
// move it (a player setting the phone's clock back or forward).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class WallClock {
public:
    /// Seconds since the epoch, now.
    static std::int64_t now();
    /// Moves the clock by `seconds` from now on (tests; negative sets it back).
    static void shift(std::int64_t seconds);

    /// The local date and time of `seconds` in the fixed form.
    static std::string format_local(std::int64_t seconds);
    /// The seconds of a text in the fixed form; nothing for any other text.
    static std::optional<std::int64_t> parse_local(std::string_view text);
};

}  // namespace engine
