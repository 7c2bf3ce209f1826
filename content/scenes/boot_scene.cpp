#include "content/scenes/boot_scene.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace content {
namespace {

// Logs once that the boot scene came up and, every ten seconds, how far the clock has run.
class BootBanner : public engine::Component {
public:
    void on_first_frame() override { engine::log::info("Dust Drift: boot scene running"); }
    void on_frame() override {
        if (engine::Time::time() >= next_) {
            engine::log::debug(engine::cat("boot scene at ", engine::Time::time(), " s"));
            next_ += 10;
        }
    }

private:
    float next_ = 10;
};

}  // namespace

void build_boot_scene() {
    engine::Node& root = engine::create_node("Boot");
    root.add_component<BootBanner>();
}

}  // namespace content
