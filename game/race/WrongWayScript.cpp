/*
 * Compares the car's nose each frame with the direction to its tracker's current waypoint and
 * turns the result into the warning, its timer and the static `AnimateTesture::isMove`. The course
 * and the tracker must both be found before anything is judged.
 */
#include "game/race/WrongWayScript.h"

#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/common/Tags.h"
#include "game/player_car/Olvex_AIWaypointsContainer.h"
#include "game/race/AnimateTesture.h"
#include "game/race/currentwaypoint.h"

void WrongWayScript::on_first_frame() {
    waypointsContainer = node().compare_tag(tags::Player)
                             ? currentwaypoint::PlayerCourse()
                             : engine::find_first<Olvex_AIWaypointsContainer>();
    tracker_ = get_component<currentwaypoint>();
    // Copied once, so a later change to the tracker's radius doesn't reach this component.
    if (tracker_) wayPointRadius = tracker_->nextWaypoint_PassRadius;
    call_later("HideDust", 5);
}

void WrongWayScript::HideDust() { links::set_active(dustPart, false); }

float WrongWayScript::Heading(const engine::Vec3& local) {
    const float length = engine::math::magnitude(local);
    // Standing on the waypoint counts as heading for it.
    if (length < 1e-4f) return 1;
    // The forward share of the direction: a waypoint at (3, 0, 4) gives 4 / 5 = 0.8, one at (3, 0,
    // -4) gives -0.8.
    return local.z / length;
}

void WrongWayScript::on_frame() {
    if (engine::Prefs::get_int(keys::EndTutorial, 0) == 0) return;
    // The course may come with a level switched on after the car's first frame.
    if (!waypointsContainer && node().compare_tag(tags::Player))
        waypointsContainer = currentwaypoint::PlayerCourse();
    const Olvex_AIWaypointsContainer* course = waypointsContainer.get();
    const currentwaypoint* tracker = tracker_.get();
    engine::Node* wp = course && tracker ? course->at(tracker->current_Waypoint) : nullptr;
    if (!wp) return;

    engine::Vec3 target = wp->transform().position();
    // Levelled with the car so a height difference doesn't add to the distance.
    target.y = transform().position().y;
    const engine::Vec3 local = transform().inverse_transform_point(target);
    const auto radius = static_cast<float>(wayPointRadius);
    if (engine::math::magnitude(local) < radius) ++totalWaypointPassed;

    carDirection = Heading(local);
    // Exactly side-on gives 0 and counts as wrong.
    if (carDirection > 0) {
        links::set_active(massage, false);
        counter = 0;
        AnimateTesture::isMove = true;
        backDistance = transform().position();
        return;
    }
    // Within the radius the counter pauses but keeps its value; only heading right again resets
    // it.
    if (engine::math::distance(transform().position(), backDistance) > radius) {
        counter += engine::Time::delta();
        if (counter > 5) links::set_active(massage, true);
    }
    AnimateTesture::isMove = false;
}
