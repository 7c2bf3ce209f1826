#pragma once
// The race directors: one start chain that every level director runs, with a row per director
// class (DirectorRow) holding what differs: opponents, rule objects, roster table and timings.
//
// First frame: set-up (markers, description texts, the class's own rule objects, the roster
// rotation, the pre-race rows, camera rig, cars), then "Play_Level" = 0, the pre-race cells and
// playerCarControl = false. Then the chain, each step a timed call by name in scaled time (so a
// pause holds it), each delay counted from the step that schedules the next:
//
//   T1 (camera pose) -> T2 (the car wakes) -> AICar (opponents drive) -> boostPlayerRace
//   (launch boost) [-> T2_ (rig animator, body released)] -> CloseBooster (chase camera,
//   controls) -> startControl (the player steers).
//
// T3 and Boost_ON are run by the camera rig's start animation, never from code (GameStart runs
// its own simpler chain, see GameStart.h).

#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "game/race/LevelDetail.h"

class Olvex_CarControllerV3;
class Olvex_UIController;
namespace engine {
class Text;
class RigidBody;
}  // namespace engine

/// What differs between the director classes.
struct DirectorRow {
    enum class Pose { Local, World, None };
    enum class CloseKind { Normal, Challenge2 };
    enum class Cells { Opponents, Every, None };
    /// The class's own set-up step: Challenge4 switches the player's ranking off, Challenge6
    /// enables drift scoring, Challenge10 switches the ranking on Varnok off and shows the
    /// fence-hit panel, Challenge5 writes "0/5", Challenge_1 hides its position panel.
    enum class Extra { None, RankingOff, Drift, Fences, Checkpoints, HidePositionPanel };

    const char* className;
    /// Saved key counting the roster rotation; null: no roster.
    const char* rosterKey;
    /// Roster rows: display names and preset times per row (times may be empty).
    std::vector<std::vector<const char*>> names;
    std::vector<std::vector<const char*>> times;

    // ---- set-up ----
    bool cameraRigOnAtSetup;  // all but Challenge_2
    bool startCamToggle;      // StartCam on and at once off (all but Challenge_1)
    int opponentsOnAtSetup;   // the first n opponents on; -1 every entry
    int preRaceRows;          // the first n entries of PlayerWith_Opponent on
    bool markersAtSetup;      // every position marker on
    bool playLevelKey;        // "Play_Level" = 0 (all but Challenge_1)
    Cells cells;              // the pre-race cells shown
    bool wakeCanControlOff;   // canControl = false on wake (all but Challenge_2)
    Extra setupExtra;

    // ---- the chain ----
    Pose pose;
    bool cameraAtT1;                // Challenge_1 enables the chase camera's camera at T1
    double toT2, toAICar, toBoost;  // delays: T1 -> T2, T2 -> AICar, AICar (or T2) -> boost
    bool hasAICar;
    bool hasT2_;         // the rig animator and the body come 1 s after the boost
    double boostLength;  // boost -> CloseBooster
    CloseKind close;
    bool pushDuringBoost;  // Challenge_2 pushes the player car while the boost lasts

    // ---- the class's own T2 steps ----
    int markersAtT2;  // the first n markers on; -1 every marker
    bool mapCameraAtT2, cameraRigAtT2, nosPressedAtT2;
    bool gTimeAtT2, timerAtT2;
    int topSpeeds;        // opponents given AICars_Speed1.. at T2
    float speedFactor;    // 4.5, or 1 for Challenge7
    bool carRankingAtT2;  // the player car's position ranking enabled
    bool knockOut;        // Challenge4's knock-out raise and its other T2 steps
    bool challenge5T2;    // pivot pose again, CheckPointsPannel off, Smoke on
    bool driftT2;         // DriftPoints on, the drift canvas enabled
    bool handbrakeZeroAtT2;

    // ---- AICar ----
    int opponentsDriven;        // the first n opponents' controllers and drivers; -1 every
    bool bossTakesPlayerSpeed;  // Challenge3
    bool opponentRankings;      // Challenge4, Challenge7
    bool markersAfterAICar;     // Challenge_2: markers 0 and 1

    // ---- T3, Boost_ON ----
    bool useVarnok1;    // CarSpeed of Varnok1 (Challenge5, Challenge10)
    bool nosBoostAtT3;  // NOS_Boost enabled at T3 (not Challenge5)

    // ---- the button action ----
    bool buttonCanControlOff, buttonStartCamOff, buttonStart321, buttonTimeScale;
    float buttonHandbrake;  // < 0: not written
    double buttonDelay;     // T1 after this many seconds
};

class RaceDirector : public engine::Component {
public:
    // ---- the player car ----
    /// The player car: car controller, rigid body, position ranking.
    engine::Ref<engine::Node> Car;
    /// The object of the player car carrying CarSpeed (Challenge_2 pushes its shown model).
    engine::Ref<engine::Node> Varnok;
    /// The object whose CarSpeed Challenge5 and Challenge10 use.
    engine::Ref<engine::Node> Varnok1;

