#include "content/register_content.h"

#include "content/assets/car_assets.h"
#include "content/cars/car_models.h"
#include "content/scenes/boot_scene.h"
#include "content/scenes/course_test.h"
#include "content/scenes/garage_scene.h"
#include "content/scenes/menu_placeholder.h"
#include "content/scenes/play_scene.h"
#include "content/scenes/splash_scene.h"
#include "content/scenes/test_course.h"
#include "engine/core/engine.h"
#include "engine/services/services_config.h"
#include "game/common/SceneNames.h"

namespace content {

void register_content(engine::Engine& engine) {
    engine::load_services_config(DD_ASSETS_DIR "/services_config.json");
    register_car_assets(engine);
    register_car_templates(engine.assets());
    engine.scenes().register_scene(scenes::Splash, build_splash_scene);
    engine.scenes().register_scene(scenes::MyAds, build_my_ads_scene);
    engine.scenes().register_scene(scenes::Boot, build_boot_scene);
    engine.scenes().register_scene(scenes::TestCourse, build_test_course);
    engine.scenes().register_scene(scenes::PlayScene, build_play_scene);
    engine.scenes().register_scene(scenes::MenuScene, build_menu_placeholder);
    engine.scenes().register_scene("CourseTest", build_course_test);
    engine.scenes().register_scene(scenes::Garage, build_garage_scene);
}

const char* first_scene() { return scenes::Splash; }

}  // namespace content
