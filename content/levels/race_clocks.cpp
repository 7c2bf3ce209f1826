#include "content/levels/race_clocks.h"

#include "game/race/CountUpClocks.h"

namespace content {

void add_count_up_clocks(engine::Node& host, std::size_t opponents) {
    host.add_component<PlayerTime>();
    // Opponent k (1-based) races on clock k + 1; the last two keep a count of their own.
    if (opponents >= 1) host.add_component<AITime2>();
    if (opponents >= 2) host.add_component<AITime3>();
    if (opponents >= 3) host.add_component<AITime4>();
    if (opponents >= 4) host.add_component<AITime5>();
    if (opponents >= 5) host.add_component<AITime6>();
}

}  // namespace content
