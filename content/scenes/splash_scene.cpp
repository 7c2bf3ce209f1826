/*
 * Puts the splash scene together from a title card, the ad package object and a Splash component
 * that is given the addresses of both switchable nodes. The nodes are built first so that the
 * component can be linked as soon as it exists.
 */
#include "content/scenes/splash_scene.h"

#include "content/scenes/ads_package.h"
#include "content/scenes/title_card.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/ads_services/Splash.h"
#include "game/common/SceneNames.h"
#include "game/common/Tags.h"

namespace content {
namespace {

engine::Node& build_card() {
    engine::Node& canvas = build_title_card({"Splash Canvas", engine::Vec4(0.05f, 0.05f, 0.07f, 1),
                                             true, 56, engine::Vec4(0.85f, 0.88f, 0.95f, 1)});

    // Its contents are the package's configuration; the game ships it empty.
    engine::Node& panel = engine::create_node("User Reporting", &canvas);
    // Stretched over the whole canvas, so it covers the card once it is switched on.
    panel.add_component<engine::UiRect>().stretch();
    panel.set_active(false);
    // Returns the panel rather than the canvas, since that is the node the splash needs.
    return panel;
}

}  // namespace

void build_splash_scene() {
    engine::Node& panel = build_card();
    engine::Node& package = build_ads_package();
    auto& splash = engine::create_node("Splash").add_component<ZelvoPkg::Splash>();
    splash.userReportingPanel = &panel;
    splash.pkgManagerObj = &package;
}

}  // namespace content