    // ---- opponents ----
    std::vector<engine::Ref<engine::Node>> AICars;
    float AICars_Speed1 = 0, AICars_Speed2 = 0, AICars_Speed3 = 0, AICars_Speed4 = 0;

    // ---- camera ----
    engine::Ref<engine::Node> OlvexCamera;
    engine::Ref<engine::Node> OlvexCamera_Camera;
    engine::Ref<engine::Node> OlvexCamera_Position;
    float Position_X = 0, Position_Y = 0, Position_Z = 0;
    float Rotation_X = 0, Rotation_Y = 0, Rotation_Z = 0;
    engine::Ref<engine::Node> MapCamera;
    engine::Ref<engine::Node> StartCam;
    /// The camera rig's start animation: enabled at the launch boost; its events run T3 and
    /// Boost_ON.
    engine::Ref<engine::Component> cameraAnimator;

    // ---- controls and effects ----
    engine::Ref<engine::Node> Control;
    engine::Ref<Olvex_UIController> NOS;
    engine::Ref<Olvex_UIController> Gas;
    std::vector<engine::Ref<engine::Node>> NOS_Effect;
    engine::Ref<engine::Node> CameraSpeedEffect;
    engine::Ref<engine::Node> NOS_Script;

    // Components that other parts of the race own, enabled here through these links (an empty
    // link enables nothing): CarSpeed on Varnok and on Varnok1, NOS_Boost on NOS_Script, the
    // position rankings of the player car and of each opponent (parallel to AICars).
    engine::Ref<engine::Component> carSpeed;
    engine::Ref<engine::Component> carSpeed1;
    engine::Ref<engine::Component> nosBoost;
    engine::Ref<engine::Component> carRanking;
    std::vector<engine::Ref<engine::Component>> aiCarsRanking;
    /// DriftManager on Drift_Manager_Pannel, and the panel's canvas.
    engine::Ref<engine::Component> driftManager;
    engine::Ref<engine::Component> driftCanvas;

    // ---- rule objects ----
    engine::Ref<engine::Node> G_Time;
    engine::Ref<engine::Node> Timer;
    std::vector<engine::Ref<engine::Node>> Opponent_Poition;
    engine::Ref<engine::Node> Eliminated_Pannel;
    engine::Ref<engine::Node> CheckPointsPannel;
    engine::Ref<engine::Text> ShowCheckPoints;
    engine::Ref<engine::Node> Hits_Pannel;
    engine::Ref<engine::Node> DriftPoints;
    engine::Ref<engine::Node> Drift_Manager_Pannel;
    engine::Ref<engine::Node> Smoke;
    engine::Ref<engine::Node> positionIndicator;
    engine::Ref<engine::Node> positionPanel;
    std::vector<engine::Ref<engine::Node>> Laps;
    engine::Ref<engine::Node> Next;
    engine::Ref<engine::Node> Start321;

    // ---- pre-race table ----
    std::vector<engine::Ref<engine::Text>> OpponentNames;
    std::vector<engine::Ref<engine::Text>> ShowTime;
    std::vector<engine::Ref<engine::Node>> PlayerWith_Opponent;
    LevelDetail playerPos;
    /// The level description (receives `Data`) and its title (receives `data_title`).
    engine::Ref<engine::Text> Level_Description_Pause;
    engine::Ref<engine::Text> level_description_title;
    std::string Data;
    std::string data_title;

    // ---- panels of the button actions ----
    engine::Ref<engine::Node> Challenge_Pannel;
    engine::Ref<engine::Node> Challenge6_Pannel;

    /// Challenge4's knock-out raise window.
    bool Check_ = false;

    /// The running director (the last one whose first frame ran).
    static inline engine::Ref<RaceDirector> current;
    /// Game time at which this director handed the steering to the player; none yet.
    std::optional<double> handoverTime;

    const DirectorRow& row() const { return row_; }
    /// The class's name, as the report shows it.
    const char* ClassName() const { return row_.className; }
    /// The class-wide boost flag of this director's class.
    virtual bool& CarBoostFlag() = 0;

    /// The player car's controller (of the shown model when the car object holds several).
    Olvex_CarControllerV3* PlayerController() const;
    engine::RigidBody* PlayerBody() const;

    /// The roster rotation (set-up step d): advances `key` and returns the 1-based row to show,
    /// or 0 when the saved value lies outside the table (nothing is written then).
    static int AdvanceRoster(const char* key, int rows);

    // ---- the chain's steps (listed by name in each class) ----
    void T1();
    void T2();
    void AICar();
    void boostPlayerRace();
    void T2_();
    void CloseBooster();
    void startControl();
    void T3();
    void Boost_ON();
    void Raise_Check();
    void Clear_Check();

