/*
 * Moves the lap texts on and opens checkpoints after the player crosses the line. The trigger
 * itself only disarms and schedules; NextLap does the visible work after the delay.
 */
#include "game/race/LapCompleted.h"

#include "engine/physics/box_collider.h"
#include "game/common/SceneLinks.h"
#include "game/common/Tags.h"

// Lists shorter than the three entries used are read as far as they go.
void LapCompleted::SetLap(std::size_t i, bool on) {
    if (i < Laps.size()) links::set_active(Laps[i], on);
}

void LapCompleted::on_first_frame() {
    SetLap(0, false);
    SetLap(1, true);
}

void LapCompleted::on_trigger_begin(engine::Collider& other) {
    if (crossed_ || other.node().tag() != tags::Player) return;
    // Set before the delay, so a second collider of the same car cannot schedule NextLap again.
    crossed_ = true;
    if (auto* box = get_component<engine::BoxCollider>()) box->set_enabled(false);
    call_later("NextLap", Time);
}

void LapCompleted::NextLap() {
    // Takes at most three entries: with two checkpoints both go on, with five the last two are
    // left alone.
    for (std::size_t i = 0; i < 3 && i < CheckCollider2.size(); ++i)
        links::set_active(CheckCollider2[i], true);
    SetLap(0, false);
    SetLap(1, true);
    SetLap(1, false);
    SetLap(2, true);
}
