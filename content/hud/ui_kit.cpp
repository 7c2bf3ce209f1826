/*
 * Creates interface nodes, each with a UiRect and, where needed, a visual component, and returns
 * the node so that callers can add to it. The larger builders rest on the smaller: a backdrop is a
 * layer with an image, a button an image with a click and a caption. Centres are placed from the
 * parent's corner, so children of a small node use its own coordinates.
 */
#include "content/hud/ui_kit.h"

#include "content/hud/sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace content::ui_kit {

using engine::Node;
using engine::Vec2;
using engine::Vec4;

namespace {
const Vec4 kButtonColor{0.12f, 0.14f, 0.2f, 0.9f};
}

// Created without a parent, which makes it a root.
Node& canvas(const std::string& name, int sort_order) {
    Node& n = engine::create_node(name);
    n.add_component<engine::Canvas>().sort_order = sort_order;
    n.add_component<engine::UiRect>().stretch();
    return n;
}

Node& layer(Node& parent, const std::string& name) {
    Node& n = engine::create_node(name, &parent);
    n.add_component<engine::UiRect>().stretch();
    return n;
}

Node& backdrop(Node& parent, const std::string& name, const Vec4& color) {
    Node& n = layer(parent, name);
    n.add_component<engine::Image>().color = color;
    return n;
}

Node& label(Node& parent, const std::string& name, const std::string& text, Vec2 center, Vec2 size,
            int font_size, const Vec4& color) {
    Node& n = engine::create_node(name, &parent);
    n.add_component<engine::UiRect>().place({0, 0}, center, size);
    auto& t = n.add_component<engine::Text>();
    t.text = text;
    t.font_size = font_size;
    t.color = color;
    t.alignment = engine::TextAnchor::MiddleCenter;
    // Lets a touch on the text reach whatever lies under it.
    t.raycast_target = false;
    return n;
}

Node& image(Node& parent, const std::string& name, Vec2 center, Vec2 size, const Vec4& color,
            std::shared_ptr<engine::Texture> sprite) {
    Node& n = engine::create_node(name, &parent);
    n.add_component<engine::UiRect>().place({0, 0}, center, size);
    auto& img = n.add_component<engine::Image>();
    img.color = color;
    // Without a sprite the image gets the shared rounded pad, tinted by its colour.
    img.sprite = sprite ? std::move(sprite) : sprites::pad();
    return n;
}

// The method is passed as a plain string, so the compiler does not catch a misspelt name.
Node& button(Node& parent, const std::string& name, const std::string& text, Vec2 center, Vec2 size,
             engine::Component& target, const char* method) {
    Node& n = image(parent, name, center, size, kButtonColor);
    n.add_component<engine::Button>().on_click.add_binding(&target, method);
    Node& caption = engine::create_node("Label", &n);
    // Stretching keeps the caption centred on any button size, 80 x 70 or 300 x 70 alike.
    caption.add_component<engine::UiRect>().stretch();
    auto& t = caption.add_component<engine::Text>();
    t.text = text;
    t.font_size = 24;
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.raycast_target = false;
    return n;
}

}  // namespace content::ui_kit
