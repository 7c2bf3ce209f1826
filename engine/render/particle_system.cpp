#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

// Crossings of `at` + k * period (k >= 0; only k = 0 when period <= 0) within [from, to).
int crossings(float at, float period, float from, float to) {
    if (to <= from) return 0;
    if (period <= 0.0f) return (at >= from && at < to) ? 1 : 0;
    const float first_k = std::max(0.0f, std::ceil((from - at) / period));
    int n = 0;
    for (float k = first_k; at + k * period < to && n < 100000; k += 1.0f)
        if (at + k * period >= from) ++n;
    return n;
}

}  // namespace

void ParticleSystem::seed() {
    if (rng_ != 0) return;
    std::uint64_t s = random_seed;
    if (s == 0) s = renderer_ ? renderer_->next_particle_seed() : 0x9e3779b9u;
    rng_ = s * 0x9e3779b97f4a7c15ull | 1;
}

void ParticleSystem::play() {
    seed();
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    playing_ = true;
    finished_cycle_ = false;
    time_ = 0.0f;
    emit_carry_ = 0.0f;
    has_last_position_ = false;
}

void ParticleSystem::stop(ParticleStop how) {
    playing_ = false;
    paused_ = false;
    if (how == ParticleStop::StopEmittingAndClear) clear();
}

void ParticleSystem::pause() {
    if (playing_ || !particles_.empty()) paused_ = true;
}

void ParticleSystem::clear() { particles_.clear(); }

bool ParticleSystem::is_emitting() const {
    return playing_ && !paused_ && emission_enabled && !finished_cycle_;
}

float ParticleSystem::random01() {
    // xorshift64*: small, fast, and ours, so particles never draw from the game's sequence.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    const std::uint64_t r = rng_ * 0x2545f4914f6cdd1dull;
    return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::emit(int count) {
    seed();
    const Mat4& pose = transform().local_to_world();
    for (int i = 0; i < count; ++i) emit_one(pose);
}

void ParticleSystem::emit_one(const Mat4& pose) {
    if (static_cast<int>(particles_.size()) >= max_particles) return;
    Vec3 dir;
    Vec3 pos;
    const float spin = random01() * 2.0f * math::kPi;
    if (shape == ParticleShape::Cone) {
        const float cos_max = std::cos(math::clamp(shape_angle, 0.0f, 180.0f) * math::kDeg2Rad);
        const float cos_t = 1.0f - random01() * (1.0f - cos_max);
        const float sin_t = std::sqrt(std::max(0.0f, 1.0f - cos_t * cos_t));
        dir = Vec3(sin_t * std::cos(spin), sin_t * std::sin(spin), cos_t);
        const float r = shape_radius * std::sqrt(random01());
        const float a = random01() * 2.0f * math::kPi;
        pos = Vec3(r * std::cos(a), r * std::sin(a), 0.0f);
    } else {
        const float z = random01() * 2.0f - 1.0f;
        const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
        dir = Vec3(s * std::cos(spin), s * std::sin(spin), z);
        pos = dir * shape_radius * std::cbrt(random01());
    }
    Particle p;
    p.lifetime = std::max(pick(start_lifetime), 1e-4f);
    p.size = pick(start_size);
    p.rotation = pick(start_rotation);
    p.color = math::lerp(start_color.min, start_color.max, random01());
    const float speed = pick(start_speed);
    if (world_space) {
        p.position = Vec3(pose * Vec4(pos, 1.0f));
        p.velocity = math::normalize(Vec3(pose * Vec4(dir, 0.0f))) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

// Emission due while the cycle time ran from `from` to `to` (seconds since play()).
// The node's pose is read only when something is emitted or the distance it moved counts: a
// car's exhaust emits a particle every few frames, and its pose is not worked out for the
// frames in between. The distance counts from the first frame it is asked for.
void ParticleSystem::emit_due(float from, float to) {
    if (!emission_enabled) return;
    const float a = from - start_delay;
    const float b = to - start_delay;
    const float end = looping ? b : std::min(b, duration);
    const float start = std::max(a, 0.0f);
    const bool by_distance = rate_over_distance > 0.0f;
    Vec3 here(0.0f);
    if (by_distance) here = transform().position();
    if (end > start) {
        float due = emit_carry_ + rate_over_time * (end - start);
        if (by_distance && has_last_position_)
            due += rate_over_distance * math::distance(here, last_position_);
        const int n = static_cast<int>(due);
        emit_carry_ = due - static_cast<float>(n);
        const Mat4* pose = nullptr;
        auto emit_n = [&](int count) {
            if (count <= 0) return;
            if (!pose) pose = &transform().local_to_world();
            for (int i = 0; i < count; ++i) emit_one(*pose);
        };
        emit_n(n);
        for (const auto& burst : bursts)
            emit_n(crossings(burst.time, looping ? duration : 0.0f, a, end) * burst.count);
    }
    last_position_ = here;
    has_last_position_ = by_distance;
}

// Moves every particle and drops those whose life is over in the same pass, in order. Most
// systems on a car (the smoke of each wheel and ground) have nothing alive most of the time:
// they cost nothing here, not even a read of their node's pose.
void ParticleSystem::update_particles(float dt) {
    if (particles_.empty()) return;
    Vec3 gravity(0.0f, -kGravity * gravity_modifier, 0.0f);
    if (!world_space) gravity = transform().inverse_transform_direction(gravity);
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    auto out = particles_.begin();
    for (auto it = particles_.begin(); it != particles_.end(); ++it) {
        Particle& p = *it;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        if (out != it) *out = p;
        ++out;
    }
    particles_.erase(out, particles_.end());
}

void ParticleSystem::simulate(float dt) {
    if (paused_ || !(dt > 0.0f)) return;
    update_particles(dt);
    if (!playing_) return;
    const float before = time_;
    time_ += dt;
    emit_due(before, time_);
    const float cycle_end = start_delay + duration;
    if (!looping && time_ >= cycle_end) finished_cycle_ = true;
    if (looping && duration > 0.0f && time_ >= cycle_end) {
        // Keep the time within one cycle; emit_due already counted the wrapped bursts.
        time_ = start_delay + std::fmod(time_ - start_delay, duration);
    }
    if (finished_cycle_ && particles_.empty()) playing_ = false;
}

Vec3 ParticleSystem::world_position(const Particle& p) const {
    if (world_space) return p.position;
    return transform().transform_point(p.position);
}

void ParticleSystem::on_switch_on() {
    renderer_ = Renderer::current();
    if (renderer_) renderer_->particle_systems().add(this);
    if (play_on_wake) play();
}

void ParticleSystem::on_switch_off() {
    if (renderer_) renderer_->particle_systems().remove(this);
    renderer_ = nullptr;
}

}  // namespace engine
