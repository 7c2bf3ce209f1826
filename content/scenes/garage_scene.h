#pragma once
// The "Garage" scene: a workshop bay with a turntable, the seven showroom cars, the orbit and
// close-up cameras, and the garage's interface.

namespace content {

void build_garage_scene();

}  // namespace content
