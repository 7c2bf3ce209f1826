#pragma once
// Procedural sprites of the HUD: discs, rings, rounded pads and the steering wheel.

#include <memory>

#include "engine/render/texture.h"

namespace content::sprites {

/// A white disc with a soft edge (tint it with the image colour).
std::shared_ptr<engine::Texture> disc();
/// A white ring.
std::shared_ptr<engine::Texture> ring();
/// A white rounded rectangle.
std::shared_ptr<engine::Texture> pad();
/// A steering wheel: rim, hub and three spokes, white.
std::shared_ptr<engine::Texture> steering_wheel();
/// An arrow pointing right (flip the image for left).
std::shared_ptr<engine::Texture> arrow();

}  // namespace content::sprites
