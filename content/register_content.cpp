#include "content/register_content.h"

#include "content/assets/car_assets.h"
#include "content/scenes/boot_scene.h"
#include "content/scenes/test_course.h"
#include "engine/core/engine.h"

namespace content {

void register_content(engine::Engine& engine) {
    register_car_assets(engine);
    engine.scenes().register_scene("Boot", build_boot_scene);
    engine.scenes().register_scene("TestCourse", build_test_course);
}

const char* first_scene() { return "Boot"; }

}  // namespace content
