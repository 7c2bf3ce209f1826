#pragma once
// The vehicle: one component on every car of the race, the player's and every opponent's. It
// owns the car's body and wheels, the engine and gearbox, the steering and stability aids, NOS,
// collisions and damage, sounds, and the hooks by which the race drives and watches the car.
//
// Every frame: drift feed, inputs (held while the car may not be driven), sounds, reset check,
// damage repair, steering-wheel model, indicator timer, steering gate, launch meter.
// Every physics step: gear tables, engine speed, gearbox and clutch (while driven), anti-roll
// bars, drift detection, rev limiter, turbo, NOS (after the first 5 s), steering and traction
// aids and the ESP check, the drift behaviour's yaw push, and the centre of mass.
// The wheels do their own work in their own frame and physics step.
//
// Inputs: exactly one driver fills them (DriverInput.h): the player's touch chain or keyboard
// step, the computer driver while `AIController`, or a script while `scriptDriven`.
//
// Class-wide values with several cars. Every car of a race runs the same code, so each value
// below is written by every car; what it holds with several cars:
// - `quorinInstance`: read by the boost camera as the player's car. Every car writing itself
//   there would leave it on whichever opponent started last, and the camera would read that
//   opponent's NOS as the player's. It holds the car tagged "Player" whose first frame ran last;
//   any other car takes it only while it holds no live player car (so a lone car still has it).
// - `isBoost`: the player's boost flag (the gas-pedal hooks write it too); with every car
//   writing it each step, an opponent's burn, or its idle tank, would be read as the player's.
//   Only the player's car (chosen as for `quorinInstance`) writes it from its NOS step.
// - the automatic reverse: a car's first frame gives it (on for a car that is not
//   computer-driven, off for a computer-driven one). Written into the shared settings'
//   `autoReverse`, an opponent starting after the player would turn the player's automatic
//   reverse off; so each car keeps its own (`autoReverse()` reads it from its first frame on)
//   and the shared settings are left as they are. A lone car reverses as it would otherwise.
// - `ButtonsCode::isFirstBoost`: the start chain's launch boost; every car more than 5 s past
//   waking burns NOS while it is set, opponents too, as written.
// - `ButtonsCode::playerCarControl`: read only by the car tagged "Player" (the steering gate);
//   likewise only that car feeds the drift scoring (`manager`).
// - `OnOlvexPlayerSpawned`, `OnOlvexAISpawned`: raised by every car; the touch chain refills its
//   car list on a player's spawn.
// - The settings' fixed step length: every car sets the same value when it wakes.
// - The scene's skid-mark ring (Olvex_Skidmarks) takes every car's marks, as written: with
//   several cars its 1024 marks fill sooner.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/math/curve.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "game/player_car/DriverInput.h"
#include "game/player_car/Olvex_Settings.h"

class Olvex_WheelCollider;
class Olvex_Camera;
class DriftManager;
class currentwaypoint;

class Olvex_CarControllerV3 : public engine::Component {
public:
    enum class WheelType { FWD, RWD, AWD, BIASED };
    enum class SteeringWheelRotateAround { XAxis, YAxis, ZAxis };
    enum class IndicatorsOn { Off, Right, Left, All };

    /// One deformable mesh's undeformed vertex positions.
    struct originalMeshVerts {
        std::vector<engine::Vec3> meshVerts;
    };

    Olvex_CarControllerV3();
    ~Olvex_CarControllerV3() override;

    // ---- links and wheels ------------------------------------------------------------------
    engine::Ref<DriftManager> manager;
    std::shared_ptr<Olvex_Settings> OlvexSettingsInstance;
    engine::Ref<engine::RigidBody> rigid;
    bool sleepingRigid = false;
    bool AIController = false;
    engine::Ref<engine::Node> FrontLeftWheelTransform, FrontRightWheelTransform,
        RearLeftWheelTransform, RearRightWheelTransform;
    engine::Ref<Olvex_WheelCollider> FrontLeftWheelCollider, FrontRightWheelCollider,
        RearLeftWheelCollider, RearRightWheelCollider;
    std::vector<engine::Ref<Olvex_WheelCollider>> allWheelColliders;
    std::vector<engine::Ref<engine::Node>> ExtraRearWheelsTransform;
    std::vector<engine::Ref<Olvex_WheelCollider>> ExtraRearWheelsCollider;
    bool applyEngineTorqueToExtraRearWheelColliders = true;
    engine::Ref<engine::Node> SteeringWheel;
    engine::Quat orgSteeringWheelRot{1, 0, 0, 0};
    SteeringWheelRotateAround steeringWheelRotateAround = SteeringWheelRotateAround::XAxis;
    float steeringWheelAngleMultiplier = 3;
    WheelType _wheelTypeChoise = WheelType::RWD;
    float biasedWheelTorque = 100;
    engine::Ref<engine::Node> COM;