    void on_wake() override;
    void on_first_frame() override;
    void on_frame() override;
    void on_physics_step() override;
    void on_destroy() override;

protected:
    explicit RaceDirector(const DirectorRow& row) : row_(row) {}
    /// The button action of the class: closes its panel and runs the chain again from T1.
    void RunAgain(engine::Ref<engine::Node>& panel);

    // Helpers shared with GameStart.
    void SetUp();
    void ShowPreRaceCells();
    void RotateRoster();
    void WakeOpponents(int count);
    void DriveOpponents(int count, bool rankings);
    void SetTopSpeeds(int count, float factor);
    void SetMarkers(int count);
    void SetPose();
    void EnableCamera();
    void SetCarSpeed(bool on);
    void PressNos(bool on);
    void ReleaseBody();
    engine::Node* ShownModel() const;
    int Opponents(int count) const;

    const DirectorRow& row_;

private:
    bool launching_ = false;  // this director's launch boost is burning
};

/// One class of the family: its own class-wide CarBoost flag over the shared chain.
template <class Self>
class RaceDirectorOf : public RaceDirector {
public:
    /// Set by the director's set-up; read by T3; cleared when the NOS button is released.
    static inline bool CarBoost = false;
    bool& CarBoostFlag() override { return CarBoost; }

protected:
    using RaceDirector::RaceDirector;
};

/// The rows of the eight classes and of GameStart.
namespace director_rows {
const DirectorRow& Challenge_1();
const DirectorRow& Challenge_2();
const DirectorRow& Challenge3();
const DirectorRow& Challenge4();
const DirectorRow& Challenge5();
const DirectorRow& Challenge6();
const DirectorRow& Challenge7();
const DirectorRow& Challenge10();
const DirectorRow& GameStart();
}  // namespace director_rows

#define RACE_DIRECTOR_STEPS                                                                     \
    T1, T2, AICar, boostPlayerRace, T2_, CloseBooster, startControl, T3, Boost_ON, Raise_Check, \
        Clear_Check

class Challenge_1 : public RaceDirectorOf<Challenge_1> {
public:
    Challenge_1() : RaceDirectorOf(director_rows::Challenge_1()) {}
    void Continue() { RunAgain(Challenge_Pannel); }
    ENGINE_METHODS(Challenge_1, RACE_DIRECTOR_STEPS, Continue)
};

class Challenge_2 : public RaceDirectorOf<Challenge_2> {
public:
    Challenge_2() : RaceDirectorOf(director_rows::Challenge_2()) {}
    void Continue() { RunAgain(Challenge_Pannel); }
    ENGINE_METHODS(Challenge_2, RACE_DIRECTOR_STEPS, Continue)
};

class Challenge3 : public RaceDirectorOf<Challenge3> {
public:
    Challenge3() : RaceDirectorOf(director_rows::Challenge3()) {}
    void Continue() { RunAgain(Challenge_Pannel); }
    ENGINE_METHODS(Challenge3, RACE_DIRECTOR_STEPS, Continue)
};

class Challenge4 : public RaceDirectorOf<Challenge4> {
public:
    Challenge4() : RaceDirectorOf(director_rows::Challenge4()) {}
    void Eliminated_Press() { RunAgain(Eliminated_Pannel); }
    ENGINE_METHODS(Challenge4, RACE_DIRECTOR_STEPS, Eliminated_Press)
};

class Challenge5 : public RaceDirectorOf<Challenge5> {
public:
    Challenge5() : RaceDirectorOf(director_rows::Challenge5()) {}
    void CheckPoints_Press() { RunAgain(CheckPointsPannel); }
    ENGINE_METHODS(Challenge5, RACE_DIRECTOR_STEPS, CheckPoints_Press)
};

class Challenge6 : public RaceDirectorOf<Challenge6> {
public:
    Challenge6() : RaceDirectorOf(director_rows::Challenge6()) {}
    void Continue() { RunAgain(Challenge6_Pannel); }
    ENGINE_METHODS(Challenge6, RACE_DIRECTOR_STEPS, Continue)
};

class Challenge7 : public RaceDirectorOf<Challenge7> {
public:
    Challenge7() : RaceDirectorOf(director_rows::Challenge7()) {}
    void Continue() { RunAgain(Challenge_Pannel); }
    ENGINE_METHODS(Challenge7, RACE_DIRECTOR_STEPS, Continue)
};

class Challenge10 : public RaceDirectorOf<Challenge10> {
public:
    Challenge10() : RaceDirectorOf(director_rows::Challenge10()) {}
    void CheckPoints_Press() { RunAgain(CheckPointsPannel); }
    ENGINE_METHODS(Challenge10, RACE_DIRECTOR_STEPS, CheckPoints_Press)
};
