/*
 * Keeps a car's place by counting instead of sorting. InitializeStartingPosition sets the place
 * and one flag per opponent, and Pass then changes both together. In each late frame Navigation
 * first refreshes the waypoint, lap and distance, which PositionCalulator compares with those of
 * the other rankers. The opponent list and the flags share their indexes, so a rebuilt list needs
 * a new initial ranking. Knockout acts on the resulting place from a repeating call.
 */
#include "game/race/PositionManager.h"

#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/ObjectNames.h"
#include "game/common/SavedKeys.h"
#include "game/common/Tags.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/ButtonsCode.h"
#include "game/race/TimeTOEliminate.h"
#include "game/race/VarnokPosition.h"
#include "game/race/currentwaypoint.h"

using engine::Prefs;

namespace {
// Closer than this, two cars touch and their order is left as it is.
constexpr float kContactDistance = 1.0f;
}  // namespace

std::string PositionManager::NamePattern() {
    // With StartRace 7 the pattern is 7_7 while CLevel is 9 or less, and 7@7 from CLevel 10 on.
    const std::string level = std::to_string(Prefs::get_int(keys::StartRace, 0));
    const char* sep = Prefs::get_int(keys::CLevel, 0) > 9 ? "@" : "_";
    // Appended in place: GCC 12 misreads chained string concatenation at -O3.
    std::string pattern = level;
    pattern.append(sep).append(level);
    return pattern;
}

void PositionManager::on_first_frame() {
    Challenge4 = false;
    setArrowPosition();
    if (auto* tracker = get_component<currentwaypoint>())
        nextWaypoint_PassRadius = tracker->nextWaypoint_PassRadius;
    // Until this runs the opponent list is normally empty, so the frame-by-frame ranking has
    // nothing to compare.
    call_later("waitForPosition", 3);
    call_repeating("Check", 21, 20);
}

void PositionManager::setArrowPosition() {
    // Other cars return here, so the hiding at the end applies to the player's badge alone.
    if (!node().compare_tag(tags::Player)) return;
    if (ButtonsCode* controls = ButtonsCode::carInstance.get()) {
        const std::size_t entry = Prefs::get_int(keys::Choose_Cars, 0) == 1 ? 1 : 0;
        if (entry < controls->ArrowList.size())
            if (engine::Node* arrow = controls->ArrowList[entry].get())
                positonDisplay_Object = arrow->get_component<engine::MeshRenderer>();
    }
    if (engine::MeshRenderer* badge = positonDisplay_Object.get()) badge->node().set_active(false);
}

void PositionManager::GetOpponents() {
    const std::string pattern = NamePattern();
    spliter.assign(1, Prefs::get_int(keys::CLevel, 0) > 9 ? '@' : '_');
    opponetVehicles.clear();
    for (PositionManager* other : engine::find_all<PositionManager>(true)) {
        if (other == this || other->is_destroyed() || other->node().is_destroyed()) continue;
        const std::string& n = other->node().name();
        if (n.find(pattern) != std::string::npos || n.find(names::Varnok) != std::string::npos)
            opponetVehicles.emplace_back(other);
    }
    // This car is not in its own list, so three opponents make four contestants.
    total_Contestants = static_cast<int>(opponetVehicles.size()) + 1;
}

void PositionManager::waitForPosition() {
    if (!calculatePosition) return;
    GetOpponents();
    InitializeStartingPosition();
}

void PositionManager::InitializeStartingPosition() {
    // Starts from last place and gains one for each opponent behind. Among four cars with two
    // behind, the place is 4 - 2 = 2 and one flag stays set.
    position = total_Contestants;
    opponentLogicBool.assign(opponetVehicles.size(), false);
    for (std::size_t i = 0; i < opponetVehicles.size(); ++i) {
        const PositionManager* o = opponetVehicles[i].get();
        if (!o) continue;
        // With lap, waypoint and distance all equal, the opponent counts as ahead until Pass sees
        // a difference.
        const bool behind =
            o->current_Waypoint < current_Waypoint || o->lap_No < lap_No ||
            (currentDistance < o->currentDistance && o->current_Waypoint <= current_Waypoint);
        if (behind)
            --position;
        else
            opponentLogicBool[i] = true;
    }
    ShowPlace();
    if (engine::MeshRenderer* badge = positonDisplay_Object.get()) {
        const VarnokPosition* root = VarnokPosition::quorinInstance.get();
        badge->node().set_active(!(root && root->levelName == "Challenge 1"));
    }
}

void PositionManager::ShowPlace() {
    engine::MeshRenderer* badge = positonDisplay_Object.get();
    // Place 1 uses material 0; a place beyond the list leaves the badge as it was.
    const int entry = position - 1;
    if (badge && entry >= 0 && entry < static_cast<int>(positions_Material.size()))
        badge->set_material(0, positions_Material[entry]);
}