    // ---- engine and gearbox ----------------------------------------------------------------
    bool canControl = true;
    bool engineRunning = false;
    bool semiAutomaticGear = false;
    bool canGoReverseNow = false;
    std::vector<engine::Curve> engineTorqueCurve;
    std::vector<float> targetSpeedForGear;
    std::vector<float> maxSpeedForGear;
    float engineTorque = 2000;
    float brakeTorque = 2000;
    float maxEngineRPM = 7000;
    float minEngineRPM = 1000;
    float engineInertia = 1;
    bool useRevLimiter = true;
    bool useClutchMarginAtFirstGear = true;
    float steerAngle = 40;
    float highspeedsteerAngle = 15;
    float highspeedsteerAngleAtspeed = 100;
    float antiRollFrontHorizontal = 5000;
    float antiRollRearHorizontal = 5000;
    float antiRollVertical = 0;
    float speed = 0;
    float orgMaxSpeed = 0;
    float maxspeed = 220;
    float resetTime = 0;
    float orgSteerAngle = 0;
    float fuelInput = 0;
    int currentGear = 0;
    int totalGears = 6;
    float gearShiftingDelay = 0.35f;
    float gearShiftingThreshold = 0.85f;
    float clutchInertia = 0.25f;
    float orgGearShiftingThreshold = 0;
    bool changingGear = false;
    bool NGear = false;
    int direction = 1;
    float launched = 0;
    bool autoGenerateGearCurves = true;
    bool autoGenerateTargetSpeedsForChangingGear = true;

    // ---- sounds ----------------------------------------------------------------------------
    engine::Ref<engine::AudioSource> engineStartSound;
    engine::AudioClipPtr engineStartClip;
    engine::Ref<engine::AudioSource> engineSoundOn;
    engine::AudioClipPtr engineClipOn;
    engine::Ref<engine::AudioSource> engineSoundOff;
    engine::AudioClipPtr engineClipOff;
    engine::Ref<engine::AudioSource> engineSoundIdle;
    engine::AudioClipPtr engineClipIdle;
    engine::Ref<engine::AudioSource> gearShiftingSound, crashSound, reversingSound, windSound,
        brakeSound, NOSSound, turboSound, blowSound;
    float minEngineSoundPitch = 0.75f;
    float maxEngineSoundPitch = 1.75f;
    float minEngineSoundVolume = 0.05f;
    float maxEngineSoundVolume = 0.85f;
    engine::Ref<engine::Node> allContactParticles;

    // ---- inputs ----------------------------------------------------------------------------
    float gasInput = 0;
    float brakeInput = 0;
    float steerInput = 0;
    float clutchInput = 0;
    float handbrakeInput = 0;
    float boostInput = 1;
    bool cutGas = false;
    float idleInput = 0;
    bool permanentGas = true;
    bool AutoRace = false;
    /// True while the player's car burns NOS (see the top of this file).
    static inline bool isBoost = false;
    bool boostcheck = false;
    float _steerInput = 0;
    float engineRPM = 0;
    float rawEngineRPM = 0;
    /// A script drives this car (tests and headless runs); see Driver().
    bool scriptDriven = false;

    // ---- body and lights -------------------------------------------------------------------
    engine::Ref<engine::Node> chassis;
    float chassisVerticalLean = 4;
    float chassisHorizontalLean = 4;
    bool lowBeamHeadLightsOn = false;
    bool highBeamHeadLightsOn = false;
    IndicatorsOn indicatorsOn = IndicatorsOn::Off;
    float indicatorTimer = 0;

    // ---- damage ----------------------------------------------------------------------------
    bool useDamage = true;
    std::vector<originalMeshVerts> originalMeshData;
    /// The dentable meshes of the body; each car edits its own copies (made when it wakes).
    std::vector<engine::Ref<engine::MeshFilter>> deformableMeshFilters;
    float randomizeVertices = 1;
    float damageRadius = 0.5f;
    float minimumVertDistanceForDamagedMesh = 0.002f;
    bool repaired = true;
    float maximumDamage = 0.5f;
    float minimumCollisionForce = 5;
    float damageMultiplier = 1;
    int maximumContactSparkle = 5;
    std::vector<engine::Ref<engine::Node>> contactSparkeList;
    bool repairNow = false;
    engine::Vec3 localVector{0, 0, 0};
    engine::Quat rot{1, 0, 0, 0};

