#pragma once
// The front end's sounds: the background music player (one per run) and the click of the menu
// buttons.

namespace engine {
class Node;
}
class ClickSound;

namespace content {

/// The music player: a looping tune on a source tagged "Music", kept across scene loads by its
/// Music component (a second player destroys itself).
void build_music_player();
/// A node tagged "Sound" whose source plays the click, and a ClickSound that plays it.
ClickSound& build_click_sound(engine::Node* parent = nullptr);

}  // namespace content
