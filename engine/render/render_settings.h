#pragma once
// The scene-wide look: ambient light, fog and the sky. Every scene starts from the defaults
// (the renderer resets them when a scene is unloaded); the scene's builder sets its own.

#include <memory>

#include "engine/math/mathf.h"
#include "engine/render/material.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct FogSettings {
    bool enabled = false;
    FogMode mode = FogMode::ExponentialSquared;
    Vec4 color{0.5f, 0.5f, 0.5f, 1.0f};
    /// Exponential modes.
    float density = 0.01f;
    /// Linear mode: no fog before `start` metres, all fog from `end`.
    float start = 0.0f;
    float end = 300.0f;
};

struct RenderSettings {
    /// Light every lit surface gets from all around.
    Vec4 ambient_light{0.25f, 0.26f, 0.30f, 1.0f};
    FogSettings fog;
    /// The procedural sky: colour straight up, at the horizon, and below it.
    Vec4 sky_top_color{0.22f, 0.45f, 0.85f, 1.0f};
    Vec4 sky_horizon_color{0.72f, 0.82f, 0.92f, 1.0f};
    Vec4 ground_color{0.42f, 0.38f, 0.33f, 1.0f};
    /// Angular size of the sun disc drawn for the brightest directional light (0: none).
    float sun_size = 0.04f;
    /// A sky material (ShaderKind::Skybox) in place of the colours above: its "_SkyColor",
    /// "_HorizonColor" and "_GroundColor" when it has them, or its main texture as a panorama
    /// tinted by its colour.
    std::shared_ptr<Material> skybox;

    /// The running renderer's settings (a process-wide fallback when none runs).
    static RenderSettings& current();
};

}  // namespace engine
