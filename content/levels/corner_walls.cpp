// The drift levels' corner walls: a low concrete wall just inside each fence along every tight
// bend, tagged "Wall". Sliding into one spoils the drift in progress (the player car's
// DriftCollision); it stands off the road layer, so the opponents' navigation mesh and the
// steering-assist rays do not see it.

#include <cmath>
#include <string>
#include <vector>

#include "content/levels/course_builder.h"
#include "content/levels/course_line.h"
#include "content/levels/course_materials.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/Tags.h"

namespace content {

namespace {

// As tight as the bends the opponents brake for.
constexpr float kTightCurvature = 1.0f / 160;
// Inside the fence (which stands 1.5 m past the road's edge), so a car touches it first.
constexpr float kPastEdge = 1.1f;
constexpr float kHeight = 0.9f;
const engine::Vec4 kConcrete{0.72f, 0.71f, 0.68f, 1};

std::vector<engine::Vec3> side_path(const CourseLine& line, int first, int last, float offset) {
    std::vector<engine::Vec3> path;
    for (int i = first; i <= last; ++i)
        path.push_back(line.point(i) + line.side(i) * offset + engine::Vec3(0, -0.2f, 0));
    return path;
}

void wall(engine::Node& set, const std::string& name, std::vector<engine::Vec3> path,
          const std::shared_ptr<engine::Material>& material) {
    auto mesh =
        engine::mesh_builders::ribbon(path, kHeight, {.upright = true, .double_sided = true});
    engine::Node& n = engine::create_node(name, &set);
    n.set_tag(tags::Wall);
    n.add_component<engine::MeshFilter>(mesh);
    n.add_component<engine::MeshRenderer>(material);
    n.add_component<engine::MeshCollider>(mesh);
}

}  // namespace

void lay_corner_walls(const CourseTable& table, const CourseLine& line, engine::Node& root) {
    engine::Node& set = engine::create_node("Corner Walls", &root);
    auto material = surface_material(kConcrete);
    const float offset = table.roadWidth * 0.5f + kPastEdge;
    int first = -1, number = 1;
    for (int i = 0; i <= line.size(); ++i) {
        const bool tight = i < line.size() && std::abs(line.curvature(i)) > kTightCurvature;
        if (tight && first < 0) first = i;
        if (tight || first < 0) continue;
        for (float side : {-offset, offset})
            wall(set, "Corner Wall " + std::to_string(number++),
                 side_path(line, first, i - 1, side), material);
        first = -1;
    }
}

}  // namespace content
