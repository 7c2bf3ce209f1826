/*
 * Carries a level from its first frame to the moment the player may steer, by switching links and
 * components on in timed steps, with row_ choosing which apply. Set-up fills the texts, shows the
 * cells, holds the player's car and queues T1; after that the order lives in the call_later calls.
 * Two class-wide flags on ButtonsCode carry state between steps: isFirstBoost is up from
 * boostPlayerRace to CloseBooster, and playerCarControl goes up in startControl. RunAgain enters
 * the same chain at T1 without repeating set-up.
 */
#include "game/race/RaceDirector.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/player_car/Olvex_AICarController.h"
#include "game/player_car/Olvex_Camera.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_UIController.h"
#include "game/player_car/Press_Gas_Brake.h"
#include "game/race/ButtonsCode.h"
#include "game/race/PositionManager.h"

namespace {

// Switches the component alone and leaves its node's active state as it was; an unset link does
// nothing.
void enable(const engine::Ref<engine::Component>& c, bool on) {
    if (engine::Component* comp = c.get()) comp->set_enabled(on);
}

void set_text(const engine::Ref<engine::Text>& t, const std::string& text) {
    if (engine::Text* label = t.get()) label->text = text;
}

// Shows the first `count` entries of a list (every entry for -1), as far as the list goes.
void show_first(const std::vector<engine::Ref<engine::Node>>& list, int count) {
    // With 5 entries a count of 3 gives 3, while 8 and -1 both give 5. Entries past n are left as
    // they are, not hidden, so a later call can add to what an earlier one showed but cannot take
    // anything away.
    const std::size_t n = count < 0 ? list.size() : std::min<std::size_t>(count, list.size());
    for (std::size_t i = 0; i < n; ++i) links::set_active(list[i], true);
}

}  // namespace

// ---- the player car ------------------------------------------------------------------------

Olvex_CarControllerV3* RaceDirector::PlayerController() const {
    // Looked up anew on every call, so the result follows the car object's present children. It is
    // null when Car is unset or holds no controller, and callers must check for that.
    engine::Node* car = Car.get();
    return car ? car->get_component_in_children<Olvex_CarControllerV3>() : nullptr;
}

engine::RigidBody* RaceDirector::PlayerBody() const {
    engine::Node* car = Car.get();
    return car ? car->get_component_in_children<engine::RigidBody>() : nullptr;
}

// The player's car object holds one model per car and shows one; the push goes to the shown
// model, as a hidden one would not move the player.
engine::Node* RaceDirector::ShownModel() const {
    engine::Node* varnok = Varnok.get();
    if (!varnok) return nullptr;
    // The first child in order whose own active flag is set wins. With none set the result is null
    // and on_physics_step pushes nothing.
    for (int i = 0; i < varnok->child_count(); ++i)
        if (engine::Node* child = varnok->child(i); child->active_self()) return child;
    return nullptr;
}

// Callers index AICars with the result and make no further bounds check, so it must not exceed the
// list. With 3 cars, -1 and 5 both give 3, and 2 gives 2.
int RaceDirector::Opponents(int count) const {
    const int size = static_cast<int>(AICars.size());
    return count < 0 ? size : std::min(count, size);
}

// ---- set-up --------------------------------------------------------------------------------

int RaceDirector::AdvanceRoster(const char* key, int rows) {
    // The key holds the row shown last, and a missing key reads 0. With 3 rows, successive starts
    // show 1, 2, 3 and then 1 again.
    const int k = engine::Prefs::get_int(key, 0) + 1;
    engine::Prefs::set_int(key, k);
    // RotateRoster takes 0 as a sign to leave the texts alone, which keeps its k - 1 index inside
    // the table. An empty table also ends here, as k = 1 is above 0 rows.
    if (k < 1 || k > rows) return 0;
    // After the last row the key goes, so the next start reads 0 and shows row 1 again.
    if (k == rows) engine::Prefs::delete_key(key);
    return k;
}

void RaceDirector::RotateRoster() {
    if (!row_.rosterKey) return;
    const int k = AdvanceRoster(row_.rosterKey, static_cast<int>(row_.names.size()));
    if (k == 0) return;
    // k counts from 1 and the table from 0, so k = 1 reads names[0]. Labels beyond a short row
    // keep their text, and names beyond the last label are dropped.
    const auto& names = row_.names[static_cast<std::size_t>(k - 1)];
    for (std::size_t i = 0; i < names.size() && i < OpponentNames.size(); ++i)
        set_text(OpponentNames[i], names[i]);
    if (row_.times.empty()) return;
    // k was bounded by the number of name rows only, so a times table that is not empty needs at
    // least as many rows as names.
    const auto& times = row_.times[static_cast<std::size_t>(k - 1)];
    for (std::size_t i = 0; i < times.size() && i < ShowTime.size(); ++i)
        set_text(ShowTime[i], times[i]);
}

