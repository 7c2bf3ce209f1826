#pragma once
// Keeps the chase camera in front of walls: a sweep from the pivot backwards finds the nearest
// solid thing that is not the player's car, and the camera moves in to it (and back out when
// the way is clear).

#include <string>

#include "engine/core/scene.h"
#include "game/common/Tags.h"

class Olvex_Camera;

class Olvex_ProtectCameraFromWallClip : public engine::Component {
public:
    engine::Ref<Olvex_Camera> OlvexCam;
    float clipMoveTime = 0.05f;
    float returnTime = 0.4f;
    float sphereCastRadius = 0.1f;
    float closestDistance = 0.5f;
    std::string dontClipTag = tags::Player;
    bool protecting = false;

    void on_first_frame() override;
    void on_late_frame() override;

private:
    bool Ignored(const engine::Collider& c) const;
    engine::Ref<engine::Node> cam_;
    engine::Ref<engine::Node> pivot_;
    float originalDist_ = 0;
    float currentDist_ = 0;
    float moveVelocity_ = 0;
};
