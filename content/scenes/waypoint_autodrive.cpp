#include "content/scenes/waypoint_autodrive.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "content/hud/desktop_keys.h"
#include "content/levels/course_builder.h"
#include "content/scenes/autodrive_drift.h"
#include "engine/app/report.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/common/ObjectNames.h"
#include "game/common/Tags.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/ButtonsCode.h"

namespace content {
namespace {

using engine::Key;
using engine::Vec3;

constexpr float kWheelbase = 2.9f;
constexpr float kBraking = 5.0f;  // m/s^2 it expects from the brakes
constexpr float kTopSpeed = 400;  // km/h: no bend in sight
// The tyres slip well before the geometric steering turns the car: it steers this many times
// the angle the bend's geometry asks for, aimed this many seconds of speed ahead.
constexpr float kSteerGain = 4;
constexpr float kLookAhead = 0.6f;
constexpr float kSteerBand = 0.01f;   // how near the wanted steering is near enough
constexpr float kSaturated = 0.85f;   // share of the keys' reach past which it slows
constexpr float kFenceMargin = 2.0f;  // metres from the fence at which it slows
constexpr float kNarrow = 6;          // half-width, metres, of a narrow road
constexpr float kBrakeHold = 0.4f;    // seconds a brake press lasts at least
constexpr float kBrakeTap = 0.1f;     // seconds of brake for a bend it cannot hold
constexpr float kSlowest = 50;        // km/h under which it never brakes for a bend
constexpr float kOffRoad = 6;         // metres past the road's edge that count as off it
constexpr float kOffRoadFor = 2;      // seconds off the road before it asks for the respawn
constexpr int kRespawnFinger = 902;   // its finger on the respawn button (901 is the keys')
constexpr const char* kRespawnButton = "Respawn";

// The last driver's outcome, for the report written at exit.
struct Outcome {
    bool set = false;
    int level = 0, passed = 0, total = 0;
    bool finished = false;
    float finishSeconds = -1, seconds = 0;
};
Outcome outcome;

void hold(Key k, bool down) { engine::Input::inject_key(k, down); }

void release_all() {
    for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Space}) hold(k, false);
}

float flat_distance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Where p lies along segment a-b, 0..1.
float along(const Vec3& a, const Vec3& b, const Vec3& p) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float len2 = dx * dx + dz * dz;
    if (len2 <= 0) return 0;
    return std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / len2, 0.0f, 1.0f);
}

}  // namespace

void WaypointAutodrive::on_first_frame() {
    elapsed = 0;
    engine::Node* car = engine::find(names::Varnok);
    car_ = car;
    engine::Node* container = engine::find_by_tag(tags::PlayerPath);
    if (!car || !container) {
        engine::log::warning("autodrive: no player car or no waypoints to follow");
        return;
    }
    path_.clear();
    for (int i = 0; i < container->child_count(); ++i)
        path_.push_back(container->child(i)->transform().position());
    total = static_cast<int>(path_.size());
    if (engine::Node* root = container->parent())
        if (engine::Transform* gate = root->transform().find(kFinishGatePath))
            gate_ = &gate->node();
}

void WaypointAutodrive::on_frame() {
    elapsed += engine::Time::delta();
    // Stands in for the race director's hand-over at the end of its start chain.
    if (handOver && elapsed >= handOverAfter) ButtonsCode::playerCarControl = true;
    engine::Node* node = car_.get();
    auto* car = node ? node->get_component<Olvex_CarControllerV3>() : nullptr;
    if (!car || path_.size() < 2) {
        release_all();
        return;
    }
    Track(node->transform().position());
    outcome = {true, level, passed, total, finished, finishSeconds, elapsed};
    if (finished) {
        done_ += engine::Time::delta();
        release_all();
        hold(Key::Down, car->speed > 5);
        // Long enough for the result panel, which opens 4 s after the line.
        if (quitWhenDone && done_ > 5) engine::Application::quit();
        return;
    }
    Drive(*car);
}

