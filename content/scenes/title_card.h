#pragma once
// The game's name on a plain screen: the camera and the canvas with its title, as the splash and
// the title card show it.

#include "engine/core/scene.h"

namespace content {

struct TitleCardLook {
    const char* canvasName;
    engine::Vec4 background;
    bool solidBackground;  // else the camera's usual clear
    int fontSize;
    engine::Vec4 color;
};

/// Builds the camera and the canvas; returns the canvas.
engine::Node& build_title_card(const TitleCardLook& look);

}  // namespace content
