#pragma once
// The settings panel (volumes, handling, quality, vibration, control scheme) and the button
// that opens it, for the main menu and the race's pause panel. Its labels follow the phone's
// language.

#include "engine/core/scene.h"

class Control;
class SettingScript;

namespace content {

struct SettingsPanel {
    engine::Node* opener = nullptr;  // the "Settings" button
    engine::Node* panel = nullptr;   // hidden until the button opens it
    SettingScript* script = nullptr;
};

/// Builds a "Settings" button at `button_at` (canvas units in `parent`) and, over the whole of
/// `parent`, the hidden panel it opens. `controller` is the race's scheme switcher, so a scheme
/// chosen there takes effect at once; null (the menu) only saves it.
SettingsPanel add_settings_panel(engine::Node& parent, Control* controller, engine::Vec2 button_at);

}  // namespace content
