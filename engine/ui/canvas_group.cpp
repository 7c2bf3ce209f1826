/*
 * Folds the groups on a chain of nodes into one state, each step starting from its parent's
 * result.
 */
#include "engine/ui/canvas_group.h"

#include <vector>

namespace engine::ui {

GroupState apply_groups(const GroupState& parent, const Node& node) {
    GroupState s = parent;
    node.for_each_component<CanvasGroup>([&](const CanvasGroup* g) {
        if (!g->enabled()) return;
        // Must precede the combining below, so that this group's own values survive the reset.
        if (g->ignore_parent_groups) s = {};
        s.alpha *= math::clamp01(g->alpha);
        s.interactable = s.interactable && g->interactable;
        s.blocks_raycasts = s.blocks_raycasts && g->blocks_raycasts;
    });
    return s;
}

GroupState group_state_of(const Node& node) {
    std::vector<const Node*> chain;
    for (const Node* n = &node; n; n = n->parent()) chain.push_back(n);
    GroupState s;
    // The chain was gathered from the node upwards, so it is walked backwards to apply the root
    // first.
    for (std::size_t i = chain.size(); i-- > 0;) s = apply_groups(s, *chain[i]);
    return s;
}

}  // namespace engine::ui
