/*
 * Shows a title card and then moves on to the test course by a timer. The card is built first; the
 * hand-over comes from a component on a node of its own, which starts the timer on its first
 * frame.
 */
#include "content/scenes/boot_scene.h"

#include "content/scenes/title_card.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/common/SceneNames.h"
#include "game/common/Tags.h"

namespace content {
namespace {

// The title card: shows the game's name, then hands over to the next scene.
class BootBanner : public engine::Component {
public:
    void on_first_frame() override {
        engine::log::info("Dust Drift: boot scene running");
        // The method is named by a string that must match the one listed in ENGINE_METHODS below,
        // so renaming Next means changing both.
        call_later("Next", 1.0);
    }
    void Next() { engine::load_scene(kNextScene); }
    ENGINE_METHODS(BootBanner, Next)

    static constexpr const char* kNextScene = scenes::TestCourse;
};

}  // namespace

void build_boot_scene() {
    build_title_card({"Title Canvas", engine::Vec4(0.08f, 0.07f, 0.06f, 1), false, 72,
                      engine::Vec4(0.95f, 0.72f, 0.3f, 1)});
    engine::create_node(scenes::Boot).add_component<BootBanner>();
}

}  // namespace content