void RaceDirector::on_wake() {
    // SetUp clears the same flag for every row; this earlier write covers the time before the
    // first frame.
    if (!row_.wakeCanControlOff) return;
    if (auto* car = PlayerController()) car->canControl = false;
}

void RaceDirector::SetUp() {
    if (row_.markersAtSetup) SetMarkers(-1);
    set_text(Level_Description_Pause, Data);
    set_text(level_description_title, data_title);
    switch (row_.setupExtra) {
        case DirectorRow::Extra::RankingOff: enable(carRanking, false); break;
        case DirectorRow::Extra::Drift: enable(driftManager, true); break;
        case DirectorRow::Extra::Fences:
            enable(carRanking, false);
            links::set_active(Hits_Pannel, true);
            break;
        case DirectorRow::Extra::Checkpoints: set_text(ShowCheckPoints, "0/5"); break;
        case DirectorRow::Extra::HidePositionPanel: links::set_active(positionPanel, false); break;
        case DirectorRow::Extra::None: break;
    }
    RotateRoster();
    show_first(PlayerWith_Opponent, row_.preRaceRows);

    // Arms T3, which changes speed and effects only while this flag is up.
    CarBoostFlag() = true;
    if (row_.cameraRigOnAtSetup) links::set_active(OlvexCamera, true);
    // StartCam ends up off for every row; the flag only decides whether it is switched on first.
    if (row_.startCamToggle) links::set_active(StartCam, true);
    links::set_active(StartCam, false);
    // The chain is timed in scaled time, so a scale of 0 left behind by a pause would keep T1 from
    // ever coming due.
    engine::Time::set_time_scale(1);
    links::set_active(Car, true);
    WakeOpponents(row_.opponentsOnAtSetup);
    // Holds the car until T2 sets canControl again.
    if (auto* car = PlayerController()) car->canControl = false;
    call_later("T1", 0);
}

void RaceDirector::ShowPreRaceCells() {
    int count = 0;
    switch (row_.cells) {
        // One cell per opponent and one more: 3 entries in AICars show 4 cells.
        case DirectorRow::Cells::Opponents: count = static_cast<int>(AICars.size()) + 1; break;
        case DirectorRow::Cells::Every: count = -1; break;
        case DirectorRow::Cells::None: return;
    }
    show_first(playerPos.playerIndex, count);
    show_first(playerPos.playerName, count);
    show_first(playerPos.playertime, count);
}

void RaceDirector::on_first_frame() {
    current = this;
    SetUp();
    if (row_.playLevelKey) engine::Prefs::set_int(keys::Play_Level, 0);
    if (row_.challenge5T2) links::set_active(positionIndicator, false);
    ShowPreRaceCells();
    // The flag is class-wide and may still be true from an earlier race; it has to stay down until
    // startControl raises it.
    ButtonsCode::playerCarControl = false;
}

// ---- the chain -----------------------------------------------------------------------------

void RaceDirector::SetPose() {
    engine::Node* pivot = OlvexCamera_Position.get();
    if (!pivot) return;
    const engine::Vec3 p{Position_X, Position_Y, Position_Z};
    const engine::Vec3 r{Rotation_X, Rotation_Y, Rotation_Z};
    // Every pose but World is applied relative to the pivot's parent. That includes None when T2
    // calls this for challenge5T2, because only T1 filters None out.
    if (row_.pose == DirectorRow::Pose::World) {
        pivot->transform().set_position(p);
        pivot->transform().set_euler_angles(r);
    } else {
        pivot->transform().set_local_position(p);
        pivot->transform().set_local_euler_angles(r);
    }
}

// Enables the camera component only; the node it sits on must be made active elsewhere before it
// can render.
void RaceDirector::EnableCamera() {
    if (engine::Node* n = OlvexCamera_Camera.get())
        if (auto* camera = n->get_component<engine::Camera>()) camera->set_enabled(true);
}

void RaceDirector::T1() {
    if (row_.pose != DirectorRow::Pose::None) SetPose();
    if (row_.cameraAtT1) EnableCamera();
    call_later("T2", row_.toT2);
}

void RaceDirector::SetMarkers(int count) { show_first(Opponent_Poition, count); }

// Writes the button's state directly, as if it were held: T2 may press it for the launch, and T3
// lets it go.
void RaceDirector::PressNos(bool on) {
    if (Olvex_UIController* nos = NOS.get()) nos->pressing = on;
}

