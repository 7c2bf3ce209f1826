#pragma once
// Billboard particles simulated on the CPU in scaled time (the renderer steps every switched-on
// system at the animation point of the frame; a time scale of 0 holds them).
//
// States: playing (time runs, emission on while `emission_enabled`), stopped (no emission; the
// live particles run out their lives), paused (nothing moves). is_playing() is true from
// play() until stop(), or until a non-looping system has run its duration and its last
// particle has died.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/mathf.h"
#include "engine/render/material.h"

namespace engine {

class Renderer;

/// A value picked uniformly between two bounds for each particle.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

/// A colour picked between two colours for each particle.
struct ColorRange {
    Vec4 min{1, 1, 1, 1};
    Vec4 max{1, 1, 1, 1};
    ColorRange() = default;
    ColorRange(const Vec4& c) : min(c), max(c) {}
    ColorRange(const Vec4& a, const Vec4& b) : min(a), max(b) {}
};

/// `count` particles at `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 1;
};

enum class ParticleShape {
    Cone,    ///< along the node's +Z, spread by `shape_angle`, from a disc of `shape_radius`
    Sphere,  ///< every way, from inside a ball of `shape_radius`
};

/// What stop() does with the live particles.
enum class ParticleStop { StopEmitting, StopEmittingAndClear };

struct Particle {
    /// World space, or the node's space when not simulating in world space.
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    float rotation = 0.0f;
    Vec4 color{1, 1, 1, 1};
};

class ParticleSystem final : public Component {
public:
    // Main module.
    /// Seconds of one cycle.
    float duration = 5.0f;
    bool looping = true;
    /// Plays when switched on.
    bool play_on_wake = true;
    /// Seconds after play() before anything is emitted.
    float start_delay = 0.0f;
    FloatRange start_lifetime{5.0f};
    FloatRange start_speed{5.0f};
    FloatRange start_size{1.0f};
    /// Degrees about the view axis.
    FloatRange start_rotation{0.0f};
    ColorRange start_color;
    /// Times the world's gravity (9.81 m/s^2 down).
    float gravity_modifier = 0.0f;
    /// Particles stay where they were emitted when the node moves (smoke trails); otherwise
    /// they move with the node.
    bool world_space = true;
    int max_particles = 1000;

    // Emission.
    bool emission_enabled = true;
    /// Particles per second while playing.
    float rate_over_time = 10.0f;
    /// Particles per metre the node moves while playing.
    float rate_over_distance = 0.0f;
    std::vector<ParticleBurst> bursts;

    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float shape_angle = 25.0f;
    float shape_radius = 1.0f;

    // Over each particle's life: colour and size go from 1x at birth to these at death.
    Vec4 end_color_multiplier{1, 1, 1, 1};
    float end_size_multiplier = 1.0f;
    /// Fraction of the speed lost per second.
    float drag = 0.0f;

    /// How the particles are drawn (null: soft white discs, alpha-blended).
    std::shared_ptr<Material> material;
    /// Seeds this system's own random numbers; 0 takes one from the renderer.
    std::uint32_t random_seed = 0;

    void play();
    void stop(ParticleStop how = ParticleStop::StopEmitting);
    void pause();
    /// Removes every live particle.
    void clear();
    /// Emits `count` particles now (also when stopped).
    void emit(int count);
    /// Advances the system by `dt` seconds (the renderer calls it every frame).
    void simulate(float dt);

    bool is_playing() const { return playing_; }
    bool is_paused() const { return paused_; }
    /// Playing with emission on and within its duration.
    bool is_emitting() const;
    /// Playing, or with particles still alive.
    bool is_alive() const { return playing_ || !particles_.empty(); }
    int particle_count() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Seconds since play() (within the cycle when looping).
    float time() const { return time_; }
    /// A particle's position in the world.
    Vec3 world_position(const Particle& p) const;

    void on_switch_on() override;
    void on_switch_off() override;

private:
    void emit_one(const Mat4& pose);
    void emit_due(float from, float to);
    void seed();
    void update_particles(float dt);
    float random01();
    float pick(const FloatRange& r) { return r.min + (r.max - r.min) * random01(); }

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    bool finished_cycle_ = false;
    float time_ = 0.0f;
    float emit_carry_ = 0.0f;
    Vec3 last_position_{0, 0, 0};
    bool has_last_position_ = false;
    std::uint64_t rng_ = 0;
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
