/*
 * Turns finger movement into a wheel angle and the angle into a steering value. Pointer events
 * only store the touch position and the pressed flag; on_frame does the rest in a fixed order:
 * find the parts, move the angle, then derive `input` from it. The angle builds up from small
 * changes between frames, so the finger can grab the wheel at any point without a jump.
 */
#include "game/player_car/Olvex_UISteeringWheelController.h"

#include "engine/math/mathf.h"
#include "game/player_car/Olvex_Settings.h"

using engine::Vec2;

void Olvex_UISteeringWheelController::on_wake() {
    steeringWheelTexture = get_component<engine::Image>();
}

void Olvex_UISteeringWheelController::on_switch_off() {
    input = 0;
    // Cleared here so the wheel does not count as held after it is switched on again. The angle is
    // kept and unwinds from there.
    steeringWheelPressed = false;
}

float Olvex_UISteeringWheelController::AngleOfTouch() const {
    // Screen pixels grow downwards, so the screen's up is (0, -1).
    const Vec2 d = steeringWheelTouchPos - steeringWheelCenter;
    const float len = glm::length(d);
    // A touch right on the centre has no direction, and dividing by its length would give NaN.
    if (len < 1e-5f) return 0;
    const float c = glm::dot(Vec2(0, -1), d / len);
    // Rounding can push the dot product just past 1, where acos gives NaN, hence the clamp. The
    // result has no side: a touch straight left and one straight right both give 90.
    return std::acos(engine::math::clamp(c, -1.0f, 1.0f)) * engine::math::kRad2Deg;
}

void Olvex_UISteeringWheelController::SteeringWheelInit() {
    // Called every frame; once the rect is found it returns at once, so the listeners are not
    // added again.
    if (steeringWheelRect || !steeringWheelTexture) return;
    steeringWheelGameObject = &steeringWheelTexture->node();
    steeringWheelRect = steeringWheelGameObject->get_component<engine::UiRect>();
    steeringWheelCanvasGroup = steeringWheelGameObject->get_component<engine::CanvasGroup>();
    if (steeringWheelRect) steeringWheelCenter = steeringWheelRect->position();

    eventTrigger = &steeringWheelGameObject->add_component<engine::PointerEvents>();
    engine::Ref<Olvex_UISteeringWheelController> self(this);
    eventTrigger->add(engine::PointerEventKind::Down, [self](const engine::PointerEventData& e) {
        if (!self) return;
        self->steeringWheelPressed = true;
        self->steeringWheelTouchPos = e.position;
        // Takes the angle at the touch as the starting point, so the first frame of a press turns
        // the wheel only by what the finger moves after it.
        self->steeringWheelTempAngle = self->AngleOfTouch();
    });
    eventTrigger->add(engine::PointerEventKind::Drag, [self](const engine::PointerEventData& e) {
        if (self) self->steeringWheelTouchPos = e.position;
    });
    eventTrigger->add(engine::PointerEventKind::Up, [self](const engine::PointerEventData&) {
        if (self) self->steeringWheelPressed = false;
    });
}

void Olvex_UISteeringWheelController::on_frame() {
    if (!Olvex_Settings::Cached(settings_).useSteeringWheelForSteering) return;
    SteeringWheelInit();
    SteeringWheelControlling();
    // Rounded to hundredths: 100 of 270 degrees gives 37.04, then 37, then 0.37.
    input =
        engine::math::round_half_even(steeringWheelAngle / steeringWheelMaximumsteerAngle * 100) /
        100;
}

void Olvex_UISteeringWheelController::SteeringWheelControlling() {
    if (!steeringWheelCanvasGroup || !steeringWheelRect) {
        if (steeringWheelGameObject) steeringWheelGameObject->set_active(false);
        return;
    }
    if (!steeringWheelGameObject->active_self()) {
        steeringWheelGameObject->set_active(true);
        return;
    }
    if (!steeringWheelPressed && !engine::math::approximately(steeringWheelAngle, 0)) {
        // With a step of 20, an angle of 50 goes to 30, 10 and 0. The last step returns before the
        // rotation is written, so the image reaches 0 one frame later.
        if (std::abs(steeringWheelAngle) < steeringWheelResetPosSpeed) {
            steeringWheelAngle = 0;
            return;
        }
        // A fixed step per frame, whatever the frame time.
        steeringWheelAngle =
            engine::math::move_towards(steeringWheelAngle, 0, steeringWheelResetPosSpeed);
    }
    if (steeringWheelPressed) {
        steeringWheelNewAngle = AngleOfTouch();
        if (glm::length(steeringWheelTouchPos - steeringWheelCenter) >
            steeringWheelCenterDeadZoneRadius) {
            const float turn = steeringWheelNewAngle - steeringWheelTempAngle;
            // Clockwise movement raises the angle from the top on the right half and lowers it on
            // the left, so the left is negated. From 80 to 90 on the right and from 90 to 80 on
            // the left both add 10.
            steeringWheelAngle += steeringWheelTouchPos.x > steeringWheelCenter.x ? turn : -turn;
        }
        steeringWheelAngle = engine::math::clamp(
            steeringWheelAngle, -steeringWheelMaximumsteerAngle, steeringWheelMaximumsteerAngle);
        // Updated inside the dead zone too, so a finger leaving it does not add the whole angle it
        // crossed there.
        steeringWheelTempAngle = steeringWheelNewAngle;
    }
    steeringWheelRect->rotation = steeringWheelAngle;
}
