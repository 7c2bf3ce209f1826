/*
 * Ends the race when the player's car enters a finish gate, with one table row per gate class
 * choosing the differences. on_trigger_begin checks the guard, then Win or DriftResult writes the
 * names, rows and points and queues T1. T1 brings the end cameras and queues T3, which freezes the
 * car, and T2, which opens the result or rate panel and may queue ShowAds. A row with viaT1 off
 * skips T1 and queues T2 directly. These steps are called by name, so they must stay listed in
 * FINISH_GATE_CLASS.
 */
#include "game/race/ChallengeFinishPoints.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"
#include "game/race/EnemyFinish.h"
#include "game/race/NextCode.h"
#include "game/race/ScoreCheck.h"
#include "game/race/SelectLevel.h"

using engine::Prefs;
using G = FinishGateRow::Guard;
using R = FinishGateRow::Rows;

namespace finish_rows {
// className, guard, EnemyFinish off, EnemyFinish2 off, rows, via T1, banner, listener off,
// T2 pauses audio, T2 schedules ShowAds.
const FinishGateRow& Challenge1FinishPoint() {
    // A function-local static, because each gate keeps only a reference to its row and the row
    // must outlive the gate.
    static const FinishGateRow r{
        "Challenge1FinishPoint", G::AdOnce, true, true, R::Coloured, true, true, false, true, true};
    return r;
}
const FinishGateRow& Challenge2FinishPoint() {
    static const FinishGateRow r{"Challenge2FinishPoint",
                                 G::EveryFrame,
                                 true,
                                 true,
                                 R::NotWhenEmpty,
                                 true,
                                 true,
                                 false,
                                 false,
                                 false};
    return r;
}
const FinishGateRow& Challenge3FinishPoint() {
    static const FinishGateRow r{
        "Challenge3FinishPoint", G::AdOnce, true, false, R::Plain, true, true, true, true, true};
    return r;
}
const FinishGateRow& Challenge5FinishPoint() {
    static const FinishGateRow r{"Challenge5FinishPoint",
                                 G::AdOnce,
                                 false,
                                 false,
                                 R::TrialWin,
                                 false,
                                 true,
                                 false,
                                 false,
                                 true};
    return r;
}
const FinishGateRow& Challenge6FinishPoints() {
    // The banner is off because DriftResult shows YouWin or YouLose itself; with it on, T1 would
    // show YouWin after a loss too.
    static const FinishGateRow r{"Challenge6FinishPoints",
                                 G::AdOnce,
                                 false,
                                 false,
                                 R::Drift,
                                 true,
                                 false,
                                 false,
                                 false,
                                 true};
    return r;
}
const FinishGateRow& Challenge7FinishPoint() {
    static const FinishGateRow r{
        "Challenge7FinishPoint", G::AdOnce, true, false, R::Plain, true, true, false, false, true};
    return r;
}
const FinishGateRow& Check10FinishPoints() {
    static const FinishGateRow r{"Check10FinishPoints",
                                 G::AtStart,
                                 false,
                                 false,
                                 R::Arrivals,
                                 true,
                                 false,
                                 false,
                                 true,
                                 true};
    return r;
}
}  // namespace finish_rows

namespace {
const engine::Vec4 kGreen{0, 1, 0, 1};
const engine::Vec4 kYellow{1, 0.92f, 0.016f, 1};
}  // namespace

void FinishGate::on_switch_on() {
    RaceGate::on_switch_on();
    // Lets the TrialWin branch of setCompleteCode write its rows once per switch-on.
    adOnce1 = false;
}

void FinishGate::on_first_frame() {
    // Goes up each time a gate starts, whatever the result of the race.
    Prefs::set_int(keys::deathCount, Prefs::get_int(keys::deathCount, 0) + 1);
    FindListener();
    if (row_.guard == G::AtStart) showOnce = false;
}

void FinishGate::on_frame() {
    // This guard lasts only until the next frame, so it stops repeated contacts within a frame,
    // not a later arrival.
    if (row_.guard == G::EveryFrame) onceCollide = false;
}

