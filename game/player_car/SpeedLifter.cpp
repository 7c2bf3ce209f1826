/*
 * Reads the typed top speed and writes it to the test car's maxspeed; text that Parse refuses
 * leaves the car unchanged.
 */
#include "game/player_car/SpeedLifter.h"

#include <charconv>

#include "engine/audio/audio_source.h"
#include "game/player_car/Olvex_CarControllerV3.h"

std::optional<int> SpeedLifter::Parse(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts no leading space or plus sign, and ptr must reach the end, so "120" gives
    // 120 while "120 " and "12.5" are refused.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value <= 0) return std::nullopt;
    return value;
}

void SpeedLifter::Enter() {
    if (Click) engine::AudioSource::play_clip_at_point(Click, transform().position());
    if (!Speed || !FolkLifter) return;
    const std::optional<int> typed = Parse(Speed->text());
    if (!typed) return;
    if (auto* car = FolkLifter->get_component<Olvex_CarControllerV3>())
        car->maxspeed = static_cast<float>(*typed);
}
