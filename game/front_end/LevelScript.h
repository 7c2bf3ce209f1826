#pragma once
// The level screen's controller: the coin label, the selection of a career level (its number
// and description labels, "StartRace" and "CLevel2"), and the race start behind a loading bar
// that counts frames, not the real progress, so every race start shows the same bar.
//
//   switch on    coin label, then the level in "CLevel2" is selected again (1..15 only);
//   first frame  the banner, when the ad manager runs;
//   StartRace    loading panel, then the loading routine: one frame later "PlayScene" loads
//                with its activation held, the bar climbs one step a frame and the scene is let
//                in on the 97th frame of the load.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene.h"

namespace engine {
class AsyncLoad;
class ScrollRect;
class Slider;
class Text;
}  // namespace engine

class LevelScript : public engine::Component {
public:
    engine::Ref<engine::Text> Check_Coins;
    /// "Level " and the selected level's number.
    engine::Ref<engine::Text> levelNo;
    engine::Ref<engine::Text> percentageText;
    engine::Ref<engine::Text> Level_Description_No;
    engine::Ref<engine::Text> Level_Description_Title;
    /// Mirrors the title while the object two levels above it is shown.
    engine::Ref<engine::Text> Level_Description_Challenges;
    engine::AudioClipPtr Click;
    engine::Ref<engine::Node> StartRaceButton, images, imageSlider;
    /// The level list and the loading panel.
    engine::Ref<engine::Node> Pannel, LoadingPannel;
    engine::Ref<engine::Slider> loadingBar;
    engine::Ref<engine::ScrollRect> _scroll;
    /// The loading bar's frame counter.
    float counter = 0;

    /// The level operations: select career level n.
    void Level1() { Level(1); }
    void Level2() { Level(2); }
    void Level3() { Level(3); }
    void Level4() { Level(4); }
    void Level5() { Level(5); }
    void Level6() { Level(6); }
    void Level7() { Level(7); }
    void Level8() { Level(8); }
    void Level9() { Level(9); }
    void Level10() { Level(10); }
    void Level11() { Level(11); }
    void Level12() { Level(12); }
    void Level13() { Level(13); }
    void Level14() { Level(14); }
    void Level15() { Level(15); }
    /// The level operation for n; a number that is not a career level selects nothing.
    void Level(int n);

    /// Starts the selected race behind the loading bar. Only a career level is started (with
    /// none selected the level list stays), and only once per visit of the screen.
    void StartRace();
    /// Back to the menu, with the click unless muted.
    void Back();
    void LoadLevel2();
    void Load();

    /// True once a race load has begun on this screen.
    bool isLoading() const { return loading_; }

    void on_switch_on() override;
    void on_first_frame() override;

    ENGINE_METHODS(LevelScript, Level1, Level2, Level3, Level4, Level5, Level6, Level7, Level8,
                   Level9, Level10, Level11, Level12, Level13, Level14, Level15, StartRace, Back,
                   LoadLevel2, Load)

private:
    engine::Routine Loading();
    /// One frame of the bar: a step up, or the activation once the count passed 95.
    void LoadingStep(engine::AsyncLoad& load);
    void orangeAndActiveLevel();
    void PlayClick();

    bool loading_ = false;
    std::shared_ptr<engine::AsyncLoad> load_;
};
