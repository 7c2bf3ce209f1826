#pragma once
// The camera button: toggles between the chase camera and the alternative cameras. The boost
// button forces the chase camera while a boost runs and gives back the chosen view afterwards.

#include <vector>

#include "engine/core/scene.h"

class ChangeCamera : public engine::Component {
public:
    /// The object holding the chase camera's camera component.
    engine::Ref<engine::Node> OlvexCamera;
    /// The alternative cameras.
    std::vector<engine::Ref<engine::Node>> Camera;
    /// The view `C_Camera2` applies: 1 chase camera, 0 alternatives.
    int camType = 1;
    /// The `count` before the last press.
    int lastCamState = 1;
    /// The view the next press selects: 1 chase camera, 0 alternatives.
    int count = 1;

    /// The camera button.
    void C_Camera();
    /// Applies `camType`.
    void C_Camera2();
    /// The chase camera (a boost started).
    void resetCamera();
    /// The view of the last press (the boost ended).
    void resetCameraUp();

    ENGINE_METHODS(ChangeCamera, C_Camera, C_Camera2, resetCamera, resetCameraUp)

private:
    void ShowView(int view);
};
