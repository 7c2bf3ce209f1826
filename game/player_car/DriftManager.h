#pragma once
// Drift scoring of the race HUD. The player's car feeds it every frame (sliding flag, speed)
// and signals the start and the end of slides every physics step. Points gather while the car
// slides, each drift is multiplied by a factor that grows every `driftFactorDelay` seconds, and
// the banked total is saved under "TDS" for the drift level's finish gate.
//
// Modes: Normal (a fence contact loses the drift in progress), Power (a health bar that fills
// while sliding), Delay (a bar that must empty before points count), DelayPower (both).

#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

enum class DriftMode { Normal = 0, Power = 1, Delay = 2, DelayPower = 3 };

class DriftManager : public engine::Component {
public:
    DriftMode driftMode = DriftMode::Normal;
    float driftScore = 0;
    float totalDriftScore = 0;
    float bestDrift = 0;

    engine::Ref<engine::Text> driftScoreText, totalDriftScoreText, driftFactorText;
    engine::Ref<engine::Node> driftScoreMenu, Drift_Smoke, DriftFailed;

    bool isDrifting = false;
    bool isDriftingTemp = false;
    float speed = 0;
    bool saved = true;
    float driftFactor = 1;
    float driftFactorDelay = 1;
    float driftTime = 1;
    bool collided = false;
    bool able = false;

    engine::Ref<engine::Slider> healthSlider;
    engine::Ref<engine::Image> healthSliderImage;
    engine::Ref<engine::Node> damageIcon;
    float maxHealth = 300;

    engine::Ref<engine::Image> delaySliderImage;
    bool canDrift = false;
    float driftDelaySpeed = 10;

    bool roadDetection = false;
    std::string roadTag = "Road";
    engine::Ref<engine::Node> raycastSpot;
    bool isOnRoad = false;
    bool showDebug = false;

    /// A slide goes on: cancels every pending stop check.
    void StartDrfit();
    /// The car does not slide this step: checks `driftTime` seconds later whether it still
    /// does not, and then ends the drift.
    void StopDrift();
    /// The delayed check of StopDrift.
    void CheckStop();
    /// The start gift: the total becomes at least a random 100..149.
    void GiveRandomDriftPoints();
    /// Hides the failed sign.
    void dis();
    /// Scoring may go on again after a fence contact.
    void dis2();
    /// Writes "TDS" = the whole banked total.
    void SaveTotal();

    /// The health bar's value (0 without a bar).
    float Health() const { return health_; }
    /// The delay bar's fill, 0..1.
    float DelayFill() const { return delayFill_; }
    bool PanelShown() const;

    void on_first_frame() override;
    void on_frame() override;

    engine::Routine SaveRoutine();
    engine::Routine RoadProbe();
    engine::Routine FactorRoutine();

    ENGINE_METHODS(DriftManager, StartDrfit, StopDrift, CheckStop, GiveRandomDriftPoints, dis, dis2,
                   SaveRoutine, RoadProbe, FactorRoutine)

private:
    void NormalFrame();
    void PowerFrame();
    void DelayFrame(bool power);
    /// The drifting branch shared by the modes; `power` adds the health changes.
    void DriftingBranch(bool power);
    void Bank();
    void OpenPanel();
    void ClosePanel();
    void HealthColour();
    void SetHealth(float h);
    void SetDelayFill(float f);
    void ShowFactor();
    bool Scores() const;

    float health_ = 0;
    float delayFill_ = 1;
    bool panelOpen_ = false;
};
