#pragma once
// The control scheme switcher: turns the saved scheme (steering wheel, tilt or buttons, each
// with automatic or manual gas) into the visible control panel, the settings' steering flags
// and the aggregator's links to the panel's brake and NOS pedals.

#include <vector>

#include "engine/core/scene.h"

class Olvex_MobileButtons;

class Control : public engine::Component {
public:
    /// Panel index of each scheme.
    enum SchemeIndex { kWheel = 0, kTilt = 1, kButtons = 2 };

    /// The saved scheme as its panel index, -1 when none is set: the one reader of "Control1"
    /// to "Control3". `tilt_default` is what an absent "Control2" reads; the aggregator tests
    /// the buttons before the tilt (`buttons_before_tilt`), every other reader the tilt first.
    static int Scheme(int tilt_default, bool buttons_before_tilt = false);

    std::vector<engine::Ref<engine::Node>> CB;
    std::vector<engine::Ref<engine::Node>> ControlGUI;
    bool Control_Change = false;
    engine::Ref<engine::Node> sNOSbtnAuto, sNOSbtnManual, tNOSbtnAuto, tNOSbtnManual, aNOSbtnAuo,
        aNOSbtnManual, nosrightfull;
    engine::Ref<engine::Node> sAutoBreak, sManualBreak, tAutoBreak, tManualBreak, aAutoBreakLeft,
        aAutoBreakRight, aManualBreak;
    engine::Ref<engine::Node> Manual_SteeringBtn, Manual_TitlBtn, Manual_ButtonsBtn, ManualBreak,
        ManualRightBreak;
    engine::Ref<engine::Node> convertautobtn, convertmanualbtn, controlBtn;
    engine::Ref<Olvex_MobileButtons> setbtn;
    engine::Ref<engine::Node> leftbrakefull, controlDialog, ManualGas, tutorialObj;

    void SetTiltAuto();
    void SetTiltManual();
    void SetSteeringAuto();
    void SetSteeringManual();
    void SetAcceleorometerAuto();
    void SetAcceleorometerManual();
    void setLinks();
    void controllerBtnScript();
    void resetAutoControl();
    void AutoControl();
    void Manual();
    void disableTutorialControl();

    void on_first_frame() override;
    void on_frame() override;

    ENGINE_METHODS(Control, SetTiltAuto, SetTiltManual, SetSteeringAuto, SetSteeringManual,
                   SetAcceleorometerAuto, SetAcceleorometerManual, setLinks, controllerBtnScript,
                   resetAutoControl, AutoControl, Manual, disableTutorialControl)

private:
    void WriteScheme(int scheme, bool steering_wheel, bool tilt);
    /// The automatic (or manual) writer of panel index `scheme`; none for -1.
    void WriteAuto(int scheme);
    void WriteManual(int scheme);
    void ShowOnly(std::vector<engine::Ref<engine::Node>>& list, int index);
    void ApplyManual(int scheme);
};