// Counts the waypoints passed in order, then the finish gate.
void WaypointAutodrive::Track(const Vec3& car) {
    while (passed < total &&
           flat_distance(car, path_[static_cast<std::size_t>(passed)]) < passRadius)
        ++passed;
    if (finished || passed < total) return;
    // Through the finish gate: inside its box across and along the road, at any height.
    engine::Node* gate = gate_.get();
    auto* box = gate ? gate->get_component<engine::BoxCollider>() : nullptr;
    if (box) {
        // Inside the box, or across its middle since the last frame (a fast car may skip it).
        const Vec3 local = gate->transform().inverse_transform_point(car) - box->center();
        const bool across = std::abs(local.x) <= box->size().x * 0.5f;
        const bool inside = across && std::abs(local.z) <= box->size().z * 0.5f;
        const bool crossed = across && gateSide_ < 0 && local.z >= 0;
        gateSide_ = local.z;
        if (!inside && !crossed) return;
    }
    finished = true;
    finishSeconds = elapsed;
    char line[160];
    std::snprintf(line, sizeof line,
                  "autodrive: level %d finished in %.1f s, %d of %d waypoints passed in order",
                  level, static_cast<double>(elapsed), passed, total);
    engine::log::info(line);
}

// The point `metres` ahead of the car's place on the path (the path's end at most).
Vec3 WaypointAutodrive::AheadOnPath(const Vec3& car, float metres) {
    // The car's segment only moves on, and only to a nearer one.
    const int last = static_cast<int>(path_.size()) - 2;
    for (int s = segment_ + 1; s <= std::min(last, segment_ + 6); ++s) {
        const auto& a = path_[static_cast<std::size_t>(s)];
        const auto& b = path_[static_cast<std::size_t>(s + 1)];
        const auto& a0 = path_[static_cast<std::size_t>(segment_)];
        const auto& b0 = path_[static_cast<std::size_t>(segment_ + 1)];
        const Vec3 here = a + (b - a) * along(a, b, car);
        const Vec3 there = a0 + (b0 - a0) * along(a0, b0, car);
        if (flat_distance(car, here) <= flat_distance(car, there) + 0.5f) segment_ = s;
    }
    const auto& a = path_[static_cast<std::size_t>(segment_)];
    const auto& b = path_[static_cast<std::size_t>(segment_ + 1)];
    Vec3 at = a + (b - a) * along(a, b, car);
    int s = segment_;
    while (metres > 0 && s <= last) {
        const Vec3& next = path_[static_cast<std::size_t>(s + 1)];
        const float step = flat_distance(at, next);
        if (step >= metres) return at + (next - at) * (metres / std::max(step, 1e-3f));
        metres -= step;
        at = next;
        ++s;
    }
    return at;
}

// The speed (km/h) the tightest bend within `metres` ahead allows, braking for it from here.
float WaypointAutodrive::BendSpeed(float metres) const {
    float best = kTopSpeed;
    float ahead = 0;
    for (int s = segment_ + 1; s + 1 < static_cast<int>(path_.size()) && ahead < metres; ++s) {
        const Vec3 d0 = path_[static_cast<std::size_t>(s)] - path_[static_cast<std::size_t>(s - 1)];
        const Vec3 d1 = path_[static_cast<std::size_t>(s + 1)] - path_[static_cast<std::size_t>(s)];
        const float l0 = std::hypot(d0.x, d0.z), l1 = std::hypot(d1.x, d1.z);
        if (l0 < 1e-3f || l1 < 1e-3f) continue;
        const float turn =
            std::acos(std::clamp((d0.x * d1.x + d0.z * d1.z) / (l0 * l1), -1.0f, 1.0f));
        const float curvature = turn / (0.5f * (l0 + l1));
        if (curvature > 1e-4f) {
            const float bend = std::sqrt(grip / curvature);  // m/s
            const float from_here = std::sqrt(bend * bend + 2 * kBraking * ahead);
            best = std::min(best, from_here * 3.6f);
        }
        ahead += l1;
    }
    return best;
}

// The car's signed distance from the path, metres (positive: left of it).
float WaypointAutodrive::OffPath(const Vec3& car, const engine::Transform& t) const {
    const auto& a = path_[static_cast<std::size_t>(segment_)];
    const auto& b = path_[static_cast<std::size_t>(segment_ + 1)];
    return t.inverse_transform_point(a + (b - a) * along(a, b, car)).x;
}

