// Particle systems simulate on the CPU in scaled time whatever the backend: emission by rate
// and bursts, lifetimes, stopping, gravity and the space particles live in.

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using namespace engine;

// Runs one particle system in a scene of its own on the null backend and checks particle counts,
// states and positions after known stretches of time. Each test passes a setup function that
// adjusts the system before the first frame, then steps the harness in fixed frames, so expected
// counts follow from rate and elapsed time. The system belongs to the engine inside the fixture,
// so `ps` is valid only while its Smoke lives.
struct Smoke {
    test::RenderFixture f{Renderer::Output::Null};
    ParticleSystem* ps = nullptr;

    explicit Smoke(const std::function<void(ParticleSystem&)>& setup) {
        f.h().build([&] {
            Node& n = create_node("Smoke");
            ps = &n.add_component<ParticleSystem>();
            ps->start_lifetime = 100.0f;
            // setup comes after these defaults and can override them. A lifetime of 100 s outlasts
            // the runs here, so particles die only where a test shortens it.
            ps->random_seed = 3;
            setup(*ps);
        });
    }
    // The argument counts tenths: seconds(10) is ten frames of 0.1 s, one second.
    void seconds(int tenths) { f.h().frames(tenths, 0.1); }
};

TEST(ParticleSystem, EmitsByRateAndBurstsAndParticlesDieOfAge) {
    Smoke rate([](ParticleSystem& p) { p.rate_over_time = 10; });
    rate.seconds(10);
    EXPECT_EQ(rate.ps->particle_count(), 10);

    Smoke aging([](ParticleSystem& p) {
        p.rate_over_time = 10;
        p.start_lifetime = 0.5f;
    });
    aging.seconds(30);
    EXPECT_NEAR(aging.ps->particle_count(), 5, 1) << "a steady stream holds rate x lifetime";

    Smoke bursts([](ParticleSystem& p) {
        p.rate_over_time = 0;
        p.duration = 1.0f;
        // At 0.5 s only the first burst has fired: 4. By 1.5 s the burst at 0.55 adds 2 and the
        // second cycle, starting at 1.0, adds 4, making 10; its own second burst waits until 1.55.
        p.bursts = {{0.0f, 4}, {0.55f, 2}};
    });
    bursts.seconds(5);
    EXPECT_EQ(bursts.ps->particle_count(), 4);
    bursts.seconds(10);  // through the second cycle's start
    EXPECT_EQ(bursts.ps->particle_count(), 10) << "each cycle bursts again";
}

TEST(ParticleSystem, StopEndsEmissionAndANonLoopingSystemFinishes) {
    Smoke s([](ParticleSystem& p) {
        p.rate_over_time = 20;
        p.start_lifetime = 0.5f;
    });
    s.seconds(5);
    ASSERT_GT(s.ps->particle_count(), 0);
    s.ps->stop();
    EXPECT_FALSE(s.ps->is_playing());
    EXPECT_TRUE(s.ps->is_alive()) << "the live particles run out their lives";
    s.seconds(6);
    EXPECT_EQ(s.ps->particle_count(), 0);
    EXPECT_FALSE(s.ps->is_alive());

    s.ps->play();
    s.seconds(2);
    ASSERT_GT(s.ps->particle_count(), 0);
    s.ps->stop(ParticleStop::StopEmittingAndClear);
    EXPECT_EQ(s.ps->particle_count(), 0);

    Smoke once([](ParticleSystem& p) {
        p.looping = false;
        p.duration = 1.0f;
        p.rate_over_time = 10;
        p.start_lifetime = 0.5f;
    });
    // Emission ends at 1.0 s and the last particles live until about 1.5, so 1.2 s falls between.
    // Unlike after stop(), is_playing() holds until they are gone.
    once.seconds(12);
    EXPECT_TRUE(once.ps->is_playing()) << "its last particles still live";
    EXPECT_FALSE(once.ps->is_emitting());
    once.seconds(5);
    EXPECT_FALSE(once.ps->is_playing());
}

TEST(ParticleSystem, EmissionSwitchAndTimeScaleZero) {
    Smoke s([](ParticleSystem& p) {
        p.rate_over_time = 10;
        p.start_speed = 1.0f;
        p.emission_enabled = false;
    });
    s.seconds(10);
    EXPECT_EQ(s.ps->particle_count(), 0);
    EXPECT_TRUE(s.ps->is_playing()) << "emission off is not stopped";
    s.ps->emission_enabled = true;
    // 5 and not 15: the second spent with emission off is not made up for.
    s.seconds(5);
    const int count = s.ps->particle_count();
    ASSERT_EQ(count, 5);
    const Vec3 where = s.ps->particles()[0].position;

    Time::set_time_scale(0);
    s.seconds(20);
    EXPECT_EQ(s.ps->particle_count(), count);
    EXPECT_EQ(s.ps->particles()[0].position, where);
}

TEST(ParticleSystem, GravityAndSimulationSpace) {
    Smoke falling([](ParticleSystem& p) {
        p.play_on_wake = false;
        p.start_speed = 0.0f;
        p.shape_radius = 0.0f;
        p.gravity_modifier = 1.0f;
    });
    falling.ps->emit(1);
    // Short steps keep the stepped fall near the exact 4.905. Updating speed before position gives
    // 4.95 this way, but 5.4 with steps of 0.1 s, outside the tolerance.
    falling.f.h().frames(100, 0.01);  // one second
    EXPECT_NEAR(falling.ps->particles()[0].position.y, -0.5f * 9.81f, 0.1f);

    for (bool world : {true, false}) {
        SCOPED_TRACE(world ? "world space" : "local space");
        Smoke s([&](ParticleSystem& p) {
            p.play_on_wake = false;
            p.start_speed = 0.0f;
            p.shape_radius = 0.0f;
            p.world_space = world;
        });
        s.ps->emit(1);
        // Moved after emit(): a world space particle stays at x 0, a local one is carried along to
        // 5.
        s.ps->transform().set_position({5, 0, 0});
        s.seconds(1);
        const Vec3 seen = s.ps->world_position(s.ps->particles()[0]);
        EXPECT_NEAR(seen.x, world ? 0.0f : 5.0f, 1e-5f);
    }
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticles) {
    auto run = [] {
        Smoke s([](ParticleSystem& p) {
            p.rate_over_time = 30;
            p.start_speed = FloatRange(1.0f, 3.0f);
            p.start_size = FloatRange(0.2f, 0.6f);
        });
        s.seconds(10);
        // Returns a copy, as the system is destroyed with `s`.
        return s.ps->particles();
    };
    const auto a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].size, b[i].size);
    }
    EXPECT_NE(a[0].size, a[1].size) << "sizes are picked per particle";
}

}  // namespace
