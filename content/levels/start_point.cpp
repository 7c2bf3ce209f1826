// The start line's trigger: the first racing car across the painted start line clears the
// line's marking two seconds later and makes sure the finish line stands (on a lap it is the
// line the cars come back to).

#include "content/levels/course_builder.h"
#include "engine/physics/box_collider.h"
#include "game/race/StartPoint.h"

namespace content {

namespace {

constexpr float kClearAfter = 2;  // seconds after the first car crosses

}  // namespace

void wire_start_point(const CourseLayout& layout, float road_width) {
    engine::Node* grid = layout.startGrid;
    engine::Node* marking = grid ? grid->find_child("Start Line") : nullptr;
    if (!marking) return;
    engine::Node& n = engine::create_node("Start Point", grid);
    // Across the road at the painted line, 4 m ahead of the front row.
    n.transform().set_local_position({0, 0, 4});
    auto& box = n.add_component<engine::BoxCollider>(engine::Vec3(road_width + 3, 4, 1));
    box.set_center({0, 2, 0});
    box.set_trigger(true);
    auto& line = n.add_component<StartPoint>();
    line.Start_Point = marking;
    line.Finish_Point = layout.finishLine;
    line.Time = kClearAfter;
}

}  // namespace content