    // ---- stability aids --------------------------------------------------------------------
    float oldRotation = 0;
    engine::Ref<engine::Node> velocityDirection;
    engine::Ref<engine::Node> steeringDirection;
    float velocityAngle = 0;
    float angle = 0;
    float angularVelo = 0;
    bool ABS = true, TCS = true, ESP = true, steeringHelper = true, tractionHelper = true;
    float ABSThreshold = 0.35f;
    float TCSStrength = 1;
    float ESPThreshold = 0.25f;
    float ESPStrength = 0.25f;
    float steerHelperLinearVelStrength = 0.1f;
    float steerHelperAngularVelStrength = 0.1f;
    float tractionHelperStrength = 0.1f;
    bool ABSAct = false, TCSAct = false, ESPAct = false, overSteering = false,
         underSteering = false;
    float driftAngle = 0;
    bool driftingNow = false;
    bool applyCounterSteering = true;
    float frontSlip = 0;
    float rearSlip = 0;

    // ---- NOS and turbo ---------------------------------------------------------------------
    float turboBoost = 0;
    float NoS = 100;
    float NoSConsumption = 25;
    float NoSRegenerateTime = 0;
    bool useNOS = true;
    bool useTurbo = false;

    // ---- others ----------------------------------------------------------------------------
    engine::Ref<Olvex_Camera> carCamera;
    int NosRegenerationTime = 25;
    float lastTime = 0;

    // ---- class-wide ------------------------------------------------------------------------
    static inline engine::Event<Olvex_CarControllerV3*> OnOlvexPlayerSpawned;
    static inline engine::Event<Olvex_CarControllerV3*> OnOlvexAISpawned;
    /// The player's car: the one tagged "Player" whose first frame ran last (see the top of this
    /// file).
    static inline engine::Ref<Olvex_CarControllerV3> quorinInstance;

    // ---- accessors -------------------------------------------------------------------------
    // The settings and the effective inputs are read many times a step and a frame, by the car,
    // its wheels and its lamps: defined here so that their callers need no call for them.
    /// The shared settings, loaded on first use.
    Olvex_Settings& OlvexSettings() { return Olvex_Settings::Cached(OlvexSettingsInstance); }
    bool runEngineAtAwake();
    /// The automatic reverse: the settings' value until this car's first frame, then this car's
    /// own (see the top of this file).
    bool autoReverse();
    bool automaticGear() { return OlvexSettings().useAutomaticGear; }
    engine::Template contactSparkle();
    /// The effective gas, 0..1 (the brake pedal while reversing with an automatic gearbox).
    float _gasInput() {
        if (fuelInput <= 0.25f) return 0;
        if (changingGear || cutGas) return 0;
        if (!automaticGear() || semiAutomaticGear) return engine::math::clamp01(gasInput);
        return direction == 1 ? engine::math::clamp01(gasInput) : engine::math::clamp01(brakeInput);
    }
    /// The effective brake, 0..1 (the gas pedal while reversing with an automatic gearbox).
    float _brakeInput() {
        if (!automaticGear() || semiAutomaticGear) return engine::math::clamp01(brakeInput);
        if (cutGas) return 0;
        return direction == 1 ? engine::math::clamp01(brakeInput) : engine::math::clamp01(gasInput);
    }
    /// The NOS multiplier of the motor torque.
    float _boostInput() {
        if (useNOS && NoS > 5 && _gasInput() >= 0.5f) return boostInput;
        return 1;
    }

    // ---- the driver seam -------------------------------------------------------------------
    /// Who fills this car's inputs now: a script while `scriptDriven`, else the computer driver
    /// while `AIController`, else the player.
    DriverInput::Driver Driver() const;
    /// Writes one driver's commands into the input fields; refused (false) when `who` does not
    /// drive this car now.
    bool Drive(DriverInput::Driver who, const DriverInput& input);
    /// The input fields as one record.
    DriverInput Inputs() const;

    // ---- operations ------------------------------------------------------------------------
    void StartEngine();
    void KillOrStartEngine();
    void KillEngine();
    /// Puts the car back on the course at its last waypoint.
    void WrongWayOfCar();
    /// Makes the body non-kinematic (run 0.2 s after a reset or respawn).
    void T1();
    /// Engine sound update, called by each driven wheel after it applies motor torque.
    void ApplyEngineSound(float input);
    /// The engine start: 1 s to running, then 1 s more.
    engine::Routine StartEngineDelayed();
    /// A gear change to `gear` (-1 reverse), taking `gearShiftingDelay` without drive.
    engine::Routine ChangingGear(int gear);

