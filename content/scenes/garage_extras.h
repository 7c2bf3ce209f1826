#pragma once
// The garage's smaller pieces: the parts cart crossing the back of the bay, the balancer wheel
// that notes a tap and the free-look camera that keeps the showroom cars shown while the garage
// is open.

namespace content {

/// Builds them into the garage scene; run after the scene's room, cameras and interface.
void build_garage_extras();

}  // namespace content
