/*
 * Puts a RayCastONOFF on every brake zone of the built courses and links it to the same left and
 * right rays of the player's car. Nothing is wired unless both rays exist.
 */
#include "content/levels/steering_zones.h"

#include "content/cars/player_car_parts.h"
#include "game/player_car/RayCastONOFF.h"

namespace content {

void wire_steering_zones(engine::Node& levels, const SteeringRays& rays) {
    if (!rays.left || !rays.right) return;
    for (int i = 0; i < levels.child_count(); ++i) {
        engine::Node* zones = levels.child(i)->find_child("Brake Zones");
        if (!zones) continue;  // no course built under this root
        for (int k = 0; k < zones->child_count(); ++k) {
            auto& onoff = zones->child(k)->add_component<RayCastONOFF>();
            onoff.L = rays.left;
            onoff.R = rays.right;
        }
    }
}

}  // namespace content
