/*
 * Runs a knock-out race in which each countdown to 0 ends a round. RoundEnd raises the saved round
 * number and sets Position_Check, and UpdateTable turns that number into table rows, a round
 * message or the win within the same frame. YouWin sets Check_Update, which PlayerOut picks up one
 * frame later; 3 s after that the result panel opens. The saved round number must be cleared on
 * the first frame, or the table would go on from an earlier race.
 */
#include "game/race/TimeTOEliminate.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/AnimateTesture.h"
#include "game/race/ClockTick.h"

using engine::Prefs;

namespace {
// LoseRow plays slots 0 to 3 for rounds 1 to 4, so these two clips follow them in the same list.
constexpr int kWinClip = 4;
constexpr int kPlayerOutClip = 5;
}  // namespace

void TimeTOEliminate::on_first_frame() {
    Prefs::set_int(keys::deathCount, Prefs::get_int(keys::deathCount, 0) + 1);
    Prefs::delete_key(keys::PositionCheck);
    Check_Update = false;
    // The time scale is global, so a slowed or paused scale left behind would otherwise carry over
    // into this clock.
    engine::Time::set_time_scale(1);
    timestop = true;
    Check_Seconds = true;
    links::set_active(posObj, false);
}

// Counts the live children of aiCars; a destroyed one still in the list is left out, and a missing
// link counts as 0.
int TimeTOEliminate::OpponentsLeft() const {
    engine::Node* cars = aiCars.get();
    if (!cars) return 0;
    int n = 0;
    for (int i = 0; i < cars->child_count(); ++i)
        if (engine::Node* c = cars->child(i); c && !c->is_destroyed()) ++n;
    return n;
}

void TimeTOEliminate::on_frame() {
    Tick();
    // The order matters: the round ends before the table is drawn, so both happen in one frame,
    // while a win found by UpdateTable reaches PlayerOut only in the next.
    if (Seconds == 0) RoundEnd();
    if (Check_Update) PlayerOut();
    if (Position_Check) UpdateTable(Prefs::get_int(keys::PositionCheck, 0));
}

void TimeTOEliminate::Tick() {
    engine::Text* display = DisplayTime.get();
    clock_tick::TickCount(at, timestop, Seconds, -1, display);
    if (!display) return;
    if (Seconds > 10) {
        display->color = clock_tick::kWhite;
        return;
    }
    // The last round has no one left to knock out: the clock does not turn red for it.
    if (OpponentsLeft() > 1) display->color = clock_tick::kRed;
    if (auto* pulse = clock_tick::PulseOf(display)) pulse->set_enabled(true);
}

void TimeTOEliminate::RoundEnd() {
    Prefs::set_int(keys::PositionCheck, Prefs::get_int(keys::PositionCheck, 0) + 1);
    Position_Check = true;
    // Seconds has to leave 0 here, or the next frame could end another round. With one opponent or
    // none left, the next round lasts 10 s whatever SecondsReset holds.
    Seconds = OpponentsLeft() < 2 ? 10 : SecondsReset;
    call_later("closeAnimation", 3);
}

// Ends the race for a win as well as a loss. Clearing Check_Update makes it run once per request,
// and playerEliminate stops later table changes and round dialogs.
void TimeTOEliminate::PlayerOut() {
    playerEliminate = true;
    links::set_active(Opponents, false);
    // After a win the race ends the same way, but without the player-out banner and sound.
    const bool won = Win && Win->active_self();
    if (!won) {
        links::set_active(Eliminated_Player2, true);
        PlayClip(kPlayerOutClip);
    }
    Check_Update = false;
    call_later("eliminated", 3);
}

void TimeTOEliminate::UpdateTable(int round) {
    // Once the player is out (or has won) the table keeps the rows of the last round end.
    if (playerEliminate || won_) {
        Position_Check = false;
        return;
    }
    const bool short_race = Prefs::get_int(keys::StartRace, 0) == 2;
    // Level 2 is won at the third round end, other levels at the fifth. Before that the player's
    // name climbs from cell 2 to cell 1 and then cell 0, and roster names fill cells below it.
    if (round >= 5 || (short_race && round >= 3)) {
        WinRow();
        return;
    }
    switch (round) {
        case 1:
            SetName(2, "", true);
            SetStatus(4, true);
            LoseRow(0);
            break;
        case 2:
            SetName(1, "", true);
            SetName(2, Roster(0), false);
            SetStatus(4, false);
            SetStatus(3, true);
            LoseRow(1);
            break;
        case 3:
            SetName(0, "", true);
            SetStatus(2, true);
            SetName(1, Roster(0), false);
            SetStatus(3, false);
            LoseRow(2);
            break;
        case 4:
            SetName(0, "", true);
            SetName(2, Roster(1), false);
            SetStatus(2, false);
            LoseRow(3);
            break;
        default: Position_Check = false; break;
    }
}

// Shows the standing after a round the player has survived: the panel reads as a loss until WinRow
// changes it. Clearing Position_Check keeps the next frame from queueing the dialog again.
void TimeTOEliminate::LoseRow(int sound) {
    links::set_active(Win, false);
    links::set_active(Loose, true);
    if (engine::Text* t = LevelComplete_Text.get()) t->text = "You   Lose";
    // The number shown is one more than the opponents left: with 3 left it reads 4.
    if (engine::Text* t = Eliminated_Player_Text.get())
        t->text = std::string("Eliminated  Player  ").append(std::to_string(OpponentsLeft() + 1));
    soundIndex = sound;
    call_later("showDialog", 1);
    Position_Check = false;
}