void RaceDirector::SetTopSpeeds(int count, float factor) {
    const float speeds[4] = {AICars_Speed1, AICars_Speed2, AICars_Speed3, AICars_Speed4};
    // Capped at 4 because there are four speed fields; a fifth opponent keeps its own maxspeed.
    // With a factor of 4.5, a field of 40 becomes a maxspeed of 180.
    const int n = std::min(Opponents(count), 4);
    for (int i = 0; i < n; ++i) {
        engine::Node* car = AICars[static_cast<std::size_t>(i)].get();
        if (!car) continue;
        if (auto* c = car->get_component<Olvex_CarControllerV3>()) c->maxspeed = speeds[i] * factor;
    }
}

void RaceDirector::T2() {
    if (auto* car = PlayerController()) {
        car->set_enabled(true);
        // This flag belongs to the car and is separate from ButtonsCode::playerCarControl, which
        // stays false until startControl.
        car->canControl = true;
        if (row_.handbrakeZeroAtT2) car->handbrakeInput = 0;
    }
    if (row_.challenge5T2) SetPose();
    if (row_.cameraRigAtT2) links::set_active(OlvexCamera, true);
    if (row_.mapCameraAtT2) links::set_active(MapCamera, true);
    if (row_.driftT2) {
        links::set_active(DriftPoints, true);
        enable(driftCanvas, true);
    }
    // A kinematic body ignores forces and gravity, so the opponents' bodies are released here,
    // before AICar lets them drive.
    if (row_.knockOut) {
        for (int i = 0; i < Opponents(-1); ++i)
            if (engine::Node* car = AICars[static_cast<std::size_t>(i)].get())
                if (auto* body = car->get_component<engine::RigidBody>()) {
                    body->set_kinematic(false);
                    body->set_use_gravity(true);
                }
        links::set_active(Eliminated_Pannel, false);
    }
    if (row_.challenge5T2) {
        links::set_active(CheckPointsPannel, false);
        links::set_active(Smoke, true);
    }
    SetMarkers(row_.markersAtT2);
    if (row_.gTimeAtT2) links::set_active(G_Time, true);
    if (row_.timerAtT2) links::set_active(Timer, true);
    if (row_.nosPressedAtT2) PressNos(true);
    if (row_.topSpeeds > 0) SetTopSpeeds(row_.topSpeeds, row_.speedFactor);
    if (row_.carRankingAtT2) enable(carRanking, true);
    // Runs beside the main chain and does not delay it.
    if (row_.knockOut) call_later("Raise_Check", 0.1);
    // Just one follower may be queued: AICar queues boostPlayerRace itself, so queueing both here
    // would launch twice.
    if (row_.hasAICar)
        call_later("AICar", row_.toAICar);
    else
        call_later("boostPlayerRace", row_.toBoost);
}

void RaceDirector::WakeOpponents(int count) {
    // Activates the car objects only; their controllers and drivers are enabled later, by
    // DriveOpponents.
    const int n = Opponents(count);
    for (int i = 0; i < n; ++i) links::set_active(AICars[static_cast<std::size_t>(i)], true);
}

void RaceDirector::DriveOpponents(int count, bool rankings) {
    const int n = Opponents(count);
    for (int i = 0; i < n; ++i) {
        engine::Node* car = AICars[static_cast<std::size_t>(i)].get();
        if (!car) continue;
        if (auto* c = car->get_component<Olvex_CarControllerV3>()) c->set_enabled(true);
        if (auto* d = car->get_component<Olvex_AICarController>()) d->set_enabled(true);
        // The ranking list runs parallel to AICars but may be shorter, so it needs its own bounds
        // check.
        if (rankings && static_cast<std::size_t>(i) < aiCarsRanking.size())
            enable(aiCarsRanking[static_cast<std::size_t>(i)], true);
    }
}

void RaceDirector::AICar() {
    // Comes after T2, so it replaces whatever SetTopSpeeds gave the first opponent with the
    // player's maxspeed as it stands now.
    if (row_.bossTakesPlayerSpeed && !AICars.empty())
        if (engine::Node* boss = AICars[0].get())
            if (auto* c = boss->get_component<Olvex_CarControllerV3>())
                if (auto* player = PlayerController()) c->maxspeed = player->maxspeed;
    DriveOpponents(row_.opponentsDriven, row_.opponentRankings);
    if (row_.markersAfterAICar) SetMarkers(2);
    call_later("boostPlayerRace", row_.toBoost);
}

void RaceDirector::ReleaseBody() {
    enable(cameraAnimator, true);
    // Forces move the car only once its body is no longer kinematic.
    if (auto* body = PlayerBody()) body->set_kinematic(false);
}

