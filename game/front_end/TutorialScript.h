#pragma once
// The control tutorial's director: a message, a scheme choice, then the scheme's on-screen
// controls one at a time (each with its glow), advanced by pedal releases; at the end it marks
// the tutorial done and reloads the race scene. Once done, it only shows the chosen scheme's
// full control set.

#include <vector>

#include "engine/core/scene.h"

class TutorialScript : public engine::Component {
public:
    engine::Ref<engine::Node> controlDialog, controlBtn, disableGUI, backStage, steerWheel,
        switchControl;
    std::vector<engine::Ref<engine::Node>> btnGUIControl, steeringControl, tiltControl, otherGUI;
    /// 1 buttons, 2 steering wheel, 3 tilt: the scheme being taught.
    int controlType = 0;
    engine::Ref<engine::Node> massage;
    /// The next control to show.
    static inline int currentControl = 0;

    void buttonControlTutroial();
    void steeringControlTutorial();
    void tiltControlTutorial();
    void changeButtonControl();
    void changeSteerControl();
    void changeTiltControl();
    void StopGame();
    void removeMassage();
    void loadLevel();
    void loadFullGUI();
    void disableAll();

    void on_first_frame() override;

    ENGINE_METHODS(TutorialScript, buttonControlTutroial, steeringControlTutorial,
                   tiltControlTutorial, changeButtonControl, changeSteerControl, changeTiltControl,
                   StopGame, removeMassage, loadLevel, loadFullGUI, disableAll)

private:
    /// Shows the next control of `list` or, past its end, finishes the tutorial.
    void ShowNext(std::vector<engine::Ref<engine::Node>>& list, float time_scale,
                  const char* closing, bool reload_later);
};
