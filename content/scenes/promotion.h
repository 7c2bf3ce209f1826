#pragma once
// The buttons and panels that send the player out of the game: share, the social panel and
// the promoted game on the menu; the rotating promotion tiles on the level screen.

namespace engine {
class Node;
}

namespace content {

/// Share, Social (with its panel) and the promoted game's button, under the menu's `buttons`;
/// `offline` is the menu's no-internet panel.
void build_menu_outbound(engine::Node& canvas, engine::Node& buttons, engine::Node& offline);
/// The rotating promotion and the promotion shown at each opening, under the level list.
void build_level_promotions(engine::Node& gui);

}  // namespace content
