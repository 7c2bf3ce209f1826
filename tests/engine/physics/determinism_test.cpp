// Determinism: a scripted 30-second drive over a terrain, with a box to hit, hashed from every
// body's and wheel's state each second. Two runs in one process and a run in another process
// must give the same hash.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/physics/terrain.h"
#include "engine/physics/terrain_collider.h"
#include "tests/engine/physics/fixture.h"

using namespace engine;

namespace {

// Returns a 400 x 400 m height field of 129 x 129 samples, stored row by row with x running
// fastest. The formula keeps each sample between 0.2 and 0.4, and being pure arithmetic on the
// indices it gives the same hills on each call.
std::shared_ptr<TerrainData> hills() {
    auto data = std::make_shared<TerrainData>();
    data->set_size({400, 12, 400});
    const int n = 129;
    std::vector<float> h(n * n);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            h[z * n + x] = 0.3f + 0.1f * std::sin(x * 0.21f) * std::cos(z * 0.17f);
    data->set_heights(n, n, h);
    return data;
}

// Builds a new harness, car and step counter on each call, so one run hands nothing to the next
// through these locals. The inputs come from the step count and not from a clock, which lets the
// final hash be compared between runs.
std::uint64_t scripted_drive() {
    test::PhysicsHarness p;
    test::TestCar car;
    RigidBody* crate = nullptr;
    int step = 0;
    p.h.build([&] {
        Node& t = create_node("Terrain");
        t.transform().set_position({-200, -3.6f, -200});
        t.add_component<Terrain>(hills());
        t.add_component<TerrainCollider>();
        const float ground = t.get_component<Terrain>()->sample_height({0, 0, 0});
        car = test::make_car({0, ground + 1.0f, 0});
        crate = &test::make_box("Crate", {3, ground + 3, 60}, {1, 1, 1}, 80);
        car.drive_torque = 700;
        car.top_speed = 25;
        car.node->add_component<test::StepHook>([&] {
            // Script time is the number of steps taken times 0.02 s, starting at 0; step 600
            // therefore gives t_s = 12.
            const float t_s = static_cast<float>(step++) * 0.02f;
            car.throttle = (t_s < 12 || t_s > 18) ? 1.0f : 0.0f;
            car.steer(10 * std::sin(t_s * 0.7f));
            car.brake_all(t_s > 12 && t_s < 15 ? 1500.0f : 0.0f);
            // Locks up the rear left wheel alone for one second. This has to follow brake_all,
            // which has just written 0 to all four wheels at that time; outside the window the
            // value is written back unchanged.
            car.rl().brake_torque = t_s > 22 && t_s < 23 ? 4000.0f : car.rl().brake_torque;
            car.apply_drive();
        });
    });
    test::StateHash hash;
    for (int second = 0; second < 30; ++second) {
        p.steps(50);
        // The hash depends on order, so bodies and wheels are always added in the same sequence.
        for (RigidBody* b : {car.body, crate}) {
            hash.add(b->transform().position());
            hash.add(b->transform().rotation());
            hash.add(b->velocity());
            hash.add(b->angular_velocity());
        }
        for (WheelCollider* w : car.wheels) {
            hash.add(w->rpm());
            WheelHit h;
            w->get_ground_hit(h);
            hash.add(h.force);
            hash.add(h.sideways_slip);
        }
    }
    return hash.value;
}

}  // namespace

TEST(Determinism, SameDriveSameHashInOneProcess) {
    const std::uint64_t first = scripted_drive();
    const std::uint64_t second = scripted_drive();
    EXPECT_EQ(first, second);
    // The test below starts this one in a child process and reads this line back; the prefix and
    // number format must match its sscanf.
    if (std::getenv("DD_PRINT_DRIVE_HASH")) std::printf("drive-hash=%" PRIu64 "\n", first);
}

TEST(Determinism, SameDriveSameHashAcrossProcesses) {
    const std::uint64_t here = scripted_drive();
    // popen runs a shell, whose /proc/self is the shell: name our own executable instead.
    char exe[4096] = {};
    // readlink adds no terminator, so the path is later built from the returned length.
    const ssize_t len = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(len, 0);
    const std::string run = "DD_PRINT_DRIVE_HASH=1 '" +
                            std::string(exe, static_cast<std::size_t>(len)) +
                            "' --gtest_filter=Determinism.SameDriveSameHashInOneProcess "
                            "2>/dev/null";
    FILE* pipe = popen(run.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    // Stays 0 unless a drive-hash line is found, so a child that prints none fails the comparison.
    std::uint64_t there = 0;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) std::sscanf(line, "drive-hash=%" SCNu64, &there);
    // The exit status also covers the child's own comparison of its two runs.
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(here, there);
}
