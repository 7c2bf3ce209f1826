#pragma once
// The main menu's panels: the first-run welcome panel (avatar and name), the exit dialog, the
// no-internet notice, the free-coins panel and the settings panel.

#include <memory>
#include <vector>

#include "engine/core/scene.h"

namespace engine {
class Texture;
}
class GameQuit;

namespace content {

/// The avatar pictures "UserImage" indexes (the menu and the welcome panel share them).
std::vector<std::shared_ptr<engine::Texture>> avatar_pictures();

/// Builds the panels under `canvas` and links them into `menu`. Closing the exit dialog or the
/// settings shows `buttons` (the menu's main buttons) again.
void build_menu_panels(engine::Node& canvas, GameQuit& menu, engine::Node& buttons);

/// Shows its own node: bound to the buttons that come back to it.
class ShowNode : public engine::Component {
public:
    void Show() { node().set_active(true); }
    ENGINE_METHODS(ShowNode, Show)
};

}  // namespace content
