#pragma once
// The finish gates: the first gate of a level's finish line, where the player's arrival wins.
// One gate class per director class (the number in the name is the director's); where they
// differ is a row each. The drift levels' gate wins only with enough drift points banked.
//
// The end of a won race, from the player's arrival: at once the clock stops, the rows are
// written and the place points paid; next frame the end camera and the banner; after 1 s the
// car is frozen; after 4 s the result panel (or, on the drift level and the fence lap, the rate
// panel until the player has rated); 0.2 s later the finish gate is hidden.

#include "game/race/RaceGate.h"

struct FinishGateRow {
    const char* className;
    /// What keeps the gate from running twice: `adOnce` (cleared when switched on),
    /// `onceCollide` cleared every frame, or `showOnce` cleared only when it starts.
    enum class Guard { AdOnce, EveryFrame, AtStart } guard;
    bool offEnemyFinish, offEnemyFinish2;
    /// How the result rows are written and the points paid.
    enum class Rows { Plain, Coloured, NotWhenEmpty, TrialWin, Drift, Arrivals } rows;
    /// False: the end camera comes at once (no T1 step) and the car is not frozen.
    bool viaT1;
    bool banner;
    /// T1 first silences the sound listener.
    bool listenerOff;
    bool pauseAudio;
    bool showAds;
};

class FinishGate : public RaceGate {
public:
    // The drift level's and the rule levels' own links.
    engine::Ref<engine::Node> RateUS_Pannel;
    engine::Ref<engine::Node> DriftManagerCanvas;
    engine::Ref<engine::Node> DriftManager_Canvas;
    engine::Ref<engine::Node> Challenge6;
    /// Drift points needed to win on the drift level.
    int RequiredDriftPoint = 0;
    engine::Ref<engine::Node> DriftPoints;
    engine::Ref<engine::Node> Lose;
    engine::Ref<engine::Node> positionPanel;
    bool adOnce1 = false;

    const FinishGateRow& row() const { return row_; }

    void on_switch_on() override;
    void on_first_frame() override;
    void on_frame() override;
    void on_trigger_begin(engine::Collider& other) override;

    // Timed steps.
    void T1();
    void T2();
    void T3();
    void ShowAds();
    /// Writes the result rows and pays the place points.
    void setCompleteCode();
    /// Holds the game (no code calls it).
    void stopComplete();

protected:
    explicit FinishGate(const FinishGateRow& row) : row_(row) {}

private:
    bool Guarded() const;
    void SetGuard();
    void Win();
    void DriftResult();
    void WriteRows(int t);
    void WriteArrivals();
    void ShowResultPanel();
    const FinishGateRow& row_;
};

namespace finish_rows {
const FinishGateRow& Challenge1FinishPoint();
const FinishGateRow& Challenge2FinishPoint();
const FinishGateRow& Challenge3FinishPoint();
const FinishGateRow& Challenge5FinishPoint();
const FinishGateRow& Challenge6FinishPoints();
const FinishGateRow& Challenge7FinishPoint();
const FinishGateRow& Check10FinishPoints();
}  // namespace finish_rows

#define FINISH_GATE_CLASS(Name)                                 \
    class Name : public FinishGate {                            \
    public:                                                     \
        Name() : FinishGate(finish_rows::Name()) {}             \
        ENGINE_METHODS(Name, T1, T2, T3, ShowAds, stopComplete) \
    };

FINISH_GATE_CLASS(Challenge1FinishPoint)
FINISH_GATE_CLASS(Challenge2FinishPoint)
FINISH_GATE_CLASS(Challenge3FinishPoint)
FINISH_GATE_CLASS(Challenge5FinishPoint)
FINISH_GATE_CLASS(Challenge6FinishPoints)
FINISH_GATE_CLASS(Challenge7FinishPoint)
FINISH_GATE_CLASS(Check10FinishPoints)
#undef FINISH_GATE_CLASS
