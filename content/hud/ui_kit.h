#pragma once
// Small builders for the race scene's panels: full-screen layers, labels, images and buttons
// placed in canvas units (1280 x 800, origin top left).

#include <memory>
#include <string>

#include "engine/core/scene.h"

namespace engine {
class Component;
class Texture;
}  // namespace engine

namespace content::ui_kit {

/// A root canvas drawn in `sort_order` (higher is on top).
engine::Node& canvas(const std::string& name, int sort_order);
/// A node over the whole parent that takes no touches itself.
engine::Node& layer(engine::Node& parent, const std::string& name);
/// A full-screen backdrop of `color` that takes the touches under the panel.
engine::Node& backdrop(engine::Node& parent, const std::string& name, const engine::Vec4& color);
/// A text centred on `center`, taking no touches.
engine::Node& label(engine::Node& parent, const std::string& name, const std::string& text,
                    engine::Vec2 center, engine::Vec2 size, int font_size,
                    const engine::Vec4& color = engine::Vec4(1));
engine::Node& image(engine::Node& parent, const std::string& name, engine::Vec2 center,
                    engine::Vec2 size, const engine::Vec4& color,
                    std::shared_ptr<engine::Texture> sprite = nullptr);
/// A button named `name` whose click runs `method` on `target`.
engine::Node& button(engine::Node& parent, const std::string& name, const std::string& text,
                     engine::Vec2 center, engine::Vec2 size, engine::Component& target,
                     const char* method);

}  // namespace content::ui_kit
