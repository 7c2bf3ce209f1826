#pragma once
// "MenuScene" until the main menu is built: a card that says so, with a button back into the
// race scene, so leaving a race never ends on a dead screen.

namespace content {

void build_menu_placeholder();

}  // namespace content
