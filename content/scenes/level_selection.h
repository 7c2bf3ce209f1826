#pragma once
// "LevelSelection": the level screen. Fifteen level cards with lock overlays, the selected
// level's number and description, the start button, and the loading panel with its bar.

namespace content {

void build_level_selection();

}  // namespace content