bool FinishGate::Guarded() const {
    switch (row_.guard) {
        case G::AdOnce: return adOnce;
        case G::EveryFrame: return onceCollide;
        case G::AtStart: return showOnce;
    }
    // Reached only by a value outside the enum; true then keeps the gate from running.
    return true;
}

void FinishGate::SetGuard() {
    switch (row_.guard) {
        case G::AdOnce: adOnce = true; break;
        case G::EveryFrame: onceCollide = true; break;
        case G::AtStart: showOnce = true; break;
    }
}

void FinishGate::on_trigger_begin(engine::Collider& other) {
    // The guard is tested here but set inside Win and DriftResult, so any new result path must
    // call SetGuard as well.
    if (!IsPlayer(other) || Guarded()) return;
    if (row_.rows == R::Drift)
        DriftResult();
    else
        Win();
}

void FinishGate::Win() {
    HideClock();
    WriteNames(PlayerName());
    SetTitle("Level  Complete");
    // Only the collider goes off now; the node itself stays until ShowAds hides it.
    if (engine::Node* gate = Finsih_Point.get())
        if (auto* box = gate->get_component<engine::BoxCollider>()) box->set_enabled(false);
    links::set_active(Finish_Particle, true);
    if (row_.offEnemyFinish)
        if (auto* c = node().get_component<EnemyFinish>()) c->set_enabled(false);
    if (row_.offEnemyFinish2)
        if (auto* c = node().get_component<EnemyFinish2>()) c->set_enabled(false);
    if (row_.viaT1) {
        call_later("T1", 0);
    } else {
        // Does T1's work at once. T2 still comes 4 s after the arrival, but T3 is not queued, so
        // the car keeps moving.
        EndCameras();
        links::set_active(positionPanel, false);
        links::set_active(YouWin, true);
        call_later("T2", 4);
    }
    SetGuard();
    setCompleteCode();
    AdvanceCareer();
    PlaySound();
}

// The drift level wins only with the drift points it asks for; either way the place pays.
void FinishGate::DriftResult() {
    HideClock();
    // Meeting the requirement exactly is enough: with RequiredDriftPoint at 500, a banked 500 wins
    // and 499 loses. A missing key counts as 0.
    const bool won = Prefs::get_int(keys::TDS, 0) >= RequiredDriftPoint;
    WriteNames(won ? PlayerName() : "You");
    links::set_active(Finish_Particle, false);
    links::set_active(DriftManagerCanvas, false);
    links::set_active(DriftManager_Canvas, false);
    SetTitle(won ? "Level  Complete" : "You  Lose");
    links::set_active(YouWin, won);
    links::set_active(YouLose, !won);
    if (!won) links::set_active(DriftPoints, true);
    // Qualified because the method FinishGate::Win hides the inherited node link of the same name.
    links::set_active(RaceGate::Win, won);
    links::set_active(Lose, !won);
    if (won) {
        AdvanceCareer();
        PlaySound();
    }
    // Queued on a loss too, so both results go through the same cameras, freeze and panel steps.
    call_later("T1", 0);
    SetGuard();
    setCompleteCode();
}

// Branches that break go on to PayPlace and WriteRows. TrialWin and Arrivals return from their own
// case and never reach PayPlace. A level without a race clock uses an invented time in place of
// the elapsed one.
void FinishGate::setCompleteCode() {
    const std::optional<int> elapsed = ClockElapsed();
    const int t = elapsed ? *elapsed : InventedTime();
    const int p = NextCode::playerPosition;
    switch (row_.rows) {
        case R::NotWhenEmpty:
            // With no result rows there is nothing to rank, so neither points nor times are
            // written.
            if (totOpp <= 0) return;
            break;
        case R::TrialWin:
            if (!Name.empty())
                if (engine::Text* cell = Name[0].get()) cell->color = kYellow;
            ColourRow(0, kYellow);
            SetRowText(0, "Win");
            // Level 5 stops here and keeps the "Win" text. Other levels go on once per switch-on,
            // and WriteRows then replaces "Win" in row 0 with the time.
            if (Prefs::get_int(keys::StartRace, 0) == 5 || adOnce1) return;
            adOnce1 = true;
            RefreshCoins();
            WriteRows(t);
            return;
        case R::Arrivals: WriteArrivals(); return;
        case R::Coloured:
            // Places count from 1 and rows from 0. Place 0 means no place, and without this test p
            // - 1 would turn into a huge row index.
            if (p > 0) ColourRow(static_cast<std::size_t>(p - 1), kGreen);
            break;
        default: break;
    }
    PayPlace();
    WriteRows(t);
}

