/*
 * Creates a tagged main camera and a full-size canvas with the centred game title, taking colours,
 * font size and canvas name from the look it is given. It returns the canvas, so a scene can hang
 * further nodes on the card.
 */
#include "content/scenes/title_card.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/common/Tags.h"

namespace content {

engine::Node& build_title_card(const TitleCardLook& look) {
    engine::Node& cam = engine::create_node("Camera");
    auto& camera = cam.add_component<engine::Camera>();
    // Without solidBackground the camera keeps its default clear mode, though the background
    // colour is still set.
    if (look.solidBackground) camera.clear_flags = engine::ClearFlags::SolidColor;
    camera.background_color = look.background;
    cam.set_tag(tags::MainCamera);

    engine::Node& canvas = engine::create_node(look.canvasName);
    canvas.add_component<engine::Canvas>();
    canvas.add_component<engine::UiRect>().stretch();
    engine::Node& title = engine::create_node("Title", &canvas);
    title.add_component<engine::UiRect>().stretch();
    auto& text = title.add_component<engine::Text>();
    text.text = "DUST DRIFT";
    text.font_size = look.fontSize;
    text.color = look.color;
    text.alignment = engine::TextAnchor::MiddleCenter;
    return canvas;
}

}  // namespace content
