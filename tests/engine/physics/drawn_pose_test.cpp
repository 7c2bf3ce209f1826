// Drawn poses: an interpolated body is drawn between its last two steps, so it moves on every
// frame at 60 fps over 50 Hz steps, while the steps and their callbacks see the simulated pose.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/engine/physics/fixture.h"

using namespace engine;

namespace {

// Notes the node's z as the steps see it and as the frame sees it; teleports on request.
class PoseProbe : public Component {
public:
    void on_physics_step() override { in_steps.push_back(transform().position().z); }
    void on_frame() override {
        in_frames.push_back(transform().position().z);
        if (teleport_to) {
            transform().set_position({0, 0, *teleport_to});
            teleport_to.reset();
        }
    }
    std::vector<float> in_steps, in_frames;
    std::optional<float> teleport_to;
};

struct Glider {
    RigidBody* body = nullptr;
    PoseProbe* probe = nullptr;
};

Glider make_glider(const char* name, RigidBody::Interpolation mode) {
    Glider g;
    g.body = &test::make_box(name, {0, 0, 0});
    g.body->set_use_gravity(false);
    g.body->set_interpolation(mode);
    g.probe = &g.body->node().add_component<PoseProbe>();
    return g;
}

int frames_standing_still(const std::vector<float>& z) {
    int n = 0;
    for (std::size_t i = 1; i < z.size(); ++i) n += z[i] == z[i - 1];
    return n;
}

}  // namespace

TEST(DrawnPoses, InterpolatedBodyMovesEveryFrameAndStepsSeeTheSimulatedPose) {
    test::PhysicsHarness p;
    Glider smooth, plain;
    p.h.build([&] {
        smooth = make_glider("Smooth", RigidBody::Interpolation::Interpolate);
        plain = make_glider("Plain", RigidBody::Interpolation::None);
        plain.body->node().transform().set_position({5, 0, 0});
        smooth.body->set_velocity({0, 0, 10});
        plain.body->set_velocity({0, 0, 10});
    });
    p.h.frames(120);  // two seconds at 60 fps: 100 steps

    EXPECT_EQ(frames_standing_still(smooth.probe->in_frames), 0);
    EXPECT_GE(frames_standing_still(plain.probe->in_frames), 15) << "one frame in six has no step";
    // Drawn at most one step (0.2 m) behind the simulation.
    for (std::size_t i = 0; i < smooth.probe->in_frames.size(); ++i) {
        EXPECT_LE(smooth.probe->in_frames[i], plain.probe->in_frames[i] + 1e-4f);
        EXPECT_GE(smooth.probe->in_frames[i], plain.probe->in_frames[i] - 0.2f - 1e-4f);
    }
    // The steps read exactly what the simulation wrote: the same as the plain body.
    ASSERT_EQ(smooth.probe->in_steps.size(), 100u);
    for (std::size_t i = 0; i < smooth.probe->in_steps.size(); ++i)
        EXPECT_NEAR(smooth.probe->in_steps[i], 10 * 0.02f * static_cast<float>(i), 1e-4f);
}

TEST(DrawnPoses, APoseWrittenInAFrameIsATeleportForBothKinds) {
    for (auto mode : {RigidBody::Interpolation::Interpolate, RigidBody::Interpolation::None}) {
        test::PhysicsHarness p;
        Glider g;
        p.h.build([&] {
            g = make_glider("Glider", mode);
            g.body->set_velocity({0, 0, 10});
        });
        p.h.frames(30);
        g.probe->teleport_to = 100.0f;
        p.h.frames(1);
        g.probe->in_frames.clear();
        p.h.frames(12);
        // Kept, velocity and all, and drawn from there without a sweep back.
        EXPECT_GE(g.probe->in_frames.front(), 100.0f);
        EXPECT_NEAR(g.probe->in_frames.back(), 102.0f, 0.25f);
        EXPECT_NEAR(g.body->velocity().z, 10, 1e-4f);
    }
}