// Row 0 is the player's time; the rows after it follow a few seconds apart.
void FinishGate::WriteRows(int t) {
    for (int i = 0; i < totOpp; ++i) {
        // The offset is added to the player's time, not to the row above. Rows 1, 2 and 3 draw
        // from ranges starting at 0, 5 and 10 s; each range starts where the last one ends, so the
        // times never fall down the list.
        const int d = i == 0 ? 0 : engine::Random::range(5 * (i - 1), 5 * (i - 1) + 5);
        SetRowText(static_cast<std::size_t>(i), gTime(t + d));
    }
}

// The rule levels list the recorded arrivals only.
void FinishGate::WriteArrivals() {
    if (!Name.empty())
        if (engine::Text* cell = Name[0].get()) cell->color = kGreen;
    ColourRow(0, kGreen);
    // Level 10 stops after the coins, with no place score and no arrival times.
    if (Prefs::get_int(keys::StartRace, 0) == 10) {
        RefreshCoins();
        return;
    }
    const int p = NextCode::playerPosition;
    if (p > 0) {
        ColourRow(static_cast<std::size_t>(p - 1), kGreen);
        // The score takes the place counted from 0, so first place passes 0.
        if (ScoreCheck* score = Score()) score->calculateScore(p - 1);
    }
    RefreshCoins();
    if (const SelectLevel* level = SelectLevel::scoreInstance.get())
        for (std::size_t i = 0; i < level->playerCar.size(); ++i)
            SetRowText(i, gTime(level->playerCar[i]));
}

void FinishGate::T1() {
    if (row_.listenerOff) SilenceListener();
    EndCameras();
    if (row_.banner) links::set_active(YouWin, true);
    // Both delays start here, so the car freezes 3 s before the result panel opens.
    call_later("T2", 4);
    call_later("T3", 1);
}

void FinishGate::T3() { FreezePlayer(); }

void FinishGate::T2() {
    links::set_active(Finish_Particle, false);
    // No step of this gate lifts the pause; ButtonsCode::Restart does.
    if (row_.pauseAudio) engine::AudioListener::set_pause(true);
    links::set_active(Varnok, false);
    ShowResultPanel();
    links::set_active(YouWin, false);
    links::set_active(Track1, false);
    links::set_active(Track_Env, false);
    // ScoreCheck is enabled only now, after WriteArrivals has already handed it the place.
    if (row_.rows == R::Arrivals)
        if (ScoreCheck* score = Score()) score->set_enabled(true);
    if (row_.showAds) call_later("ShowAds", 0.2);
}

// The drift level and the fence lap offer the rate panel until the player has rated; the rate
// panel's buttons lead on to the result panel. Any other saved value shows the result panel, so
// the race never ends on an empty screen. The fence lap offers it in place of the result panel
// too: the game stops 0.2 s later (ShowAds), so an offer timed after the panel would never come.
void FinishGate::ShowResultPanel() {
    if (row_.rows != R::Drift && row_.rows != R::Arrivals) {
        links::set_active(LevelComplete, true);
        return;
    }
    if (row_.rows == R::Drift) links::set_active(Challenge6, false);
    // The link is tested as well, so a gate without a rate panel falls back to LevelComplete even
    // if the player has not rated.
    const bool rate = Prefs::get_int(keys::RateUs, 0) == 0 && RateUS_Pannel;
    links::set_active(rate ? RateUS_Pannel : LevelComplete, true);
}

// Shows nothing itself: it hides the finish node and, for Arrivals gates, stops time. That stop
// has to stay the last step, as timed steps queued after it would not come.
void FinishGate::ShowAds() {
    links::set_active(Finsih_Point, false);
    if (row_.rows == R::Arrivals) engine::Time::set_time_scale(0);
}

void FinishGate::stopComplete() { engine::Time::set_time_scale(0); }
