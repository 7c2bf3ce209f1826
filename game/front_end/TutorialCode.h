#pragma once
// The instruction carousel: the pictures of one scheme shown one after another, the first for
// 8 s, then each for 5 s, and then the end dialog, which shows again every 5 s until the
// carousel is closed.

#include <vector>

#include "engine/core/scene.h"

class TutorialCode : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> steerControls, buttonControls, tiltControls;
    /// The list being shown (one of the three).
    std::vector<engine::Ref<engine::Node>> currentControl;
    engine::Ref<engine::Node> endDialog, currentAnimationObj, nextAnimaionObj;
    int currentAnimation = 0;
    bool isLast = false;
    int totAnimation = 0;

    void steerContro();
    void tiltContro();
    void buttonContro();
    void switchAnimation();
    void crossBtn();

    ENGINE_METHODS(TutorialCode, steerContro, tiltContro, buttonContro, switchAnimation, crossBtn)

private:
    void Start(const std::vector<engine::Ref<engine::Node>>& list);
};
