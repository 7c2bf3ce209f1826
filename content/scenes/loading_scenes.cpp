#include "content/scenes/loading_scenes.h"

#include "content/hud/sprites.h"
#include "content/hud/ui_kit.h"
#include "content/scenes/title_card.h"
#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/common/SceneNames.h"
#include "game/common/Tags.h"
#include "game/common/Templates.h"
#include "game/front_end/Dots.h"
#include "game/front_end/FPSDebug.h"
#include "game/front_end/FPSDisplay.h"
#include "game/front_end/LoadGame.h"
#include "game/front_end/LoadingAssets.h"
#include "game/front_end/PlaySplash.h"
#include "game/front_end/StartGameScript.h"
#include "game/front_end/TakeScreenshot.h"

namespace content {
namespace {

const TitleCardLook kLook{"Loading Canvas", engine::Vec4(0.08f, 0.07f, 0.06f, 1), true, 72,
                          engine::Vec4(0.95f, 0.72f, 0.3f, 1)};

}  // namespace

void build_loading_dots(engine::Node& canvas, float y) {
    auto& dots = engine::create_node("Loading Dots", &canvas).add_component<Dots>();
    dots.node().add_component<engine::UiRect>().stretch();
    const engine::Vec4 color(0.95f, 0.72f, 0.3f, 1);
    dots.Dot1 = &ui_kit::image(dots.node(), "Dot1", {610, y}, {22, 22}, color, sprites::disc());
    dots.Dot2 = &ui_kit::image(dots.node(), "Dot2", {670, y}, {22, 22}, color, sprites::disc());
    dots.Dot1->set_active(false);
    dots.Dot2->set_active(false);
}

void build_frame_rate_overlay() { engine::create_node("FPS Debug").add_component<FPSDebug>(); }

void build_desktop_tools() {
    if (!engine::Application::option("desktop-tools")) return;
    engine::Node& tools = engine::create_node("Desktop Tools");
    tools.add_component<TakeScreenshot>();
    tools.add_component<FPSDisplay>();
    engine::keep_across_loads(tools);
}

namespace {

// The loader's two dots, on a canvas of their own over the card: a keeper makes them from their
// template (a second keeper in the scene would show the same ones again).
void loading_marker() {
    auto& keeper = engine::create_node("Loading Marker Keeper").add_component<LoadGame>();
    keeper.playSceneObject = engine::Template("Loading Marker", [](engine::Node& root) {
        root.add_component<engine::Canvas>();
        root.add_component<engine::UiRect>().stretch();
        build_loading_dots(root, 520);
    });
}

}  // namespace

void build_loading_scene() {
    build_title_card(kLook);
    loading_marker();
    build_frame_rate_overlay();
    build_desktop_tools();
    engine::create_node(scenes::Loading).add_component<LoadingAssets>();
    // A run starts with the career flags primed for level 1; the level screen picks the level.
    engine::create_node("Career Primer").add_component<StartGameScript>();
}

void build_hand_off_scene() {
    TitleCardLook look = kLook;
    look.canvasName = "Hand-off Canvas";
    engine::Node& canvas = build_title_card(look);
    build_loading_dots(canvas, 520);
    auto& hand_off = engine::create_node(scenes::MyAds).add_component<PlaySplash>();
    hand_off.prefebCars = engine::Assets::current()->get_template(templates::ShowroomCars);
}

// The garage places the seven showroom cars in it; here it is the object that outlives the
// scenes, hidden until the garage shows it.
void register_showroom_template(engine::Assets& assets) {
    assets.add_template(templates::ShowroomCars, [](engine::Node& root) {
        root.set_tag(tags::Cars);
        root.set_active(false);
    });
}

}  // namespace content
