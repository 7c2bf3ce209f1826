#pragma once
// What the finish gates and lose gates of the finish line share: their scene links, the result
// rows' time text, and the end-of-race steps both run (the end camera, the banner, the player
// car frozen, the result panel). Each gate object of the chain carries one gate, its ScoreCheck,
// a box trigger and the arrival counters; the counters hear a contact first (EnemyFinish.h), so
// a gate reads the place the counter has just written.
//
// The gate's clock link holds the level's running clock or rule timer: hiding it at the finish
// stops that timer too, so a trial that is still armed cannot show a loss after the win.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace engine {
class Collider;
class Text;
}  // namespace engine
class ScoreCheck;

class RaceGate : public engine::Component {
public:
    /// The level's clock object (its text and its clock component).
    engine::Ref<engine::Node> GameTime;
    /// The name cells of the result rows; cell 0 receives the player's name.
    std::vector<engine::Ref<engine::Text>> Name;
    /// The time cells of the result rows, row by row.
    std::vector<engine::Ref<engine::Text>> ShowTime;
    engine::Ref<engine::Text> LevelComplete_Text;
    /// Found by tag "SoundListener" when the gate starts.
    engine::Ref<engine::Node> AudioListener1;
    engine::Ref<engine::Node> Olvex_MainCamera;
    engine::Ref<engine::Node> End_Camera;
    engine::Ref<engine::Node> MapCamera;
    engine::Ref<engine::Node> ControlPannel;
    engine::Ref<engine::Node> Finish_Particle;
    /// The player car.
    engine::Ref<engine::Node> Varnok;
    /// The finish gate object.
    engine::Ref<engine::Node> Finsih_Point;
    /// The course and its surroundings, hidden behind the result panel.
    engine::Ref<engine::Node> Track1;
    engine::Ref<engine::Node> Track_Env;
    engine::Ref<engine::Node> YouWin;
    engine::Ref<engine::Node> YouLose;
    /// The result panel; it carries the result board.
    engine::Ref<engine::Node> LevelComplete;
    /// The win and lose parts of the result panel.
    engine::Ref<engine::Node> Win;
    engine::Ref<engine::Node> Loose;
    /// Result rows written.
    int totOpp = 3;
    bool adOnce = false;
    bool onceCollide = false;
    bool showOnce = false;

    /// Minutes and seconds of `s`, two digits each, joined by ":" (75 gives "01:15").
    static std::string gTime(int s);
    /// The object of `other` or an object above it is the player car.
    static bool IsPlayer(const engine::Collider& other);

    void on_switch_on() override { adOnce = false; }

protected:
    /// Seconds of race on the clock object's race clock; none when it carries none or its
    /// level never started it.
    std::optional<int> ClockElapsed() const;
    /// The finish gates' time when the clock object carries no race clock: 1..44 s.
    static int InventedTime();
    void HideClock();
    /// Cell 0 = `first`; every name cell pure green.
    void WriteNames(const std::string& first);
    static std::string PlayerName();
    void SetTitle(const char* title);
    void SetRowText(std::size_t row, const std::string& text);
    void ColourRow(std::size_t row, const engine::Vec4& colour);
    ScoreCheck* Score() const;
    /// Pays the place points of NextCode::playerPosition when it is a place; then refreshes the
    /// race coin label.
    void PayPlace();
    static void RefreshCoins();
    /// The chase and map cameras and the controls give way to the end camera.
    void EndCameras();
    /// The player car stops where it is.
    void FreezePlayer();
    void SilenceListener();
    void FindListener();
    void PlaySound();
    /// Adds 1 to "CLevel2" and "ClearLevel".
    static void AdvanceCareer();
};
