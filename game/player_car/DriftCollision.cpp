#include "game/player_car/DriftCollision.h"

#include "engine/physics/contact.h"
#include "game/player_car/DriftManager.h"

void DriftCollision::on_first_frame() { manager = engine::find_first<DriftManager>(); }

// A scene without drift scoring has no manager: the hit means nothing then.
void DriftCollision::on_contact_begin(const engine::Contact& contact) {
    if (manager && contact.node && contact.node->compare_tag(cornerTag)) manager->driftScore = 0;
}
