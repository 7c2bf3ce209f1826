/*
 * Ends the race as a loss when the player's car enters the gate. on_trigger_begin writes the names
 * and title, queues T1 and calls setCompleteCode, which records the player's time, pays the place
 * and fills the rows. T1 brings the end cameras and the losing banner, then queues T3 to freeze
 * the car and T2 to open the result panel. Arrival times are shared through SelectLevel's
 * playerCar list, and a row per gate class selects the variations.
 */
#include "game/race/ChallengeLoosePoints.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/race/NextCode.h"
#include "game/race/SelectLevel.h"

namespace lose_rows {
// className, deletes "Challenge_1", guard cleared at start only, parts at start, drift,
// careful, T2 hides the course.
const LoseGateRow& Challenge1LoosePoint() {
    static const LoseGateRow r{"Challenge1LoosePoint", true, false, true, false, false, false};
    return r;
}
const LoseGateRow& Challenge2LoosePoint() {
    static const LoseGateRow r{"Challenge2LoosePoint", false, true, true, false, false, true};
    return r;
}
const LoseGateRow& Challenge3LoosePoint() {
    static const LoseGateRow r{"Challenge3LoosePoint", false, false, true, false, false, true};
    return r;
}
const LoseGateRow& Challenge6LoosePoints() {
    static const LoseGateRow r{"Challenge6LoosePoints", false, false, false, true, false, true};
    return r;
}
const LoseGateRow& Challenge7LoosePoint() {
    static const LoseGateRow r{"Challenge7LoosePoint", false, false, true, false, true, true};
    return r;
}
}  // namespace lose_rows

void LoseGate::on_switch_on() {
    RaceGate::on_switch_on();
    // The careful gate clears this at each switch-on; the others clear it once, on their first
    // frame.
    if (row_.careful) onceCollide = false;
}

void LoseGate::on_first_frame() {
    if (row_.deleteRoster) engine::Prefs::delete_key(keys::Roster_Challenge_1);
    FindListener();
    // The drift row has this off and sets both parts on arrival instead, since its result is not
    // settled at the start.
    if (row_.partsAtStart) {
        links::set_active(Win, false);
        links::set_active(Loose, true);
    }
    if (!row_.careful) {
        adOnce = false;
        onceCollide = false;
    }
}

void LoseGate::on_trigger_begin(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    // Bound by reference so that setting it below marks the member itself; with a copy the gate
    // could run again.
    bool& guard = row_.guardAtStart ? onceCollide : adOnce;
    if (guard) return;
    if (row_.drift) {
        links::set_active(DriftManagerCanvas, false);
        links::set_active(DriftManager_Canvas, false);
        links::set_active(Win, false);
        links::set_active(Loose, true);
    }
    HideClock();
    if (row_.careful) {
        // The careful gate keeps the name already in the first cell, or uses an empty one when
        // that cell is missing.
        WriteNames(Name.empty() || !Name[0] ? std::string() : Name[0]->text);
    } else {
        WriteNames(PlayerName());
    }
    SetTitle("You  Lose");
    call_later("T1", 0);
    guard = true;
    setCompleteCode();
}

void LoseGate::setCompleteCode() {
    // A level without a race clock has no race time to read: the player's time is made up as
    // the finish gates make it up.
    const std::optional<int> elapsed = ClockElapsed();
    SelectLevel* level = SelectLevel::scoreInstance.get();
    // Added before the rows are filled, so the player's own time is among those listed.
    if (level) level->playerCar.push_back(elapsed ? *elapsed : InventedTime());
    PayPlace();
    const std::vector<int> none;
    // Without a SelectLevel the list is empty, and all rows are made up starting from 0.
    const std::vector<int>& list = level ? level->playerCar : none;
    int j = 0;
    // Recorded times fill the first rows and j keeps the latest one; the rest are drawn from j to
    // j + 11, with j moving on by 11 each time. With 60 and 72 recorded and totOpp 4, row 2 draws
    // from 72 and row 3 from 83, so made-up times never go backwards.
    for (int a = 0; a < totOpp; ++a) {
        const auto row = static_cast<std::size_t>(a);
        if (row < list.size()) {
            SetRowText(row, gTime(list[row]));
            j = list[row];
        } else {
            SetRowText(row, gTime(engine::Random::range(j, j + 11)));
            j += 11;
        }
    }
}

void LoseGate::T1() {
    SilenceListener();
    EndCameras();
    links::set_active(YouLose, true);
    call_later("T2", 4);
    call_later("T3", 1);
}

void LoseGate::T3() { FreezePlayer(); }

void LoseGate::T2() {
    engine::AudioListener::set_pause(true);
    links::set_active(Varnok, false);
    links::set_active(LevelComplete, true);
    // The losing banner stays on with the result panel, whereas FinishGate::T2 hides its winning
    // one.
    links::set_active(YouLose, true);
    if (row_.hidesTrack) {
        links::set_active(Track1, false);
        links::set_active(Track_Env, false);
    }
    if (row_.drift) links::set_active(Challenge6, false);
}

void LoseGate::ShowAds() { links::set_active(Finsih_Point, false); }
