/*
 * Copies the state of the player's car into plain fields each frame and turns the needles from
 * them. The car arrives through the spawn event, which is subscribed on switch on and dropped in
 * Release. quorinInstance gives HeldCarNoS a way in without a reference to the dashboard.
 */
#include "game/player_car/Olvex_DashboardInputs.h"

#include "engine/ui/ui_rect.h"
#include "game/common/SceneLinks.h"
#include "game/player_car/Olvex_UIDashboardButton.h"

// Reads the car itself, not the needle's copy, so the value is current even when on_frame skips
// the car.
float Olvex_DashboardInputs::HeldCarNoS() {
    const Olvex_DashboardInputs* d = quorinInstance.get();
    if (!d) return 0;
    const Olvex_CarControllerV3* car = d->carController.get();
    return car ? car->NoS : 0;
}

void Olvex_DashboardInputs::on_switch_on() {
    // The flag keeps one subscription per dashboard, so a spawn is not handled twice.
    if (!subscribed_) {
        spawned_ = Olvex_CarControllerV3::OnOlvexPlayerSpawned.subscribe(
            *this, [this](Olvex_CarControllerV3* car) { PlayerSpawned(car); });
        subscribed_ = true;
    }
    quorinInstance = this;
}

// Runs on both switch off and destroy; the flag makes the second call skip the unsubscribe.
void Olvex_DashboardInputs::Release() {
    if (subscribed_) Olvex_CarControllerV3::OnOlvexPlayerSpawned.unsubscribe(spawned_);
    subscribed_ = false;
    // Another dashboard may have been switched on since and taken the slot, so it is cleared only
    // if it still holds this one.
    if (quorinInstance.get() == this) quorinInstance = nullptr;
}

void Olvex_DashboardInputs::on_switch_off() { Release(); }
void Olvex_DashboardInputs::on_destroy() { Release(); }

void Olvex_DashboardInputs::PlayerSpawned(Olvex_CarControllerV3* car) {
    carController = car;
    for (auto* button : engine::find_all<Olvex_UIDashboardButton>()) button->Check();
}

// A needle turns clockwise by its angle: an interface needle by its rectangle's rotation
// (clockwise on screen), one in the world about its z axis, negated.
void Olvex_DashboardInputs::Turn(engine::Ref<engine::Node>& needle, float angle) {
    engine::Node* n = needle.get();
    if (!n) return;
    if (auto* rect = n->get_component<engine::UiRect>()) {
        rect->rotation = angle;
        return;
    }
    n->transform().set_local_euler_angles({0, 0, -angle});
}

void Olvex_DashboardInputs::on_frame() {
    if (Settings().uiType == Olvex_Settings::UIType::None) {
        node().set_active(false);
        set_enabled(false);
        return;
    }
    Olvex_CarControllerV3* car = carController.get();
    // With no car, or one the player does not drive, the fields and needles keep their last
    // values.
    if (!car || !car->canControl || car->AIController) return;
    links::set_active(NOSGauge, car->useNOS);
    links::set_active(turboGauge, car->useTurbo);

    RPM = car->engineRPM;
    KMH = car->speed;
    direction = car->direction;
    Gear = static_cast<float>(car->currentGear);
    changingGear = car->changingGear;
    NGear = car->NGear;
    ABS = car->ABSAct;
    ESP = car->ESPAct;
    Park = car->handbrakeInput > 0.1f;
    Headlights = car->lowBeamHeadLightsOn || car->highBeamHeadLightsOn;
    indicators = car->indicatorsOn;

    // Degrees of needle turn: 3000 rpm gives 60.
    RPMNeedleRotation = RPM / 50;
    // One degree per unit of speed; 100 km/h turns the needle 100, or 62 when the units are miles.
    KMHNeedleRotation = Settings().units == Olvex_Settings::Units::KMH ? KMH : KMH * 0.62f;
    // Full scale is 270 degrees, reached at a boost of 30; on the next line it is reached at a NoS
    // of 100, so 50 gives 135.
    BoostNeedleRotation = car->turboBoost / 30 * 270;
    NoSNeedleRotation = car->NoS / 100 * 270;
    Turn(RPMNeedle, RPMNeedleRotation);
    Turn(KMHNeedle, KMHNeedleRotation);
    Turn(BoostNeedle, BoostNeedleRotation);
    Turn(NoSNeedle, NoSNeedleRotation);
    if (boostImage) boostImage->set_fill_amount(car->NoS / 100);
}
