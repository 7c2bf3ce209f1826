#pragma once
// The on-screen steering wheel: turned with one finger around its centre, it returns to the
// middle when let go. Its `input` is the wheel's angle over its maximum, -1..1.

#include <memory>

#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_rect.h"

class Olvex_Settings;

class Olvex_UISteeringWheelController : public engine::Component {
public:
    engine::Ref<engine::Node> steeringWheelGameObject;
    engine::Ref<engine::Image> steeringWheelTexture;
    engine::Ref<engine::UiRect> steeringWheelRect;
    engine::Ref<engine::CanvasGroup> steeringWheelCanvasGroup;
    float input = 0;
    float steeringWheelAngle = 0;
    float steeringWheelMaximumsteerAngle = 270;
    float steeringWheelResetPosSpeed = 20;
    float steeringWheelCenterDeadZoneRadius = 5;
    float steeringWheelTempAngle = 0;
    float steeringWheelNewAngle = 0;
    bool steeringWheelPressed = false;
    engine::Vec2 steeringWheelCenter{0, 0};
    engine::Vec2 steeringWheelTouchPos{0, 0};
    engine::Ref<engine::PointerEvents> eventTrigger;

    bool isSteeringWheelPressed() const { return steeringWheelPressed; }

    void on_wake() override;
    void on_frame() override;
    void on_switch_off() override;

private:
    void SteeringWheelInit();
    void SteeringWheelControlling();
    /// The angle between the screen's up direction and the touch seen from the centre, 0..180.
    float AngleOfTouch() const;
    std::shared_ptr<Olvex_Settings> settings_;
};
