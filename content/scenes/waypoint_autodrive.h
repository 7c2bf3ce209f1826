#pragma once
// The waypoint driver of headless runs (--autodrive on a career course): it follows the active
// course's waypoint container (tagged "PlayerPath") by holding the desktop keys, so the
// on-screen pedals, the steering wheel or the tilt take its presses exactly as a player's.
// It looks a little ahead along the waypoints to steer, slows for the bends it sees coming,
// backs out when stuck, clicks the HUD's respawn button when it has left the road for good,
// counts the waypoints it passes in order and stops past the finish gate.
// On the drift levels it slides through the bends on the handbrake (autodrive_drift.h).

#include <vector>

#include "engine/core/scene.h"

class Olvex_CarControllerV3;

namespace content {

class WaypointAutodrive : public engine::Component {
public:
    /// The level being driven (for the outcome line).
    int level = 0;
    /// Metres within which a waypoint counts as passed.
    float passRadius = 14;
    /// Until the race directors hand the car over, this driver does it after `handOverAfter`
    /// seconds (as a start chain would), so the player's steering reaches the car.
    bool handOver = true;
    float handOverAfter = 1.5f;
    /// m/s^2 of cornering the driver trusts when it slows for a bend.
    float grip = 5;
    /// Half the road's width, metres: how far off the path the fences stand.
    float halfWidth = 7;
    /// Ends a headless run a moment after the finish.
    bool quitWhenDone = false;

    // The outcome so far.
    int passed = 0;
    int total = 0;
    bool finished = false;
    float finishSeconds = -1;
    /// Seconds since the first frame.
    float elapsed = 0;

    void on_first_frame() override;
    void on_frame() override;
    void on_destroy() override;

private:
    void Track(const engine::Vec3& car);
    engine::Vec3 AheadOnPath(const engine::Vec3& car, float metres);
    float BendSpeed(float metres) const;
    float OffPath(const engine::Vec3& car, const engine::Transform& t) const;
    void Drive(Olvex_CarControllerV3& car);
    bool Recover(const engine::Transform& t);

    engine::Ref<engine::Node> car_;
    engine::Ref<engine::Node> gate_;
    std::vector<engine::Vec3> path_;
    int segment_ = 0;           // the path segment the car is on
    float stuck_ = 0;           // seconds slower than a walk
    float reversing_ = 0;       // seconds left backing out
    float braking_ = 0;         // seconds left of the brake press
    bool handbraking_ = false;  // the handbrake held by this driver
    float done_ = 0;            // seconds since the finish
    float gateSide_ = 0;        // the car's last distance along the road from the finish gate
    float offRoad_ = 0;         // seconds off the road
    bool clicking_ = false;     // its finger is down on the respawn button
    engine::Vec2 clickAt_{0, 0};
};

/// Adds the report section "autodrive" (level, waypoints passed in order, finish and time) for
/// the running waypoint driver.
void report_autodrive();

}  // namespace content
