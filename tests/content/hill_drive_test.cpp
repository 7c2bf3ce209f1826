// The hills of the test course hold a car wherever it drives onto them and across them: the
// underside of its body never goes below the ground under it and it never stops dead.

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/terrain.h"
#include "tests/content/course_fixture.h"

using engine::Vec3;

TEST(HillDrive, ACarCrossesTheHillsFromEverySideWithoutSinking) {
    test::CourseRun r(1);
    auto* body = r.car->get_component<engine::RigidBody>();
    auto* box = r.car->find_child("Colliders/Body Collider")->get_component<engine::BoxCollider>();
    const engine::Terrain* terrain = engine::Terrain::active();
    ASSERT_TRUE(terrain && box);
    const Vec3 underside = box->center() - Vec3(0, box->size().y * 0.5f, 0);
    const Vec3 corner = terrain->position();
    const Vec3 size = terrain->data->size();
    auto over_hills = [&](const Vec3& p) {
        return p.x > corner.x && p.x < corner.x + size.x && p.z > corner.z &&
               p.z < corner.z + size.z;
    };
    // Lines onto the hills from each side and across corners, among them the line that sank
    // (off the straight towards the asphalt track).
    struct Line {
        Vec3 from;
        float yaw;
    };
    const Line lines[] = {
        {{0, 0.1f, 60}, 22},     {{30, 0.1f, 40}, 90},    {{30, 0.1f, 200}, 90},
        {{30, 0.1f, 360}, 90},   {{100, 0.1f, -20}, 0},   {{300, 0.1f, -20}, 0},
        {{560, 0.1f, 380}, 225}, {{570, 0.1f, 150}, 270}, {{450, 0.1f, 420}, 180}};
    for (const Line& l : lines) {
        r.car->transform().set_position_and_rotation(l.from, engine::math::euler({0, l.yaw, 0}));
        body->set_velocity(Vec3(0));
        body->set_angular_velocity(Vec3(0));
        float deepest = 1e9f, slowest = 1e9f;
        int over = 0;
        for (int frame = 0; frame < 25 * 60; ++frame) {
            r.drive(1.0f / 60, {1, 0, 0, 0});
            const Vec3 p = r.car->transform().position();
            if (!over_hills(p)) continue;
            ++over;
            const Vec3 bottom = r.car->transform().transform_point(underside);
            deepest = std::min(deepest, bottom.y - terrain->sample_height(bottom));
            slowest = std::min(slowest, r.ctl->speed);
        }
        const std::string from =
            "from " + std::to_string(l.from.x) + ", " + std::to_string(l.from.z);
        EXPECT_GT(over, 5 * 60) << from << ": the line crosses the hills";
        EXPECT_GT(deepest, -0.05f) << from;
        EXPECT_GT(slowest, 15) << from << ": it never stops dead";
    }
}
