#pragma once
// The marks of a NOS pickup: a beacon of light over it, seen from afar while no car has come
// past it, and a pad on the road under it, lit once the player has been through. A strip
// across the road at the pickup's place tells who passes: the player puts the beacon out and
// lights the pad, an opponent only puts the beacon out; the pickup does the same as it re-arms.

#include <string>

#include "engine/core/scene.h"

namespace content {

/// The strip under the pickups' set that carries pickup `number`'s marks.
std::string nos_marks_name(int number);

/// Lays the marks of `pickup` (its position on the road) under `set`, the strip across the
/// road at `centre`, facing along it, `roadWidth` wide.
engine::Node& lay_nos_marks(engine::Node& set, int number, const engine::Node& pickup,
                            const engine::Vec3& centre, const engine::Quat& facing,
                            float roadWidth);

/// Links the pickup `pickup` (a "NOS Pickup <n>" with its Get_NOS) to its beacon and pad.
void link_nos_marks(engine::Node& pickup);

}  // namespace content
