#pragma once
// A start panel: shows the next-step hint, the start panel and the start point at once, and
// after `Time` seconds swaps the start panel for the driving controls and the time panel.

#include "engine/core/scene.h"

class StartPannel : public engine::Component {
public:
    engine::Ref<engine::Node> Time_Pannel;
    engine::Ref<engine::Node> Next;
    engine::Ref<engine::Node> Start_Pannel;
    engine::Ref<engine::Node> Start_Point;
    engine::Ref<engine::Node> ControlButtons;
    /// Seconds before the controls come up.
    float Time = 0;

    void ShowControls();

    void on_first_frame() override;

    ENGINE_METHODS(StartPannel, ShowControls)
};
