#include "engine/device/wall_clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/time.h"

namespace engine {

namespace {

double real_time_now() {
    const TimeState* t = TimeState::current();
    return t ? t->real_time : 0.0;
}

struct ClockState {
    bool started = false;
    double base = 0;  // system seconds at real time 0
    std::int64_t shift = 0;
};

ClockState& clock_state() {
    static ClockState s;
    if (!s.started) {
        // Whole system seconds, so the clock's seconds turn with the engine's real time and a
        // headless run on its virtual clock sees them turn at the same frames every run.
        const auto system = std::chrono::system_clock::now().time_since_epoch();
        const auto whole = std::chrono::duration_cast<std::chrono::seconds>(system);
        s.base = static_cast<double>(whole.count()) - real_time_now();
        s.started = true;
    }
    return s;
}

}  // namespace

std::int64_t WallClock::now() {
    ClockState& s = clock_state();
    return static_cast<std::int64_t>(s.base + real_time_now()) + s.shift;
}

void WallClock::shift(std::int64_t seconds) { clock_state().shift += seconds; }

std::string WallClock::format_local(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::optional<std::int64_t> WallClock::parse_local(std::string_view text) {
    if (text.size() != 19) return std::nullopt;
    const std::string s(text);
    std::tm local{};
    char tail = 0;
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &local.tm_year, &local.tm_mon,
                    &local.tm_mday, &local.tm_hour, &local.tm_min, &local.tm_sec, &tail) != 6)
        return std::nullopt;
    if (local.tm_mon < 1 || local.tm_mon > 12 || local.tm_mday < 1 || local.tm_mday > 31 ||
        local.tm_hour > 23 || local.tm_min > 59 || local.tm_sec > 60 || local.tm_year < 1970)
        return std::nullopt;
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<std::int64_t>(t);
}

}  // namespace engine
