// Cost of one physics step with five test cars (1200 kg boxes on four wheel colliders each)
// driving circles over a 257 x 257 terrain of 500 m: wheel rays, tyre forces, the Bullet step,
// pose write-back and contact reports.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/terrain.h"
#include "engine/physics/terrain_collider.h"
#include "tests/engine/physics/fixture.h"

namespace {

std::shared_ptr<engine::TerrainData> rolling_hills() {
    auto data = std::make_shared<engine::TerrainData>();
    data->set_size({500, 20, 500});
    const int n = 257;
    std::vector<float> h(static_cast<std::size_t>(n * n));
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            h[static_cast<std::size_t>(z * n + x)] =
                0.5f + 0.05f * std::sin(x * 0.11f) * std::cos(z * 0.07f);
    data->set_heights(n, n, h);
    return data;
}

void BM_PhysicsStepFiveCars(benchmark::State& state) {
    using namespace engine;
    test::PhysicsHarness p;
    std::vector<test::TestCar> cars(5);
    p.h.build([&] {
        Node& t = create_node("Terrain");
        t.transform().set_position({-250, -10, -250});
        const Terrain& terrain = t.add_component<Terrain>(rolling_hills());
        t.add_component<TerrainCollider>();
        for (int i = 0; i < 5; ++i) {
            const Vec3 at(static_cast<float>(i - 2) * 25, 0, 0);
            cars[i] = test::make_car(at + Vec3(0, terrain.sample_height(at) + 0.6f, 0));
            cars[i].drive_torque = 600;
            cars[i].top_speed = 15;
            cars[i].throttle = 1;
            cars[i].steer(8);
            test::TestCar* car = &cars[i];
            car->node->add_component<test::StepHook>([car] { car->apply_drive(); });
        }
    });
    p.steps(250);  // up to speed and turning
    for (auto _ : state) p.steps(1);
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_PhysicsStepFiveCars)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
