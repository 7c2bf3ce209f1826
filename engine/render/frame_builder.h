#pragma once
// Builds a FrameData from the renderer's lists: lights in world space, every drawable submesh
// with its world bounds and the lights that reach it, particles, projectors, and one view per
// enabled camera in depth order with what it sees after layer and frustum culling.

namespace engine {

class Renderer;
struct FrameData;

class FrameBuilder {
public:
    /// Fills `out` (the 2D list excepted) from the scene as it stands now.
    static void build(Renderer& renderer, FrameData& out);
};

}  // namespace engine
