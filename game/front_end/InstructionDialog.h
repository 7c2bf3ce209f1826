#pragma once
// Opens the instruction carousel's dialog, and puts each of its picture lists back to the
// first picture.

#include <vector>

#include "engine/core/scene.h"

class InstructionDialog : public engine::Component {
public:
    engine::Ref<engine::Node> tutorialdialog;
    std::vector<engine::Ref<engine::Node>> tiltControls, steerControls, buttonControls;

    void startTutorial();
    void resetAnimation();

    ENGINE_METHODS(InstructionDialog, startTutorial, resetAnimation)
};
