#pragma once
// A group over a UI subtree: its alpha multiplies every graphic below it, and it can stop the
// subtree's graphics from taking touches and its controls from being used. Groups nest (their
// values multiply and combine) unless a group ignores the ones above it.

#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    /// Controls below react to pointers.
    bool interactable = true;
    /// Graphics below take touches.
    bool blocks_raycasts = true;
    /// This group's values replace those of the groups above instead of combining with them.
    bool ignore_parent_groups = false;
};

namespace ui {

/// The combined alpha, touch and interactable state of the groups above and on `node`.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocks_raycasts = true;
};

/// `parent` combined with the switched-on groups on `node`.
GroupState apply_groups(const GroupState& parent, const Node& node);
/// The state of every group from the root down to `node`.
GroupState group_state_of(const Node& node);

}  // namespace ui
}  // namespace engine
