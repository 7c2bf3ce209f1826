#pragma once
// The way on from a level rule's result panel (the race clock's, the checkpoint trial's, the
// fence countdown's and the elimination rounds'): the panel shades the whole screen, pause
// button included, so it carries the pause panel's Restart and Main Menu itself.

#include "engine/core/scene.h"

class ButtonsCode;
class RaceDirector;

namespace content {

/// Adds Restart and Main Menu, run by `controller`, to the rule result panel of each level
/// root under `levels` that has one.
void add_rules_result_buttons(engine::Node& levels, ButtonsCode& controller);

/// The result panel of the level's clock or rule timer, shown once the race is over; null when
/// the level has neither.
engine::Node* rules_result_panel(const RaceDirector& d);

}  // namespace content
