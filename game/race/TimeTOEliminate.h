#pragma once
// The elimination rounds: a round timer (20 s, then `SecondsReset` while two or more
// opponents remain, then 10 s), a result table rewritten at each round end, the win at the
// fifth round end (the third on level 2), and the end of the race 3 s after the player is out
// (knocked out by the ranking, or done after the win). The timer sits inside the level object
// linked as `Challenge4`, so hiding that object ends the rounds.
//
// The player-out banner and its sound are skipped when the race ended in a win.

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene.h"

namespace engine {
class Text;
}

class TimeTOEliminate : public engine::Component {
public:
    static inline bool timestop = false;
    /// The race is over for the player (knocked out, or after the win).
    static inline bool Check_Update = false;

    bool Level5 = false, Level8 = false, Level11 = false;
    engine::Ref<engine::Node> ControlButtons;
    engine::Ref<engine::Node> YouWin_Pannel;
    engine::Ref<engine::Node> YouLoose_Pannel;
    engine::Ref<engine::Node> EndCamera;
    engine::Ref<engine::Node> MapCamera;
    /// The opponents' result rows.
    engine::Ref<engine::Node> Opponents;
    /// The level's own objects (this timer among them).
    engine::Ref<engine::Node> Challenge4;
    /// Its children are the opponent cars still in the race.
    engine::Ref<engine::Node> aiCars;
    engine::Ref<engine::Node> Win;
    engine::Ref<engine::Node> Loose;
    engine::Ref<engine::Node> Varnok;
    engine::Ref<engine::Node> Olvex_Camera;
    engine::Ref<engine::Node> Track1;
    engine::Ref<engine::Node> Track_Env;
    engine::Ref<engine::Node> posObj;
    /// The round dialog, the player-out banner and the dialog's text.
    engine::Ref<engine::Node> Eliminated_Player;
    engine::Ref<engine::Node> Eliminated_Player2;
    engine::Ref<engine::Text> Eliminated_Player_Text;
    engine::Ref<engine::Node> GameOverPannel;
    engine::Ref<engine::Text> LevelComplete_Text;
    /// The result table: name cells (3 used) and status cells (5 used).
    std::vector<engine::Ref<engine::Text>> Name;
    std::vector<engine::Ref<engine::Text>> Eliminated;
    /// Opponent names written into the table's other rows (from the level's roster).
    std::vector<std::string> rosterNames;
    engine::Ref<engine::Text> DisplayTime;

    int Seconds = 20;
    int soundIndex = 1;
    /// The length of the later rounds.
    int SecondsReset = 20;
    float at = 0;
    /// Six clips: rounds 1-4, the win (4) and the player out (5).
    std::vector<engine::AudioClipPtr> elimationSound;
    bool Position_Check = false;
    bool Check_Seconds = false;
    bool playerEliminate = false;
    bool ScoreAdd = false;

    void on_first_frame() override;
    void on_frame() override;

    // Timed steps.
    void closeAnimation();
    void showDialog();
    void T1();
    void T2();
    void YouWin();
    void T3();
    void T4();
    void eliminated();
    void over();
    void Last();
    void waitForDialog();

    ENGINE_METHODS(TimeTOEliminate, closeAnimation, showDialog, T1, T2, YouWin, T3, T4, eliminated,
                   over, Last, waitForDialog)

private:
    int OpponentsLeft() const;
    void Tick();
    void RoundEnd();
    void PlayerOut();
    void UpdateTable(int round);
    void LoseRow(int sound);
    void WinRow();
    void SetName(int cell, const std::string& text, bool player);
    void SetStatus(int cell, bool yellow);
    std::string Roster(int i) const;
    void PlayClip(int index);
    bool won_ = false;
};
