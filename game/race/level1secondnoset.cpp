/*
 * Switches off the gate's scoring components and box collider when the player enters, leaving its
 * node active.
 */
#include "game/race/level1secondnoset.h"

#include "engine/physics/box_collider.h"
#include "game/race/ChallengeLoosePoints.h"
#include "game/race/EnemyFinish.h"
#include "game/race/ScoreCheck.h"

namespace {
// A component the gate lacks is skipped, so one list of types serves differently built gates.
template <class T>
void off(engine::Node& n) {
    if (auto* c = n.get_component<T>()) c->set_enabled(false);
}
}  // namespace

void level1secondnoset::on_trigger_begin(engine::Collider& other) {
    if (!RaceGate::IsPlayer(other)) return;
    engine::Node* gate = thirdpositionobejct.get();
    if (!gate) return;
    off<ScoreCheck>(*gate);
    off<Challenge1LoosePoint>(*gate);
    off<EnemyFinish>(*gate);
    off<EnemyFinish2>(*gate);
    off<engine::BoxCollider>(*gate);
}
