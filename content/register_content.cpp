/*
 * Loads the service settings, then registers the car assets and templates, then pairs scene names
 * with the functions that build them. The builders are passed on as function pointers and none is
 * called here, so a scene's content comes into being when its builder is run later.
 */
#include "content/register_content.h"

#include "content/assets/car_assets.h"
#include "content/cars/car_models.h"
#include "content/scenes/course_test.h"
#include "content/scenes/garage_scene.h"
#include "content/scenes/level_selection.h"
#include "content/scenes/loading_scenes.h"
#include "content/scenes/menu_scene.h"
#include "content/scenes/play_scene.h"
#include "content/scenes/splash_scene.h"
#include "content/scenes/test_course.h"
#include "engine/core/engine.h"
#include "engine/services/services_config.h"
#include "game/common/SceneNames.h"

namespace content {

void register_content(engine::Engine& engine) {
    // Ahead of the scenes, because the ad package reads its ids from these settings when it is
    // built.
    engine::load_services_config(DD_ASSETS_DIR "/services_config.json");
    register_car_assets(engine);
    register_car_templates(engine.assets());
    register_showroom_template(engine.assets());
    engine.scenes().register_scene(scenes::Loading, build_loading_scene);
    engine.scenes().register_scene(scenes::Scene1, build_splash_scene);
    engine.scenes().register_scene(scenes::MyAds, build_hand_off_scene);
    engine.scenes().register_scene(scenes::TestCourse, build_test_course);
    engine.scenes().register_scene(scenes::PlayScene, build_play_scene);
    engine.scenes().register_scene(scenes::MenuScene, build_menu_scene);
    engine.scenes().register_scene(scenes::LevelSelection, build_level_selection);
    // Spelled out here instead of taken from the scene name constants, so code that loads this
    // scene must use the same string.
    engine.scenes().register_scene("CourseTest", build_course_test);
    engine.scenes().register_scene(scenes::Garage, build_garage_scene);
}

const char* first_scene() { return scenes::Loading; }

}  // namespace content
