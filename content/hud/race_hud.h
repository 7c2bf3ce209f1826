#pragma once
// The race scene's own interface, over the control panels: the HUD (pause button, coin label,
// NOS button), the pause panel (Resume, Restart, Main Menu, the level's rule, a slot for the
// settings panel), the no-internet panel, the level panel with Play and Back, the level banner
// and the drift score canvas.

#include <vector>

#include "engine/core/scene.h"

class ButtonsCode;
class SelectLevel;
class CameraEffects;
class DriftManager;

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace content {

struct RaceHud {
    engine::Node* hud = nullptr;  // switched on 0.5 s after the race starts
    engine::Text* coins = nullptr;
    engine::Image* nos = nullptr;
    engine::Node* pause_panel = nullptr;
    engine::Node* settings_slot = nullptr;
    engine::Node* no_internet = nullptr;
    engine::Node* levels_panel = nullptr;
    engine::Node* level_banner = nullptr;
    engine::Node* drift_canvas = nullptr;
    /// The drift scoring, off until the drift level's director switches it on.
    DriftManager* drift_manager = nullptr;
    /// The pause panel's rule text of each career level, entry n-1 for level n.
    std::vector<engine::Node*> level_rules;
};

/// Builds the race interface with its buttons bound to the scene's controller, level activator
/// and camera effects. The texts that depend on the level are typed from the saved keys.
RaceHud build_race_hud(ButtonsCode& controller, SelectLevel& activator, CameraEffects& effects);

/// The rule each career level states (1..15; "" for any other number).
const char* level_rule(int level);

/// Hides its own node: bound to the buttons that close a panel.
class ClosePanel : public engine::Component {
public:
    void Close() { node().set_active(false); }
    ENGINE_METHODS(ClosePanel, Close)
};

}  // namespace content
