// Collisions, damage, the automatic reset and the respawn of a car. The hooks below are called
// from the car's set-up, frame and contacts.

#include "game/player_car/Olvex_CarControllerV3.h"

void Olvex_CarControllerV3::DamageInit() {}
void Olvex_CarControllerV3::Repair() {}
void Olvex_CarControllerV3::ResetCar() {}
void Olvex_CarControllerV3::WrongWayOfCar() {}
void Olvex_CarControllerV3::on_contact_begin(const engine::Contact&) {}
void Olvex_CarControllerV3::on_contact_end(const engine::Contact&) {}
void Olvex_CarControllerV3::CollisionSparks(const engine::Vec3&) {}
void Olvex_CarControllerV3::DeformMesh(engine::Mesh&, const std::vector<engine::Vec3>&,
                                       const engine::Contact&, engine::Transform&, float) {}
