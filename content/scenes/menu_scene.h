#pragma once
// "MenuScene": the main menu. The coin label, the player's avatar and name, Play, Garage,
// free coins, the three links, mute, settings and exit, with the first-run welcome panel and
// the exit, no-internet, free-coins and settings panels.

namespace content {

void build_menu_scene();

}  // namespace content
