#pragma once
// The race intro's switchboard. On its first frame it picks the level's environment (desert,
// night or city) by "StartRace", pauses the music and, at once, ends the intro: the play
// objects come on, the intro scene and its skip button go, and the control scheme is put back
// to tilt steering, so every race starts on tilt whatever the settings held (the scheme
// buttons of the intro change it for this race and the next ones).

#include <vector>

#include "engine/core/scene.h"

class Control;

class CutShotScript : public engine::Component {
public:
    /// The environment a level is raced in.
    enum class Environment { Desert, Night, City };
    /// The environment of level `startRace` (any value outside 1..15 is the city).
    static Environment EnvironmentOf(int startRace);

    std::vector<engine::Ref<engine::Node>> cutShots;  // not used
    engine::Ref<engine::Node> cutShotScene;
    engine::Ref<engine::Node> playScene;
    engine::Ref<engine::Node> desertObj, nightObj, cityObj;
    engine::Ref<engine::Node> skipBtn;
    static inline int currentShot = 0;
    static inline int totalShots = 0;  // not used
    engine::Ref<engine::Node> controlSelection;
    bool showTutoiral = false;  // not used
    engine::Ref<Control> controller;
    float duration = 4;  // not used

    /// Ends the intro and puts the scheme back to tilt.
    void changeShot();

    // Intro buttons.
    void skipStart();
    void playNextAnimation();
    void startGame();
    void setTouchBtn();
    void setButtonBtn();
    void setSteeringBtn();

    void on_first_frame() override;

    ENGINE_METHODS(CutShotScript, changeShot, skipStart, playNextAnimation, startGame, setTouchBtn,
                   setButtonBtn, setSteeringBtn)

private:
    /// The play objects on and the intro's listener off.
    void ShowPlay();
    /// Saves the one-hot scheme and has the control switcher apply it.
    void SetScheme(int control1, int control2, int control3);
};
