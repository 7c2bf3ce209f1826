#pragma once
// The control scheme switcher: turns the saved scheme (steering wheel, tilt or buttons, each
// with automatic or manual gas) into the visible control panel, the settings' steering flags
// and the aggregator's links to the panel's brake and NOS pedals.

#include <vector>

#include "engine/core/scene.h"

class Olvex_MobileButtons;

class Control : public engine::Component {
public:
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
    /// The saved scheme as its panel index (0 wheel, 1 tilt, 2 buttons), -1 when none is set.
    /// `tilt_default` is what an absent "Control2" reads.
    static int Scheme(int tilt_default);
    void WriteScheme(int scheme, bool steering_wheel, bool tilt);
    /// The automatic (or manual) writer of panel index `scheme`; none for -1.
    void WriteAuto(int scheme);
    void WriteManual(int scheme);
    void ShowOnly(std::vector<engine::Ref<engine::Node>>& list, int index);
    void ApplyManual(int scheme);
};
