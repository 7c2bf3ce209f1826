#pragma once
// The "race" section of --report: what a headless run shows of the race scene at exit.

namespace content {

/// Adds the "race" section (left out while no race scene runs).
void report_race();
/// The game time at which the player got the steering (the last hand-over of the run).
void note_handover(double game_seconds);

}  // namespace content
