#pragma once
// The settings panel, on the main menu and on the race's pause panel: the sound and music
// volumes, the pedals' handling value, a quality choice, the vibration value and the control
// scheme. Every opening reloads the panel from the saved keys. In the race `controller` links
// the race's scheme switcher, so a scheme saved here takes effect at once; in the menu it is
// empty and only the keys are written.

#include <memory>
#include <vector>

#include "engine/core/scene.h"

class Control;

namespace engine {
class Image;
class Slider;
class Texture;
}  // namespace engine

class SettingScript : public engine::Component {
public:
    engine::Ref<engine::Slider> musicSlider, soundSlider, handlingSlider;
    /// Set by setControl; nothing reads it.
    int controltype = 0;
    /// 0 low, 1 medium, 2 high: the quality chosen on the panel.
    int qualitytype = 0;
    /// The vibration value as read; nothing on the panel changes it.
    int vibratetype = 0;
    int musicValue = 0, soundValue = 0, handlerValue = 0;
    /// The scheme chosen on the panel and not yet saved (one-hot: wheel, tilt, buttons).
    int control1 = 0, control2 = 0, control3 = 0;
    /// The scheme choices: entry 0 tilt, 1 steering wheel, 2 buttons.
    std::vector<engine::Ref<engine::Image>> controls;
    /// The quality choices: entry 0 low, 1 medium, 2 high.
    std::vector<engine::Ref<engine::Image>> qualityImage;
    /// The normal and highlighted look of entry 0, 1, 2 of both image lists.
    std::vector<std::shared_ptr<engine::Texture>> controlNormal, controlPress;
    engine::Ref<Control> controller;

    void getSetting();
    void applySetting();
    void setMusic();
    void setSound();
    void lowQuality();
    void mediumQuality();
    void highQuality();
    void touchClick();
    void steerClick();
    void buttonClick();
    void setSetting();
    void saveSetting();
    void setTouchBtn();
    void setSteeringBtn();
    void setButtonBtn();
    void setVibrate();
    void setControl(int type);

    void on_switch_on() override;

    ENGINE_METHODS(SettingScript, getSetting, applySetting, setMusic, setSound, lowQuality,
                   mediumQuality, highQuality, touchClick, steerClick, buttonClick, setSetting,
                   saveSetting, setTouchBtn, setSteeringBtn, setButtonBtn, setVibrate, setControl)

private:
    /// Entry `k` of `list` takes its highlighted sprite, the others their normal one.
    void Highlight(std::vector<engine::Ref<engine::Image>>& list, int k);
    void Choose(int c1, int c2, int c3, int entry);
    void SaveScheme(int c1, int c2, int c3);
};