void PositionManager::on_late_frame() {
    // The badge is needed for more than display: without it this car's lap and distance are not
    // updated, and other rankers read those too.
    if (!positonDisplay_Object) return;
    Navigation();
    if (calculatePosition) PositionCalulator();
}

void PositionManager::Navigation() {
    if (auto* tracker = get_component<currentwaypoint>())
        current_Waypoint = tracker->current_Waypoint;
    engine::Node* course = waypoints_Container.get();
    if (!course || course->child_count() == 0) return;
    if (current_Waypoint < 0 || current_Waypoint >= course->child_count()) return;
    engine::Vec3 target = course->child(current_Waypoint)->transform().position();
    const engine::Vec3 car = transform().position();
    // Levels out the height, so the distance is measured flat: 3 m along x and 4 m along z give 5
    // m on any slope.
    target.y = car.y;
    currentDistance = glm::length(target - car);
    // After a waypoint is reached the distance can leap, say from 38 to 200. Starting temp afresh
    // keeps the test below from taking that leap for driving backwards.
    if (changingWayPoint) {
        changingWayPoint = false;
        temp = currentDistance;
    }
    if (currentDistance < static_cast<float>(nextWaypoint_PassRadius)) {
        changingWayPoint = true;
        ++totalWaypoint_Passed;
        // With 20 waypoints, reaching index 19 adds a lap and wraps to 0. Where a tracker exists,
        // its index replaces this one in the next frame.
        if (current_Waypoint + 1 >= course->child_count()) {
            current_Waypoint = 0;
            ++lap_No;
        }
    }
    if (checkBackMoving) {
        // An equal distance changes nothing, so a standing car keeps its last direction.
        if (currentDistance > temp)
            BackMoving = true;
        else if (currentDistance < temp)
            BackMoving = false;
        temp = currentDistance;
    }
}

engine::Vec3 PositionManager::Marker() const { return transform().position(); }

// The place moves only when the flag disagrees with the new order, so repeated calls count a pass
// once. From place 3, passing an opponent flagged as ahead gives 2 and clears the flag; dropping
// back gives 3 and sets it again. The place stays within 1 and total_Contestants.
void PositionManager::Pass(std::size_t i, bool ahead) {
    if (i >= opponentLogicBool.size()) return;
    if (ahead && opponentLogicBool[i] && position > 1) {
        --position;
        opponentLogicBool[i] = false;
        ShowPlace();
    } else if (!ahead && !opponentLogicBool[i] && position < total_Contestants) {
        ++position;
        opponentLogicBool[i] = true;
        ShowPlace();
    }
}

void PositionManager::PositionCalulator() {
    for (std::size_t i = 0; i < opponetVehicles.size(); ++i) {
        PositionManager* o = opponetVehicles[i].get();
        // The rebuild changes the list being looped over and shifts its indexes, so the flags are
        // made anew and this pass ends at once.
        if (!o || o->node().is_destroyed()) {
            GetOpponents();
            InitializeStartingPosition();
            return;
        }
        carDistance = glm::length(Marker() - o->Marker());
        if (carDistance < kContactDistance) return;
        // Waypoint indexes compare only within one lap: index 2 of lap 3 is further on than index
        // 15 of lap 2. Such a pair keeps its order.
        if (o->lap_No != lap_No) continue;
        if (o->current_Waypoint == current_Waypoint) {
            if (currentDistance < o->currentDistance)
                Pass(i, true);
            else if (o->currentDistance < currentDistance)
                Pass(i, false);
        } else {
            Pass(i, current_Waypoint > o->current_Waypoint);
        }
    }
}

void PositionManager::Check() {
    if (Challenge4) Knockout();
}

void PositionManager::Knockout() {
    // The first test spares a car left alone, whose place 1 would also equal the total of 1.
    if (position == 1 || position != total_Contestants) return;
    if (node().compare_tag(tags::Player)) {
        TimeTOEliminate::Check_Update = true;
        cancel_call("Check");
        return;
    }
    // Child 0 is switched on below, so a car without children is left in the race.
    if (node().child_count() < 1) return;
    if (auto* body = get_component<engine::RigidBody>()) body->set_drag(1);
    if (auto* car = get_component<Olvex_CarControllerV3>()) car->set_enabled(false);
    node().child(0)->set_active(true);
    // The removal takes 2.5 s; ending the repeated check keeps it from being started again.
    cancel_call("Check");
    call_later("stopCar", 2);
    call_later("destroyCar", 2.5);
}

void PositionManager::stopCar() {
    if (auto* body = get_component<engine::RigidBody>()) body->set_kinematic(true);
}

// The other rankers then find the car gone in PositionCalulator and rank anew: four contestants
// become three.
void PositionManager::destroyCar() { engine::destroy(node()); }
