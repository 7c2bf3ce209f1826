#pragma once
// A count of the changes to the shape of the node trees: nodes made, destroyed, moved, switched
// on or off, components added or destroyed. A reader that keeps something found by walking a
// tree walks it again only when the count moved. One count serves every world, so a change in
// any of them counts.

#include <cstdint>

namespace engine {

std::uint64_t tree_version();
void bump_tree_version();

}  // namespace engine
