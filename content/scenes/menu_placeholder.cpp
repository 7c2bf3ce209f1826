#include "content/scenes/menu_placeholder.h"

#include "content/hud/ui_kit.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/common/SceneNames.h"
#include "game/common/Tags.h"

namespace content {
namespace {

class MenuPlaceholder : public engine::Component {
public:
    void on_first_frame() override {
        engine::log::info("MenuScene: the main menu is not built yet");
    }
    void Race() { engine::load_scene_async(scenes::PlayScene); }
    ENGINE_METHODS(MenuPlaceholder, Race)
};

}  // namespace

void build_menu_placeholder() {
    engine::Node& cam = engine::create_node("Camera");
    cam.add_component<engine::Camera>().background_color = engine::Vec4(0.08f, 0.07f, 0.06f, 1);
    cam.set_tag(tags::MainCamera);

    // Created before the canvas because the button below needs the component to bind to; "Race"
    // must match a name listed in ENGINE_METHODS.
    auto& menu = engine::create_node("Menu").add_component<MenuPlaceholder>();
    engine::Node& canvas = ui_kit::canvas("Menu Canvas", 0);
    ui_kit::label(canvas, "Title", "MAIN MENU", {640, 260}, {900, 90}, 64, {0.95f, 0.72f, 0.3f, 1});
    ui_kit::label(canvas, "Notice", "The main menu is not built yet.", {640, 360}, {900, 50}, 30);
    ui_kit::button(canvas, "Race", "RACE", {640, 480}, {300, 80}, menu, "Race");
}

}  // namespace content
