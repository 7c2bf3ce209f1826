#pragma once
// The start-up road: "Loading" (the loader: frame rate, start-up flags) loads "Scene 1" (the
// ad package's splash), which loads "MyAds" (the hand-off), which opens "MenuScene".

namespace engine {
class Assets;
class Node;
}  // namespace engine

namespace content {

/// "Loading": the game's first scene; a title card with the loading dots and the loader.
void build_loading_scene();
/// "MyAds": the title card with the loading dots and the hand-off into the menu.
void build_hand_off_scene();
/// Two loading dots under `canvas`, driven by a Dots component.
void build_loading_dots(engine::Node& canvas, float y);
/// The frame-rate overlay (one per run: a second one destroys itself).
void build_frame_rate_overlay();
/// With --desktop-tools: the screenshot key and the frame-rate window, kept for the run.
void build_desktop_tools();
/// The showroom cars object's template (templates::ShowroomCars), made once per run by the
/// hand-off and shown and hidden by the garage.
void register_showroom_template(engine::Assets& assets);

}  // namespace content
