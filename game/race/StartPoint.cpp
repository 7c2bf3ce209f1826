#include "game/race/StartPoint.h"

#include "engine/physics/box_collider.h"
#include "game/common/SceneLinks.h"
#include "game/race/EnemyFinish.h"

// A car's colliders sit on untagged child nodes under the tagged car: the nearest tag above
// the collider is the car's.
bool StartPoint::IsRacer(const engine::Node& n) {
    const std::string& car = ArrivalCounter::CarTag(n);
    for (const char* tag : {"Player", "Enemy", "Enemy2", "Enemy3", "Enemy4"})
        if (car == tag) return true;
    return false;
}

void StartPoint::on_trigger_begin(engine::Collider& other) {
    // Two cars may cross in one physics step: the trigger's own switch-off takes effect only
    // after the step's callbacks, so the flag keeps the second contact out.
    if (crossed_ || !IsRacer(other.node())) return;
    crossed_ = true;
    if (auto* box = get_component<engine::BoxCollider>()) box->set_enabled(false);
    call_later("ShowFinish", Time);
}

void StartPoint::ShowFinish() {
    links::set_active(Finish_Point, true);
    links::set_active(Start_Point, false);
}
