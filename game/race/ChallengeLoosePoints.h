#pragma once
// The lose gates: every gate of a level's finish line after the first. The player reaching one
// has lost, at the place the gate stands for; the result rows list the recorded arrivals (the
// player's own time after the cars that came first) and invent the times of the cars still on
// the road. One gate class per director class; where they differ is a row each.
//
// A lose gate starts the first time a counter shows it. The end of a lost race: at once the
// clock stops, the rows are written and the place points paid; next frame the end camera and
// "YouLose"; after 1 s the car is frozen; after 4 s the result panel.

#include "game/race/RaceGate.h"

struct LoseGateRow {
    const char* className;
    /// Deletes the roster counter "Challenge_1" when it starts.
    bool deleteRoster;
    /// Guarded by `onceCollide`, cleared only when it starts (else `adOnce`).
    bool guardAtStart;
    /// When it starts: `Win` hidden, `Loose` shown.
    bool partsAtStart;
    /// The drift level's: at the arrival the drift canvas goes and the lose part shows.
    bool drift;
    /// Tests every link, leaves the player's name cell, and clears its flags only when
    /// switched on.
    bool careful;
    /// T2 also hides the course.
    bool hidesTrack;
};

class LoseGate : public RaceGate {
public:
    engine::Ref<engine::Node> DriftManagerCanvas;
    engine::Ref<engine::Node> DriftManager_Canvas;
    engine::Ref<engine::Node> Challenge6;

    const LoseGateRow& row() const { return row_; }

    void on_switch_on() override;
    void on_first_frame() override;
    void on_trigger_begin(engine::Collider& other) override;

    // Timed steps.
    void T1();
    void T2();
    void T3();
    /// Hides the finish gate (no code calls it).
    void ShowAds();
    /// Records the player's time, pays the place points and writes the result rows.
    void setCompleteCode();

protected:
    explicit LoseGate(const LoseGateRow& row) : row_(row) {}

private:
    const LoseGateRow& row_;
};

namespace lose_rows {
const LoseGateRow& Challenge1LoosePoint();
const LoseGateRow& Challenge2LoosePoint();
const LoseGateRow& Challenge3LoosePoint();
const LoseGateRow& Challenge6LoosePoints();
const LoseGateRow& Challenge7LoosePoint();
}  // namespace lose_rows

#define LOSE_GATE_CLASS(Name)                     \
    class Name : public LoseGate {                \
    public:                                       \
        Name() : LoseGate(lose_rows::Name()) {}   \
        ENGINE_METHODS(Name, T1, T2, T3, ShowAds) \
    };

LOSE_GATE_CLASS(Challenge1LoosePoint)
LOSE_GATE_CLASS(Challenge2LoosePoint)
LOSE_GATE_CLASS(Challenge3LoosePoint)
LOSE_GATE_CLASS(Challenge6LoosePoints)
LOSE_GATE_CLASS(Challenge7LoosePoint)
#undef LOSE_GATE_CLASS
