#pragma once
// The menu's smaller pieces: the featured app's store tile (shown only with a network, since
// it opens without asking), the feedback dialog with its stars, store page and support mail,
// the ad ids object kept once per run, and the settings panel's marker lines in the debug log.

namespace engine {
class Node;
}
class GameQuit;

namespace content {

/// Under the menu's `canvas` and `buttons`; the settings panel is the one `menu` opens.
void build_menu_extras(engine::Node& canvas, engine::Node& buttons, GameQuit& menu);

}  // namespace content
