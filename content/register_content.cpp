#include "content/register_content.h"

#include "content/scenes/boot_scene.h"
#include "engine/core/engine.h"

namespace content {

void register_content(engine::Engine& engine) {
    engine.scenes().register_scene("Boot", build_boot_scene);
}

const char* first_scene() { return "Boot"; }

}  // namespace content
