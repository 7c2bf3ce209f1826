/*
 * Rotates promotion tiles on a timer and opens the store page of the selected one. The two helpers
 * in the promotion namespace hold the random choice and the bounds check, and InHouseVidAds uses
 * them too.
 */
#include "game/ads_services/InHouseAds.h"

#include "engine/core/random.h"
#include "engine/device/device.h"
#include "engine/ui/ui_system.h"
#include "game/ads_services/OutboundLinks.h"

namespace promotion {

void show_one_child(engine::Node& node) {
    const int count = node.child_count();
    if (count == 0) return;
    for (int i = 0; i < count; ++i) node.child(i)->set_active(false);
    // Nothing excludes the tile shown before, so the same one can come up twice running.
    node.child(engine::Random::range(0, count))->set_active(true);
}

// The result points into the list, so it must not outlive or survive a change to it. With three
// entries, index 2 is the last valid one and 3 gives null.
const std::string* package_at(const std::vector<std::string>& list, std::optional<int> index) {
    if (!index || *index < 0 || *index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(*index)];
}

}  // namespace promotion

void InHouseAds::on_first_frame() {
    if (shouldAnimate) start_routine(Rotate());
}

engine::Routine InHouseAds::Rotate() {
    while (true) {
        promotion::show_one_child(node());
        co_await engine::wait_real_seconds(3);
    }
}

// A tile whose name is not an index of the list is a scene fault: the press is ignored.
void InHouseAds::OpenLink() {
    engine::Node* tile = engine::ui::selected();
    if (!tile) return;
    if (const std::string* id = promotion::package_at(linkStr, outbound::tile_number(tile->name())))
        engine::Device::open_url("market://details?id=" + *id);
}
