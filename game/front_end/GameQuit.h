#pragma once
// The main menu's controller: coin label, volumes, the first-run welcome panel, avatar and
// name, and the menu's buttons (Play, Garage, free coins, the three links, mute, settings,
// exit).
//
//   first frame  coins shown; "MusicVolume" on every "Music" source, "SoundVolume" on every
//                "Sound" source (hidden ones too); the welcome panel on the first run only;
//                avatar and name; then this becomes GameQuit::instance.

#include <memory>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/scene.h"
#include "engine/ui/slider.h"

namespace engine {
class Image;
class InputField;
class Text;
class Texture;
}  // namespace engine

class GameQuit : public engine::Component {
public:
    engine::Ref<engine::Text> Check_Coins, Check_Score;
    engine::Ref<engine::Node> menuDialog, GameAds;
    /// The free-coins rewarded-video panel.
    engine::Ref<engine::Node> FreeCash;
    engine::Ref<engine::Node> showWelcome;
    engine::Ref<engine::Node> ExitPannel, InternetAvaliability, SettingPannel, Loading_Pannel;
    /// The menu's main buttons.
    engine::Ref<engine::Node> menuObj;
    engine::Ref<engine::InputField> inputName;
    engine::Ref<engine::Text> name;
    engine::Template prefebCars;
    /// The mute toggle's state in this visit of the menu.
    int count = 0;
    std::vector<std::shared_ptr<engine::Texture>> userImages;
    engine::Ref<engine::Image> userSprite;

    /// The showroom cars object, one per run, kept across scene loads.
    static inline engine::Ref<engine::Node> rtCars;
    /// The last menu controller that started; test it for a live object.
    static inline engine::Ref<GameQuit> instance;

    void Play();
    void LoadScene();
    void Garage();
    void Free_Cash();
    void FreeCash_Close();
    void RateUS();
    void MoreGames();
    void Privacy();
    void Sound_ON_OFF();
    void Setting();
    void SettingBack();
    void Exit();
    void Yes();
    void NO();
    void Back_Internet();
    void CloseInternet();
    void savePlayerName();
    void SliderValueChanged(engine::Slider* slider);
    void updateScore();

    void on_first_frame() override;

    ENGINE_METHODS(GameQuit, Play, LoadScene, Garage, Free_Cash, FreeCash_Close, RateUS, MoreGames,
                   Privacy, Sound_ON_OFF, Setting, SettingBack, Exit, Yes, NO, Back_Internet,
                   CloseInternet, savePlayerName, SliderValueChanged, updateScore)

private:
    void ApplyVolumes();
    void ShowProfile();
    /// Opens the configured address when online, else the no-internet panel.
    void OpenWhenOnline(const char* config_path);
};
