#pragma once
// The garage's smaller pieces: the parts cart crossing the back of the bay and the balancer
// wheel that notes a tap.

namespace content {

/// Builds them into the garage scene; run after the scene's room, cameras and interface.
void build_garage_extras();

}  // namespace content
