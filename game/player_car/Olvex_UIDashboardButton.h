#pragma once
// One dashboard button, or the gear lever. A click acts on every car of the scene that the
// player drives: engine start, the ABS, ESP and TCS aids, the head lights (off, low, low and
// high), the indicators and hazard lights, quality, the steering helper, a gear up or down, and
// slow motion. Its image shows white while its state is on, grey while off. The lever (`Gear`)
// picks reverse, neutral or drive with its slider.

#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/slider.h"

class Olvex_CarControllerV3;

class Olvex_UIDashboardButton : public engine::Component {
public:
    enum class ButtonType {
        Start,
        ABS,
        ESP,
        TCS,
        Headlights,
        LeftIndicator,
        RightIndicator,
        Gear,
        Low,
        Med,
        High,
        SH,
        GearUp,
        GearDown,
        HazardLights,
        SlowMo
    };

    ButtonType _buttonType = ButtonType::Start;
    engine::Ref<engine::Slider> gearSlider;
    std::vector<engine::Ref<Olvex_CarControllerV3>> carControllers;
    int gearDirection = 0;

    void OnClicked();
    /// Refreshes the button's image from the state it stands for.
    void Check();
    /// The lever moved to `value` (0..1).
    void ChangeGear(float value);

    void on_first_frame() override;
    void on_switch_on() override;
    void on_switch_off() override;
    void on_destroy() override;

    ENGINE_METHODS(Olvex_UIDashboardButton, OnClicked, Check, ChangeGear)

private:
    /// The scene's cars that the player drives now.
    std::vector<Olvex_CarControllerV3*> PlayerCars();
    void Act(Olvex_CarControllerV3& car);
    /// Whether the state this button shows is on, for `car`.
    bool StateOn(const Olvex_CarControllerV3& car) const;

    int leverListener_ = -1;
};
