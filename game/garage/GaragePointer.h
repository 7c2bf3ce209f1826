#pragma once
// How the garage reads the screen: a hold or a drag counts only when the finger went down on
// the 3D view, not on a button or a panel, so pressing a button neither slides the interface
// away nor swings the camera. The scroll wheel zooms wherever the mouse is.

#include <string_view>

namespace GaragePointer {

/// The primary pointer is down and went down off every interface element.
bool held();
/// The drag axes ("Mouse X", "Mouse Y") while held, 0 otherwise; "Mouse ScrollWheel" as the
/// input reports it.
float axis(std::string_view name);

}  // namespace GaragePointer