// Off the road for good (through a gap in the fences, or over them): the HUD's respawn button
// puts the car back on the course, clicked as a finger would.
bool WaypointAutodrive::Recover(const engine::Transform& t) {
    if (clicking_) {
        engine::Input::inject_pointer(kRespawnFinger, engine::PointerPhase::Ended, clickAt_);
        clicking_ = false;
    }
    const float off = std::abs(OffPath(t.position(), t)) - halfWidth;
    offRoad_ = off > kOffRoad ? offRoad_ + engine::Time::delta() : 0.0f;
    if (offRoad_ < kOffRoadFor) return false;
    offRoad_ = 0;
    engine::UiSystem* ui = engine::UiSystem::current();
    for (engine::Button* b : engine::find_all<engine::Button>()) {
        if (b->node().name() != kRespawnButton || !b->is_active_and_enabled() || !ui) continue;
        const std::optional<engine::Vec2> centre = ui->element_center(b->node());
        if (!centre) continue;
        clickAt_ = *centre;
        engine::Input::inject_pointer(kRespawnFinger, engine::PointerPhase::Began, clickAt_);
        clicking_ = true;
        return true;
    }
    return false;
}

void WaypointAutodrive::Drive(Olvex_CarControllerV3& car) {
    const engine::Transform& t = car.node().transform();
    const Vec3 at = t.position();
    if (Recover(t)) return;
    const float v = car.speed / 3.6f;
    // Steering: aim at a point ahead on the path, as far as the speed asks.
    const float look = std::clamp(v * kLookAhead, 9.0f, 32.0f);
    const Vec3 target = AheadOnPath(at, look);
    const Vec3 local = t.inverse_transform_point(target);
    const float alpha = std::atan2(local.x, std::max(local.z, 0.1f));
    const float wheel = std::atan(2 * kWheelbase * std::sin(alpha) / look) / engine::math::kDeg2Rad;
    const float lock = car.steerAngle;  // the car's lock at this speed
    float want = std::clamp(kSteerGain * wheel / std::max(lock, 1.0f), -1.0f, 1.0f);

    // Backing out when stuck against something.
    if (reversing_ > 0) {
        reversing_ -= engine::Time::delta();
        want = -want;
    } else if (ButtonsCode::playerCarControl && car.speed < 4) {
        stuck_ += engine::Time::delta();
        if (stuck_ > 3) {
            reversing_ = 2;
            stuck_ = 0;
        }
    } else {
        stuck_ = 0;
    }

    const float steer = std::clamp(car.steerInput, -1.0f, 1.0f);
    hold(Key::Right, steer < want - kSteerBand);
    hold(Key::Left, steer > want + kSteerBand);
    // The keys reach less of the lock the faster the car goes: a bend that asks for more than
    // they reach is taken too fast, and so is one that has carried the car out to the fence.
    const float reach = DesktopKeys::SteerReach(car.speed);
    const float wide = std::abs(OffPath(at, t)) - (halfWidth - kFenceMargin);
    const bool saturated = std::abs(want) > reach * kSaturated || wide > 0;

    // Brake well over the bend's speed and hold it a moment, as a player would: a press
    // every other frame would only chatter.
    const float limit = BendSpeed(v * v / (2 * kBraking) + 40);
    braking_ = std::max(0.0f, braking_ - engine::Time::delta());
    if (car.speed > limit + 5) braking_ = std::max(braking_, kBrakeHold);
    if (car.speed < limit) braking_ = 0;
    if (saturated && car.speed > kSlowest) braking_ = std::max(braking_, kBrakeTap);
    const bool brake = reversing_ > 0 || braking_ > 0;
    // On a narrow road the brakes under the automatic gas do not slow it in time: the
    // handbrake does. On the drift levels it slides through the bends on it as well.
    // It lets go only of a handbrake it took itself.
    const bool handbrake = (halfWidth <= kNarrow && saturated && car.speed > kSlowest) ||
                           SlideThroughBend(car, limit, saturated, kSlowest);
    if (handbrake || handbraking_) hold(Key::Space, handbrake);
    handbraking_ = handbrake;
    hold(Key::Down, brake);
    hold(Key::Up, !brake);
}

void WaypointAutodrive::on_destroy() { release_all(); }

void report_autodrive() {
    engine::Report::add_section("autodrive", []() -> nlohmann::json {
        if (!outcome.set) return nullptr;
        return {{"level", outcome.level},
                {"waypoints_passed", outcome.passed},
                {"waypoints", outcome.total},
                {"finished", outcome.finished},
                {"finish_seconds", outcome.finishSeconds},
                {"seconds", outcome.seconds}};
    });
}

}  // namespace content