    // ---- lifecycle -------------------------------------------------------------------------
    void on_wake() override;
    void on_first_frame() override;
    void on_switch_on() override;
    void on_switch_off() override;
    void on_frame() override;
    void on_physics_step() override;
    void on_contact_begin(const engine::Contact& contact) override;
    void on_contact_end(const engine::Contact& contact) override;
    void on_overlay() override;

    ENGINE_METHODS(Olvex_CarControllerV3, StartEngine, KillOrStartEngine, KillEngine, WrongWayOfCar,
                   T1, StartEngineDelayed, ChangingGear)

    // ---- steps, one per concern (public so that tests can drive them one at a time) --------
    /// Builds the gear tables and, when the top speed or shift threshold changed, the torque
    /// curves (dropping to gear 0).
    void TorqueCurve();
    void Engine();
    void GearBox();
    void Clutch();
    void RevLimiter();
    void Turbo();
    void NOS();
    void SteerHelper();
    void TractionHelper();
    void ESPCheck();
    void AntiRollBars();
    void DriftCheck();
    /// Drift detection from the rear-right wheel's sideways slip `s`.
    void DriftDetect(float s);
    /// The drift behaviour's yaw push.
    void DriftYawPush();
    void SteeringLock();
    void KeyboardInputs();
    /// The up-shift speed of gear `i`: the table's entry, or its formula value when the table
    /// has none (a one-gear car).
    float TargetSpeedForGear(int i) const;
    /// The telemetry overlay's lines, in order (drawn with the settings' `useTelemetry` while
    /// the car can be controlled).
    std::vector<std::string> TelemetryLines();

    /// Motor torque for one wheel and its share (Part of each wheel's frame step).
    float DriveShare(const Olvex_WheelCollider& wheel) const;
    bool IsDriven(const Olvex_WheelCollider& wheel) const;

    /// Where a wheel sits on this car: the one place that decides it, for the drive shares,
    /// the steering and the brakes.
    enum class WheelPlace { FrontLeft, FrontRight, RearLeft, RearRight, ExtraRear, None };
    WheelPlace PlaceOf(const Olvex_WheelCollider& wheel) const;
    static bool IsFront(WheelPlace p) {
        return p == WheelPlace::FrontLeft || p == WheelPlace::FrontRight;
    }
    static bool IsRear(WheelPlace p) {
        return p == WheelPlace::RearLeft || p == WheelPlace::RearRight;
    }
    /// The share and the drive of the wheel at `place` (a wheel looks its place up once a
    /// frame for all of its commands).
    float DriveShare(WheelPlace place) const;
    bool IsDriven(WheelPlace place) const;

private:
    void ApplyBehaviour();
    void SoundsInitialize();
    void Sounds();
    void DamageInit();
    void Repair();
    /// Sparks at `point`: every free spark system before the first busy one.
    void ContactSparkles(const engine::Vec3& point);
    /// Dents mesh `i` at the contact points by `localVector` scaled with `c`.
    void DeformMesh(std::size_t i, const engine::Contact& contact, float c);
    void CrashSound(const engine::Contact& contact);
    void CollisionCamera(const engine::Contact& contact);
    void ResetCar();
    /// Zeroes the body's linear and angular velocity.
    void StopBody();
    void SteeringWheelControl();
    void DetachCamera();
    // Sound seams of the drivetrain (the car's sound set-up fills them).
    void ReversingSound();
    void PlayGearShiftSound(const engine::AudioClipPtr& clip);
    void PlayEngineStartSound();
    void EnsureNOSSounds();
    void NOSSoundOn(bool burning);
    void TurboSound();

    /// The road-scroll flag of the animated road, driven by the car named "Varnok".
    void RoadScrollHook();

    /// Whether this car is the player's car for the class-wide values above.
    bool IsPlayersCar() const;

    // The steps that read the body's forward speed, given it: the physics step reads it once
    // for all of them.
    void Engine(float forward);
    void GearBox(float forward);
    void SteerHelper(float forward);
    /// Fills the top and up-shift speed tables from what they are built from, unless they
    /// already hold what those values give.
    void GearTables();

    bool loggedMissingLinks_ = false;
    std::optional<bool> autoReverse_;
    bool steeringWheelRestCaptured_ = false;
    // What the gear tables were last built from (the tables are the drivetrain's own: nothing
    // else writes them).
    struct GearTableKey {
        int gears = 0;
        float maxspeed = 0;
        float threshold = 0;
        bool autoTargets = false;
        bool operator==(const GearTableKey&) const = default;
    };
    std::optional<GearTableKey> gearTablesFrom_;
};
