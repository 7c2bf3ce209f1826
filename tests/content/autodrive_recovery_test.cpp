// The waypoint driver off the road for good: a car carried well past the fences, still rolling,
// is put back on the course by the driver's click on the HUD's respawn button, before the
// car's own standstill rule would have had cause to.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/scenes/waypoint_autodrive.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs.h"
#include "game/common/ObjectNames.h"
#include "game/common/SavedKeys.h"
#include "game/common/Tags.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "tests/support/course_race.h"
#include "tests/support/harness.h"

namespace {

using engine::Vec3;

// Metres from `p` to the nearest point of the waypoint line.
float off_course(const Vec3& p, const engine::Node& path) {
    float best = 1e9f;
    for (int i = 0; i + 1 < path.child_count(); ++i) {
        const Vec3 a = path.child(i)->transform().position();
        const Vec3 b = path.child(i + 1)->transform().position();
        const float dx = b.x - a.x, dz = b.z - a.z, len2 = dx * dx + dz * dz;
        const float u =
            len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / len2, 0.0f, 1.0f) : 0;
        best = std::min(best, std::hypot(p.x - (a.x + u * dx), p.z - (a.z + u * dz)));
    }
    return best;
}

TEST(AutodriveRecovery, ACarFarOffTheRoadIsPutBackOnTheCourseByTheRespawnButton) {
    test::Harness h;
    test::autodrive_race(h, 13, 6);
    h.seconds(12);  // the intro, the hand-over and the first straight
    engine::Node* car = engine::find(names::Varnok);
    const engine::Node* path = engine::find_by_tag(tags::PlayerPath);
    ASSERT_TRUE(car && path);
    ASSERT_LT(off_course(car->transform().position(), *path), 10) << "racing on the road";

    // Sixty metres to the side, rolling on along the road at 60 km/h.
    const engine::Transform& t = car->transform();
    const Vec3 side = t.right();
    car->transform().set_position(t.position() + side * 60.0f + Vec3(0, 1, 0));
    auto* body = car->get_component<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    body->set_velocity(t.forward() * (60 / 3.6f));
    h.frames(1);
    ASSERT_GT(off_course(car->transform().position(), *path), 40);

    float slowest = 1e9f;
    bool back = false;
    for (int frame = 0; frame < 4 * 60 && !back; ++frame) {
        h.frames(1);
        back = off_course(car->transform().position(), *path) < 10;
        if (!back) slowest = std::min(slowest, car->get_component<Olvex_CarControllerV3>()->speed);
    }
    EXPECT_TRUE(back) << "still " << off_course(car->transform().position(), *path) << " m off";
    EXPECT_GT(slowest, 10) << "put back while rolling, not by the standstill rule";
}

}  // namespace
