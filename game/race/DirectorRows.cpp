// The rows of the race directors: what each class does differently over the one start chain.
// Delays are counted from the step that schedules the next one; the resulting moments after the
// director's first frame are in the comment above each row (T2 / AICar / boost / CloseBooster /
// startControl).

#include "game/common/SavedKeys.h"
#include "game/race/RaceDirector.h"

namespace director_rows {

using R = DirectorRow;

// 0.8 / 1.8 / 1.8 (body and rig animator 2.8) / 4.8 / 5.8
const DirectorRow& Challenge_1() {
    // The moments add up from the fields: T2 at 0.8, AICar 1.0 later at 1.8, the boost 0 after
    // that, so also at 1.8, and its length of 3 closes it at 4.8. `toBoost` thus counts from
    // AICar, not from T2, and raising `toAICar` moves everything behind it. The three line-ups
    // carry names but no times. `markersAtT2` is one more than `opponentsDriven`, as in the rows
    // of Challenge3, Challenge6 and Challenge7. Designated initializers must follow the order in
    // which `DirectorRow` declares its fields.
    static const R row{
        .className = "Challenge_1", .rosterKey = keys::Roster_Challenge_1,
        .names = {{"Arlo", "Bryn", "Cato", "Dario"},
                  {"Ezra", "Faye", "Arlo", "Gus"},
                  {"Hana", "Ivo", "Bryn", "Ezra"}},
        .times = {},
        .cameraRigOnAtSetup = true, .startCamToggle = false, .opponentsOnAtSetup = 2,
        .preRaceRows = 3, .markersAtSetup = true, .playLevelKey = false,
        .cells = R::Cells::Opponents, .wakeCanControlOff = true,
        .setupExtra = R::Extra::HidePositionPanel,
        .pose = R::Pose::Local, .cameraAtT1 = true, .toT2 = 0.8, .toAICar = 1.0, .toBoost = 0,
        .hasAICar = true, .hasT2_ = true, .boostLength = 3, .close = R::CloseKind::Normal,
        .pushDuringBoost = false,
        .markersAtT2 = 3, .mapCameraAtT2 = true, .cameraRigAtT2 = false, .nosPressedAtT2 = true,
        .gTimeAtT2 = true, .timerAtT2 = false, .topSpeeds = 2, .speedFactor = 4.5f,
        .carRankingAtT2 = false, .knockOut = false, .challenge5T2 = false, .driftT2 = false,
        .handbrakeZeroAtT2 = true,
        .opponentsDriven = 2, .bossTakesPlayerSpeed = false, .opponentRankings = false,
        .markersAfterAICar = false,
        .useVarnok1 = false, .nosBoostAtT3 = true,
        .buttonCanControlOff = true, .buttonStartCamOff = true, .buttonStart321 = false,
        .buttonTimeScale = false, .buttonHandbrake = 1, .buttonDelay = 4};
    // The row is a function-local static: it is built on the first call and lives until the
    // program ends, so a caller may keep the reference. The other rows work the same way.
    return row;
}

// 0 / 0 / 2 (body and rig animator 3) / 5 / 6; the player car is pushed while the boost lasts.
const DirectorRow& Challenge_2() {
    // With `toT2` and `toAICar` both 0, T2 and AICar share moment 0; the boost comes 2 later and,
    // with a length of 3, closes at 5. As the car is pushed while the boost lasts, changing
    // `boostLength` changes the push too. `markersAtT2` is 0 here and `markersAfterAICar` is set
    // instead. `opponentsOnAtSetup` is 2 while `opponentsDriven` and `topSpeeds` are 3, so these
    // counts cannot stand in for each other. `times` has the shape of `names`, four line-ups of
    // three, with the times rising along each line-up; a line-up added to one table needs its
    // partner in the other.
    static const R row{
        .className = "Challenge_2", .rosterKey = keys::Roster_Challenge_2,
        .names = {{"Bryn", "Cato", "Ezra"},
                  {"Dario", "Gus", "Hana"},
                  {"Faye", "Ivo", "Arlo"},
                  {"Cato", "Hana", "Gus"}},
        .times = {{"01:29", "01:34", "01:38"},
                  {"01:39", "01:44", "01:48"},
                  {"01:35", "01:40", "01:43"},
                  {"01:41", "01:44", "01:50"}},
        .cameraRigOnAtSetup = false, .startCamToggle = true, .opponentsOnAtSetup = 2,
        .preRaceRows = 3, .markersAtSetup = true, .playLevelKey = true,
        .cells = R::Cells::Opponents, .wakeCanControlOff = false,
        .setupExtra = R::Extra::None,
        .pose = R::Pose::None, .cameraAtT1 = false, .toT2 = 0, .toAICar = 0, .toBoost = 2,
        .hasAICar = true, .hasT2_ = true, .boostLength = 3, .close = R::CloseKind::Challenge2,
        .pushDuringBoost = true,
        .markersAtT2 = 0, .mapCameraAtT2 = false, .cameraRigAtT2 = false,
        .nosPressedAtT2 = false, .gTimeAtT2 = true, .timerAtT2 = false, .topSpeeds = 3,
        .speedFactor = 4.5f, .carRankingAtT2 = false, .knockOut = false, .challenge5T2 = false,
        .driftT2 = false, .handbrakeZeroAtT2 = false,
        .opponentsDriven = 3, .bossTakesPlayerSpeed = false, .opponentRankings = false,
        .markersAfterAICar = true,
        .useVarnok1 = false, .nosBoostAtT3 = true,
        .buttonCanControlOff = false, .buttonStartCamOff = false, .buttonStart321 = true,
        .buttonTimeScale = false, .buttonHandbrake = 10, .buttonDelay = 4};
    return row;
}

// 1.5 / 1.5 / 3.5 / 5.5 / 6.5; the boss takes the player car's top speed at AICar.
const DirectorRow& Challenge3() {
    // The single driven opponent gets its top speed from the player car, so `topSpeeds` is 0 and
    // `speedFactor` is a neutral 1. `toAICar` at 0 does not drop the AICar step, which `hasAICar`
    // decides; it puts the step at the same moment as T2, 1.5. The boost then runs from 3.5 to
    // 5.5. Each line-up has two names and two times, matching the two pre-race rows.
    static const R row{
        .className = "Challenge3", .rosterKey = keys::Roster_Challenge_3,
        .names = {{"Gus", "Ivo"}, {"Dario", "Faye"}, {"Hana", "Cato"}},
        .times = {{"01:38", "01:40"}, {"01:40", "01:44"}, {"01:48", "01:50"}},
        .cameraRigOnAtSetup = true, .startCamToggle = true, .opponentsOnAtSetup = 1,
        .preRaceRows = 2, .markersAtSetup = true, .playLevelKey = true,
        .cells = R::Cells::Opponents, .wakeCanControlOff = true, .setupExtra = R::Extra::None,
        .pose = R::Pose::Local, .cameraAtT1 = false, .toT2 = 1.5, .toAICar = 0, .toBoost = 2,
        .hasAICar = true, .hasT2_ = false, .boostLength = 2, .close = R::CloseKind::Normal,
        .pushDuringBoost = false,
        .markersAtT2 = 2, .mapCameraAtT2 = true, .cameraRigAtT2 = true, .nosPressedAtT2 = false,
        .gTimeAtT2 = true, .timerAtT2 = false, .topSpeeds = 0, .speedFactor = 1,
        .carRankingAtT2 = false, .knockOut = false, .challenge5T2 = false, .driftT2 = false,
        .handbrakeZeroAtT2 = false,
        .opponentsDriven = 1, .bossTakesPlayerSpeed = true, .opponentRankings = false,
        .markersAfterAICar = false,
        .useVarnok1 = false, .nosBoostAtT3 = true,
        .buttonCanControlOff = true, .buttonStartCamOff = false, .buttonStart321 = false,
        .buttonTimeScale = false, .buttonHandbrake = -1, .buttonDelay = 4};
    return row;
}

// 1.5 / 1.5 / 2.2 / 4.2 / 5.2; the knock-out mode is raised from 0.1 s after T2 for 2 s.
const DirectorRow& Challenge4() {
    // The shorter `toBoost` of 0.7 starts the boost at 1.5 + 0.7 = 2.2, and a length of 2 closes
    // it at 4.2. The knock-out mode is timed from T2 instead, so it is up from 1.6 to 3.6 and
    // overlaps the boost; moving `toBoost` alone shifts one against the other. The -1 in
    // `opponentsOnAtSetup`, `markersAtT2` and `opponentsDriven` is not a count, so it must not be
    // used as a loop limit or a size. Names are given without times, as for Challenge_1.
    static const R row{
        .className = "Challenge4", .rosterKey = keys::Roster_Challenge_4,
        .names = {{"Cato", "Faye"}, {"Ivo", "Ezra"}, {"Arlo", "Dario"}},
        .times = {},
        .cameraRigOnAtSetup = true, .startCamToggle = true, .opponentsOnAtSetup = -1,
        .preRaceRows = 3, .markersAtSetup = true, .playLevelKey = true,
        .cells = R::Cells::Every, .wakeCanControlOff = true,
        .setupExtra = R::Extra::RankingOff,
        .pose = R::Pose::Local, .cameraAtT1 = false, .toT2 = 1.5, .toAICar = 0, .toBoost = 0.7,
        .hasAICar = true, .hasT2_ = false, .boostLength = 2, .close = R::CloseKind::Normal,
        .pushDuringBoost = false,
        .markersAtT2 = -1, .mapCameraAtT2 = true, .cameraRigAtT2 = true, .nosPressedAtT2 = true,
        .gTimeAtT2 = false, .timerAtT2 = true, .topSpeeds = 0, .speedFactor = 1,
        .carRankingAtT2 = true, .knockOut = true, .challenge5T2 = false, .driftT2 = false,
        .handbrakeZeroAtT2 = false,
        .opponentsDriven = -1, .bossTakesPlayerSpeed = false, .opponentRankings = true,
        .markersAfterAICar = false,
        .useVarnok1 = false, .nosBoostAtT3 = true,
        .buttonCanControlOff = true, .buttonStartCamOff = true, .buttonStart321 = false,
        .buttonTimeScale = false, .buttonHandbrake = -1, .buttonDelay = 0};
    return row;
}

// 1.5 / - / 3.5 / 5.5 / 6.5; no opponents.
const DirectorRow& Challenge5() {
    // Without an AICar step the boost follows from T2: 1.5 + 2 = 3.5, closing at 5.5. The null
    // `rosterKey` goes with empty tables and zero opponent counts, so code that reads the key has
    // to allow for null. This is the one row with the checkpoint setup and its own T2 part, and
    // the one whose button touches the time scale. `timerAtT2` is on and `gTimeAtT2` off; each row
    // switches on exactly one of the two.
    static const R row{
        .className = "Challenge5", .rosterKey = nullptr, .names = {}, .times = {},
        .cameraRigOnAtSetup = true, .startCamToggle = true, .opponentsOnAtSetup = 0,
        .preRaceRows = 0, .markersAtSetup = false, .playLevelKey = true,
        .cells = R::Cells::Every, .wakeCanControlOff = true,
        .setupExtra = R::Extra::Checkpoints,
        .pose = R::Pose::Local, .cameraAtT1 = false, .toT2 = 1.5, .toAICar = 0, .toBoost = 2,
        .hasAICar = false, .hasT2_ = false, .boostLength = 2, .close = R::CloseKind::Normal,
        .pushDuringBoost = false,
        .markersAtT2 = 0, .mapCameraAtT2 = true, .cameraRigAtT2 = true, .nosPressedAtT2 = false,
        .gTimeAtT2 = false, .timerAtT2 = true, .topSpeeds = 0, .speedFactor = 1,
        .carRankingAtT2 = false, .knockOut = false, .challenge5T2 = true, .driftT2 = false,
        .handbrakeZeroAtT2 = false,
        .opponentsDriven = 0, .bossTakesPlayerSpeed = false, .opponentRankings = false,
        .markersAfterAICar = false,
        .useVarnok1 = true, .nosBoostAtT3 = false,
        .buttonCanControlOff = true, .buttonStartCamOff = true, .buttonStart321 = false,
        .buttonTimeScale = true, .buttonHandbrake = -1, .buttonDelay = 4};
    return row;
}

// 1.5 / 1.5 / 3.5 / 5.5 / 6.5; drift scoring; counts its roster in Challenge_2's key.
const DirectorRow& Challenge6() {
    // Sharing the roster key with Challenge_2 means a race in either level moves the same counter.
    // Both tables hold four line-ups, so an index that fits one fits the other; adding or removing
    // a line-up in just one of them would break that. Here a line-up has four names and four
    // rising times, matching the four pre-race rows, while three opponents are driven. The drift
    // setup and `driftT2` are set in this row alone, as is the world-space pose. The boost runs
    // from 1.5 + 0 + 2 = 3.5 to 5.5.
    static const R row{
        .className = "Challenge6", .rosterKey = keys::Roster_Challenge_2,
        .names = {{"Ezra", "Arlo", "Ivo", "Faye"},
                  {"Gus", "Bryn", "Hana", "Cato"},
                  {"Dario", "Ezra", "Faye", "Ivo"},
                  {"Hana", "Arlo", "Gus", "Bryn"}},
        .times = {{"02:29", "02:34", "02:38", "02:40"},
                  {"02:39", "02:44", "02:48", "02:49"},
                  {"02:35", "02:40", "02:43", "02:45"},
                  {"02:41", "02:44", "02:50", "02:52"}},
        .cameraRigOnAtSetup = true, .startCamToggle = true, .opponentsOnAtSetup = 2,
        .preRaceRows = 4, .markersAtSetup = true, .playLevelKey = true,
        .cells = R::Cells::Opponents, .wakeCanControlOff = true, .setupExtra = R::Extra::Drift,
        .pose = R::Pose::World, .cameraAtT1 = false, .toT2 = 1.5, .toAICar = 0, .toBoost = 2,
        .hasAICar = true, .hasT2_ = false, .boostLength = 2, .close = R::CloseKind::Normal,
        .pushDuringBoost = false,
        .markersAtT2 = 4, .mapCameraAtT2 = false, .cameraRigAtT2 = true,
        .nosPressedAtT2 = false, .gTimeAtT2 = true, .timerAtT2 = false, .topSpeeds = 3,
        .speedFactor = 4.5f, .carRankingAtT2 = false, .knockOut = false, .challenge5T2 = false,
        .driftT2 = true, .handbrakeZeroAtT2 = false,
        .opponentsDriven = 3, .bossTakesPlayerSpeed = false, .opponentRankings = false,
        .markersAfterAICar = false,
        .useVarnok1 = false, .nosBoostAtT3 = true,
        .buttonCanControlOff = true, .buttonStartCamOff = true, .buttonStart321 = false,
        .buttonTimeScale = false, .buttonHandbrake = -1, .buttonDelay = 0};
    return row;
}

// 1.5 / 1.5 / 3.5 / 5.5 / 6.5; top speeds typed unscaled; rankings without knock-out.
const DirectorRow& Challenge7() {
    // A `speedFactor` of 1 leaves the four top speeds as typed, where the other rows that set top
    // speeds multiply by 4.5: a typed 40 stays 40 here and would become 180 there. Copying speeds
    // between levels therefore needs a conversion. `carRankingAtT2` and `opponentRankings` are
    // both on, as in Challenge4, but `knockOut` is off. Line-ups hold five names and five times
    // although four opponents are driven and three pre-race rows are shown, so the table width is
    // not the opponent count.
    static const R row{
        .className = "Challenge7", .rosterKey = keys::Roster_Challenge_7,
        .names = {{"Faye", "Gus", "Ivo", "Arlo", "Cato"},
                  {"Bryn", "Dario", "Hana", "Ezra", "Gus"},
                  {"Ivo", "Cato", "Faye", "Dario", "Hana"}},
        .times = {{"02:19", "02:24", "02:28", "02:30", "02:32"},
                  {"02:27", "02:29", "02:31", "02:35", "02:37"},
                  {"02:39", "02:41", "02:43", "02:44", "02:47"}},
        .cameraRigOnAtSetup = true, .startCamToggle = true, .opponentsOnAtSetup = 4,
        .preRaceRows = 3, .markersAtSetup = true, .playLevelKey = true,
        .cells = R::Cells::Opponents, .wakeCanControlOff = true, .setupExtra = R::Extra::None,
        .pose = R::Pose::Local, .cameraAtT1 = false, .toT2 = 1.5, .toAICar = 0, .toBoost = 2,
        .hasAICar = true, .hasT2_ = false, .boostLength = 2, .close = R::CloseKind::Normal,
        .pushDuringBoost = false,
        .markersAtT2 = 5, .mapCameraAtT2 = true, .cameraRigAtT2 = false, .nosPressedAtT2 = true,
        .gTimeAtT2 = false, .timerAtT2 = true, .topSpeeds = 4, .speedFactor = 1,
        .carRankingAtT2 = true, .knockOut = false, .challenge5T2 = false, .driftT2 = false,
        .handbrakeZeroAtT2 = false,
        .opponentsDriven = 4, .bossTakesPlayerSpeed = false, .opponentRankings = true,
        .markersAfterAICar = false,
        .useVarnok1 = false, .nosBoostAtT3 = true,
        .buttonCanControlOff = true, .buttonStartCamOff = false, .buttonStart321 = false,
        .buttonTimeScale = false, .buttonHandbrake = -1, .buttonDelay = 4};
    return row;
}

// 1.5 / - / 3.5 / 5.5 / 6.5; the fence level: no opponents, the player's ranking off.
const DirectorRow& Challenge10() {
    // As in Challenge5, the null key, the empty tables and the zero counts belong together, and
    // with no AICar step the boost comes 2 after T2, at 3.5. `nosBoostAtT3` stays on here, unlike
    // there, and `buttonDelay` is 0 instead of 4. GameStart copies this row, so a change made here
    // reaches it as well, except in the fields it overrides.
    static const R row{
        .className = "Challenge10", .rosterKey = nullptr, .names = {}, .times = {},
        .cameraRigOnAtSetup = true, .startCamToggle = true, .opponentsOnAtSetup = 0,
        .preRaceRows = 0, .markersAtSetup = false, .playLevelKey = true,
        .cells = R::Cells::None, .wakeCanControlOff = true, .setupExtra = R::Extra::Fences,
        .pose = R::Pose::Local, .cameraAtT1 = false, .toT2 = 1.5, .toAICar = 0, .toBoost = 2,
        .hasAICar = false, .hasT2_ = false, .boostLength = 2, .close = R::CloseKind::Normal,
        .pushDuringBoost = false,
        .markersAtT2 = 0, .mapCameraAtT2 = true, .cameraRigAtT2 = false, .nosPressedAtT2 = false,
        .gTimeAtT2 = false, .timerAtT2 = true, .topSpeeds = 0, .speedFactor = 1,
        .carRankingAtT2 = false, .knockOut = false, .challenge5T2 = false, .driftT2 = false,
        .handbrakeZeroAtT2 = false,
        .opponentsDriven = 0, .bossTakesPlayerSpeed = false, .opponentRankings = false,
        .markersAfterAICar = false,
        .useVarnok1 = true, .nosBoostAtT3 = true,
        .buttonCanControlOff = true, .buttonStartCamOff = true, .buttonStart321 = false,
        .buttonTimeScale = false, .buttonHandbrake = -1, .buttonDelay = 0};
    return row;
}

// GameStart runs its own chain (GameStart.cpp); its row names it and leaves the shared steps
// that could run under it (wake, push, knock-out) switched off, as Challenge10's are.
const DirectorRow& GameStart() {
    // The lambda runs once, on the first call, and lets the copy be edited before it becomes the
    // const row.
    static const R row = [] {
        // Taken by value: the edits below do not touch the row Challenge10 hands out. The push and
        // the knock-out are already off in the copy.
        R r = Challenge10();
        r.className = "GameStart";
        // Challenge10 has this on, so the copy has to clear it to keep the wake step off.
        r.wakeCanControlOff = false;
        r.useVarnok1 = false;
        return r;
    }();
    return row;
}

}  // namespace director_rows