void TimeTOEliminate::WinRow() {
    // Set first so that later round ends, which the running clock can still produce, neither
    // redraw the table nor raise the career keys again.
    won_ = true;
    SetName(0, "", true);
    SetStatus(0, true);
    SetName(1, Roster(0), false);
    SetName(2, Roster(1), false);
    SetStatus(3, false);
    SetStatus(1, false);
    PlayClip(kWinClip);
    // A missing key counts as 1, so the first win stores 2.
    Prefs::set_int(keys::CLevel2, Prefs::get_int(keys::CLevel2, 1) + 1);
    Prefs::set_int(keys::ClearLevel, Prefs::get_int(keys::ClearLevel, 1) + 1);
    if (engine::Text* t = LevelComplete_Text.get()) t->text = "You   Win";
    Position_Check = false;
    YouWin();
    AnimateTesture::isMove = false;
}

// With `player` set, `text` is ignored: the cell takes the saved player name in yellow, and the
// first three status cells get their fixed words. Other names are written in white.
void TimeTOEliminate::SetName(int cell, const std::string& text, bool player) {
    if (player) {
        static const char* kStatus[] = {"Win", "Eliminated", "Eliminated"};
        for (int i = 0; i < 3; ++i)
            if (i < static_cast<int>(Eliminated.size()))
                if (engine::Text* s = Eliminated[i].get()) s->text = kStatus[i];
    }
    if (cell < 0 || cell >= static_cast<int>(Name.size())) return;
    engine::Text* t = Name[cell].get();
    if (!t) return;
    t->text = player ? Prefs::get_string(keys::PlayerName, "Player8497") : text;
    t->color = player ? clock_tick::kYellow : clock_tick::kWhite;
}

void TimeTOEliminate::SetStatus(int cell, bool yellow) {
    if (cell < 0 || cell >= static_cast<int>(Eliminated.size())) return;
    if (engine::Text* t = Eliminated[cell].get())
        t->color = yellow ? clock_tick::kYellow : clock_tick::kWhite;
}

std::string TimeTOEliminate::Roster(int i) const {
    return i >= 0 && i < static_cast<int>(rosterNames.size()) ? rosterNames[i] : "";
}

void TimeTOEliminate::PlayClip(int index) {
    if (index < 0 || index >= static_cast<int>(elimationSound.size())) return;
    if (auto* source = get_component<engine::AudioSource>())
        source->play_one_shot(elimationSound[index]);
}

void TimeTOEliminate::closeAnimation() {
    clock_tick::ResetPulse(clock_tick::PulseOf(DisplayTime.get()));
}

// Runs 1 s after the round end and is dropped if the player went out meanwhile. The banner shows
// from 0.5 s to 2.5 s after this call, so for 2 s.
void TimeTOEliminate::showDialog() {
    if (playerEliminate) return;
    PlayClip(soundIndex);
    call_later("T2", 0.5);
    call_later("T1", 2.5);
}

void TimeTOEliminate::T1() { links::set_active(Eliminated_Player, false); }
void TimeTOEliminate::T2() { links::set_active(Eliminated_Player, true); }

void TimeTOEliminate::YouWin() {
    if (Level5) Prefs::set_int(keys::Lock5, 1);
    if (Level8) Prefs::set_int(keys::Lock9, 1);
    if (Level11) Prefs::set_int(keys::Lock12, 1);
    // Win must be on before Check_Update is handled, because PlayerOut reads its active state to
    // skip the player-out banner and sound.
    links::set_active(Win, true);
    links::set_active(Loose, false);
    ScoreAdd = true;
    links::set_active(YouWin_Pannel, true);
    links::set_active(EndCamera, true);
    links::set_active(Olvex_Camera, false);
    links::set_active(ControlButtons, false);
    links::set_active(MapCamera, false);
    Check_Update = true;
    AnimateTesture::isMove = false;
    T3();
}

void TimeTOEliminate::T3() {
    if (engine::Node* car = Varnok.get()) {
        if (auto* controller = car->get_component<Olvex_CarControllerV3>()) {
            controller->maxspeed = 0;
            controller->engineRunning = false;
            controller->set_enabled(false);
        }
    }
    call_later("T4", 3);
}

void TimeTOEliminate::T4() {
    if (engine::Node* car = Varnok.get())
        if (auto* body = car->get_component<engine::RigidBody>()) body->set_kinematic(false);
}

// Puts the result panel up before the car and the course go off, and pauses the audio listener for
// the whole game, not just this object.
void TimeTOEliminate::eliminated() {
    over();
    engine::AudioListener::set_pause(true);
    links::set_active(Varnok, false);
    links::set_active(Track1, false);
    links::set_active(Track_Env, false);
    call_later("Last", 0.5);
}

void TimeTOEliminate::over() {
    links::set_active(GameOverPannel, true);
    links::set_active(ControlButtons, false);
}

void TimeTOEliminate::Last() { links::set_active(Challenge4, false); }

void TimeTOEliminate::waitForDialog() { links::set_active(ControlButtons, false); }
