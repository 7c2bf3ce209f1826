/*
 * Handles cars touching and leaving a gate, with one shared ArrivalCounter steered by a constant
 * row per subclass. A contact goes through on_trigger_begin to Count and, if its tag matches the
 * row, to Arrive, which raises a pulse, schedules T1 to stop the car and may pass the line on; T1
 * in turn schedules T4. The onceCollide flag is shared by the contact and leave paths.
 */
#include "game/race/EnemyFinish.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/common/SceneLinks.h"
#include "game/common/Tags.h"
#include "game/player_car/Olvex_AICarController.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/DestroyEnemy.h"
#include "game/race/GameTime.h"
#include "game/race/NextCode.h"
#include "game/race/SelectLevel.h"

namespace arrival_rows {
using L = ArrivalRow::Leave;
const ArrivalRow& EnemyFinish() {
    // A static local is built on the first call and lives to the end of the program, so the
    // reference a counter keeps in row_ stays valid.
    static const ArrivalRow r{tags::Enemy, true, true, L::Always, true, 0.5};
    return r;
}
const ArrivalRow& EnemyFinish2() {
    static const ArrivalRow r{tags::Enemy2, true, true, L::Always, false, 0.5};
    return r;
}
const ArrivalRow& EnemyFinish3() {
    static const ArrivalRow r{tags::Enemy3, false, true, L::Once, false, 2};
    return r;
}
const ArrivalRow& EnemyFinish4() {
    static const ArrivalRow r{tags::Enemy4, false, false, L::Always, false, 2};
    return r;
}
}  // namespace arrival_rows

namespace {

// The race time of an arrival goes into the result rows' list, when there is a race clock to
// read it from: levels without one leave the list to the gates.
void record_arrival() {
    GameTime* clock = GameTime::timeInstance.get();
    SelectLevel* level = SelectLevel::scoreInstance.get();
    // The list stores 150 minus the clock's reading: at 40 the entry is 110.
    if (clock && level) level->playerCar.push_back(150 - clock->Seconds);
}

}  // namespace

const std::string& ArrivalCounter::CarTag(const engine::Node& n) {
    static const std::string untagged = "Untagged";
    for (const engine::Node* p = &n; p; p = p->parent())
        if (p->tag() != untagged) return p->tag();
    return n.tag();
}

void ArrivalCounter::on_trigger_begin(engine::Collider& other) {
    if (row_.guarded && onceCollide) return;
    const std::string& tag = CarTag(other.node());
    // Tested before Count, so a spark neither raises the position nor uses up the guard.
    if (tag == tags::Spark) return;
    const bool counted = Count(tag);
    if (tag == row_.tag) Arrive(other);
    // EnemyFinish counts whatever car comes, so its first contact closes it; EnemyFinish2 closes
    // only on its own tag.
    if (row_.guarded && (counted || tag == row_.tag)) onceCollide = true;
}

void ArrivalCounter::Arrive(engine::Collider& other) {
    if (row_.firstPulse)
        DestroyEnemy::Enemy = true;
    else
        DestroyEnemy2::Enemy = true;
    call_later("T1", 0);
    if (row_.passOnContact) {
        other.set_enabled(false);
        PassOn();
    }
    record_arrival();
}

void ArrivalCounter::on_trigger_end(engine::Collider& other) {
    if (CarTag(other.node()) != row_.tag) return;
    if (row_.leave == ArrivalRow::Leave::Once) {
        // Only EnemyFinish3 leaves by Once, and its row is unguarded, so a contact does not set
        // the flag and the first leave still gets through.
        if (onceCollide) return;
        onceCollide = true;
    }
    PassOn();
}

void ArrivalCounter::PassOn() {
    links::set_active(Next_Point, true);
    links::set_active(Finsih_Point, false);
}

void ArrivalCounter::T1() {
    call_later("T4", row_.t4Delay);
    engine::Node* car = EnemyCar.get();
    if (!car) return;  // a knocked-out car is gone
    if (auto* driver = car->get_component<Olvex_AICarController>()) driver->set_enabled(false);
    if (auto* controller = car->get_component<Olvex_CarControllerV3>())
        controller->set_enabled(false);
}

void ArrivalCounter::T4() {
    if (engine::Node* car = EnemyCar.get())
        if (auto* body = car->get_component<engine::RigidBody>()) body->set_kinematic(true);
}

bool EnemyFinish::Count(const std::string& tag) {
    // Raised before it is read: from 2, an arriving player is given place 3.
    ++position;
    if (tag == tags::Player) NextCode::playerPosition = position;
    return true;
}
