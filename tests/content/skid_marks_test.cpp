// Skid marks of a car that spins out on the test course: every quad lies on the path of a wheel,
// none is twisted into a bow-tie and none bridges a gap in a trail.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/wheel_collider.h"
#include "game/player_car/Olvex_WheelCollider.h"
#include "tests/content/course_fixture.h"

using engine::Vec3;

namespace {

float to_segment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const float len2 = engine::math::dot(ab, ab);
    const float t = len2 > 0 ? engine::math::clamp01(engine::math::dot(p - a, ab) / len2) : 0.0f;
    return engine::math::magnitude(p - (a + ab * t));
}

}  // namespace

TEST(SkidMarks, SpinsLeaveMarksOnTheWheelsPathsWithoutStrayQuads) {
    struct Spin {
        const char* name;
        float speed, steer, handbrake_seconds;
    };
    for (const Spin spin :
         {Spin{"handbrake turn at 80", 80, 1, 1.5f}, Spin{"keyboard spin at 65", 65, -1, 0},
          Spin{"donut at 30", 30, -1, 4}}) {
        test::CourseRun r(1);
        std::vector<Olvex_WheelCollider*> wheels =
            r.car->get_components_in_children<Olvex_WheelCollider>();
        ASSERT_EQ(wheels.size(), 4u);
        // Each wheel's contact path, frame by frame, broken where it leaves the ground.
        std::vector<std::vector<std::vector<Vec3>>> paths(wheels.size());
        auto record = [&] {
            for (std::size_t w = 0; w < wheels.size(); ++w) {
                engine::WheelHit hit;
                if (!wheels[w]->wheelCollider().get_ground_hit(hit)) {
                    if (paths[w].empty() || !paths[w].back().empty()) paths[w].emplace_back();
                    continue;
                }
                if (paths[w].empty()) paths[w].emplace_back();
                paths[w].back().push_back(hit.point);
            }
        };
        r.drive(12, {1, 0, 0, 0}, [&] {
            record();
            return r.ctl->speed > spin.speed;
        });
        for (int i = 0; i < 4 * 60; ++i) {
            const bool handbrake = i < static_cast<int>(spin.handbrake_seconds * 60);
            r.drive(1.0f / 60, {1, 0, spin.steer, handbrake ? 1.0f : 0.0f});
            record();
        }
        Olvex_Skidmarks* marks = r.skidmarks();
        ASSERT_NE(marks, nullptr);
        ASSERT_GT(marks->numMarks, 100) << spin.name << ": the spin leaves marks";
        const int ring = static_cast<int>(marks->skidmarks.size());
        float worst = 0;
        int twisted = 0, bridging = 0;
        for (int n = std::max(0, marks->numMarks - ring); n < marks->numMarks; ++n) {
            const auto& s = marks->skidmarks[static_cast<std::size_t>(n % ring)];
            float nearest = 1e9f;
            for (const auto& wheel : paths)
                for (const auto& run : wheel)
                    for (std::size_t i = 0; i + 1 < run.size(); ++i)
                        nearest = std::min(nearest, to_segment(s.pos, run[i], run[i + 1]));
            worst = std::max(worst, nearest);
            if (s.lastIndex == -1) continue;
            const auto& l = marks->skidmarks[static_cast<std::size_t>(s.lastIndex % ring)];
            const Vec3 along = s.pos - l.pos;
            // Both edges run the way the trail goes and keep their sides.
            if (std::isnan(s.posl.x) || engine::math::dot(l.posl - l.posr, s.posl - s.posr) <= 0 ||
                engine::math::dot(s.posl - l.posl, along) < 0 ||
                engine::math::dot(s.posr - l.posr, along) < 0)
                ++twisted;
            // A quad spans one physics step of a wheel, not a gap.
            if (engine::math::magnitude(along) > 1.5f) ++bridging;
        }
        EXPECT_LT(worst, 0.3f) << spin.name << ": a mark off every wheel's path";
        EXPECT_EQ(twisted, 0) << spin.name;
        EXPECT_EQ(bridging, 0) << spin.name;
    }
}
