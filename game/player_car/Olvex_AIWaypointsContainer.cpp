/*
 * Bounds-checked lookup, so a caller can pass an index without testing it against count().
 */
#include "game/player_car/Olvex_AIWaypointsContainer.h"

engine::Node* Olvex_AIWaypointsContainer::at(int i) const {
    if (i < 0 || i >= count()) return nullptr;
    return waypoints[static_cast<std::size_t>(i)].get();
}
