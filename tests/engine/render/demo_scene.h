#pragma once
// A small lit scene for the renderer's tests: a sky, a ground plane, a red box lit by the sun,
// a wheel that an animation turns, a road ribbon, smoke and a blob shadow under the box.

namespace test {

inline constexpr const char* kDemoScene = "RenderDemo";

/// Builds the scene into the running engine's world.
void build_render_demo_scene();

}  // namespace test