void RaceDirector::boostPlayerRace() {
    ButtonsCode::isFirstBoost = true;
    // Records that this director raised the class-wide flag, so on_destroy lowers it only for a
    // burn of its own.
    launching_ = true;
    // T2_ and CloseBooster are both counted from here, not one after the other. With a boostLength
    // of 4, the body is released after 1 second and the boost ends 3 seconds later.
    if (row_.hasT2_)
        call_later("T2_", 1);
    else
        ReleaseBody();
    call_later("CloseBooster", row_.boostLength);
}

void RaceDirector::T2_() { ReleaseBody(); }

// A race left while its launch boost burns (a restart, the menu) never reaches CloseBooster:
// the class-wide burn would go on into the next scene, where every car reads it.
void RaceDirector::on_destroy() {
    if (launching_) ButtonsCode::isFirstBoost = false;
}

void RaceDirector::CloseBooster() {
    ButtonsCode::isFirstBoost = false;
    launching_ = false;
    Olvex_CarControllerV3* car = PlayerController();
    // Challenge2 leaves the chase camera as it is and gives canControl back; the other rows set up
    // the camera instead. AIController goes false either way.
    if (row_.close == DirectorRow::CloseKind::Challenge2) {
        if (car) {
            car->AIController = false;
            car->canControl = true;
        }
    } else {
        EnableCamera();
        if (engine::Node* pivot = OlvexCamera_Position.get())
            if (auto* chase = pivot->get_component_in_parent<Olvex_Camera>())
                chase->TPSDistance = 6;
        links::set_active(OlvexCamera, true);
        if (car) car->AIController = false;
    }
    links::set_active(MapCamera, true);
    links::set_active(Control, true);
    ButtonsCode::isFirstDist = true;
    // The controls are visible for a second before playerCarControl lets the player steer.
    call_later("startControl", 1);
}

void RaceDirector::startControl() {
    ButtonsCode::playerCarControl = true;
    // Empty until the chain first gets here; a second run through RunAgain overwrites it with the
    // later time.
    handoverTime = engine::Time::time_precise();
}

void RaceDirector::SetCarSpeed(bool on) { enable(row_.useVarnok1 ? carSpeed1 : carSpeed, on); }

void RaceDirector::T3() {
    if (CarBoostFlag()) {
        SetCarSpeed(true);
        for (const auto& fx : NOS_Effect) links::set_active(fx, false);
        links::set_active(CameraSpeedEffect, false);
        if (row_.nosBoostAtT3) enable(nosBoost, true);
    }
    // Outside the test on purpose of release: the button is let go even when the boost flag has
    // already been cleared.
    PressNos(false);
}

void RaceDirector::Boost_ON() {
    SetCarSpeed(true);
    Press_Gas_Brake::BoostEffect = true;
}

void RaceDirector::Raise_Check() {
    Check_ = true;
    // The window runs from about 0.1 to 2.1 seconds after T2, since T2 queues this step with a
    // delay of 0.1.
    call_later("Clear_Check", 2);
}

void RaceDirector::Clear_Check() { Check_ = false; }

void RaceDirector::on_frame() {
    // Raised again on every frame of the window, so a reset made elsewhere meanwhile does not
    // last. Closing the window stops the writes but does not lower the flag.
    if (Check_) PositionManager::Challenge4 = true;
}

void RaceDirector::on_physics_step() {
    if (!row_.pushDuringBoost || !ButtonsCode::isFirstBoost) return;
    // Applied on each physics step while the boost flag is up, so the push builds up with the
    // length of the boost.
    if (engine::Node* model = ShownModel())
        if (auto* body = model->get_component<engine::RigidBody>()) body->add_force({0, 0, -500});
}

// ---- button actions ------------------------------------------------------------------------

void RaceDirector::RunAgain(engine::Ref<engine::Node>& panel) {
    // Must be restored before T1 is queued, because its delay runs in scaled time.
    if (row_.buttonTimeScale) engine::Time::set_time_scale(1);
    if (row_.buttonStart321) links::set_active(Start321, true);
    links::set_active(panel, false);
    Olvex_CarControllerV3* car = PlayerController();
    if (car && row_.buttonCanControlOff) car->canControl = false;
    if (car && row_.buttonHandbrake >= 0) car->handbrakeInput = row_.buttonHandbrake;
    if (row_.buttonStartCamOff) links::set_active(StartCam, false);
    // Joining at T1 skips SetUp, so the roster does not advance and the boost flag is not armed
    // again.
    call_later("T1", row_.buttonDelay);
}
