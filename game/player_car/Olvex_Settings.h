#pragma once
// The car package's shared settings: one object loaded by name and shared by every car and
// every other reader, so a write through one changes it for all.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/assets.h"
#include "engine/input/input.h"

class Olvex_Settings {
public:
    enum class BehaviorType { Simulator, Racing, SemiArcade, Drift, Fun, Custom };
    enum class ControllerType { Keyboard, Mobile, Custom };
    enum class Units { KMH, MPH };
    /// Which interface the dashboard draws on (None: no dashboard).
    enum class UIType { UI, None };

    /// The name it is loaded by.
    static constexpr const char* kAssetName = "OlvexAssets/Olvex_Settings";
    /// The shared object (a fresh one, after the error line, when the game ships none).
    static std::shared_ptr<Olvex_Settings> Load();
    /// The accessor every component reads the settings through: the object in its own `cache`,
    /// loaded into it on first use.
    static Olvex_Settings& Cached(std::shared_ptr<Olvex_Settings>& cache) {
        if (!cache) cache = Load();
        return *cache;
    }

    bool overrideFixedTimeStep = true;
    float fixedTimeStep = 0.02f;
    float maxAngularVelocity = 6;

    BehaviorType behaviorType = BehaviorType::Simulator;
    bool useFixedWheelColliders = true;
    ControllerType controllerType = ControllerType::Keyboard;

    std::string verticalInput = "Vertical";
    std::string horizontalInput = "Horizontal";

    engine::Key handbrakeKB = engine::Key::Space;
    engine::Key startEngineKB = engine::Key::I;
    engine::Key lowBeamHeadlightsKB = engine::Key::L;
    engine::Key highBeamHeadlightsKB = engine::Key::K;
    engine::Key rightIndicatorKB = engine::Key::E;
    engine::Key leftIndicatorKB = engine::Key::Q;
    engine::Key hazardIndicatorKB = engine::Key::Z;
    engine::Key shiftGearUp = engine::Key::LeftShift;
    engine::Key shiftGearDown = engine::Key::LeftCtrl;
    engine::Key NGear = engine::Key::N;
    engine::Key boostKB = engine::Key::F;
    engine::Key slowMotionKB = engine::Key::G;
    engine::Key changeCameraKB = engine::Key::C;
    engine::Key enterExitVehicleKB = engine::Key::E;

    bool useAutomaticGear = true;
    bool runEngineAtAwake = true;
    bool keepEnginesAlive = true;
    bool autoReverse = true;
    bool autoReset = true;

    engine::Template contactParticles;
    Units units = Units::KMH;
    UIType uiType = UIType::UI;
    bool useTelemetry = false;

    bool useAccelerometerForSteering = false;
    bool useSteeringWheelForSteering = false;
    float UIButtonSensitivity = 3;
    float UIButtonGravity = 5;
    float gyroSensitivity = 2;

    bool useLightsAsVertexLights = true;
    bool useLightProjectorForLightingEffect = false;

    engine::Template chassisJoint, exhaustGas, skidmarksManager, projector, headLights, brakeLights,
        reverseLights, indicatorLights, mirrors, OlvexMainCamera, hoodCamera, cinematicCamera,
        OlvexCanvas;
    int projectorIgnoreLayer = 0;

    bool dontUseAnyParticleEffects = false;
    bool dontUseChassisJoint = false;
    bool dontUseSkidmarks = false;

    std::vector<engine::AudioClipPtr> gearShiftingClips;
    std::vector<engine::AudioClipPtr> crashClips;
    engine::AudioClipPtr reversingClip, windClip, brakeClip, indicatorClip, NOSClip, turboClip;
    std::vector<engine::AudioClipPtr> blowoutClip;
    std::vector<engine::AudioClipPtr> exhaustFlameClips;

    bool useSharedAudioSources = true;
    float maxGearShiftingSoundVolume = 0.25f;
    float maxCrashSoundVolume = 1;
    float maxWindSoundVolume = 0.1f;
    float maxBrakeSoundVolume = 0.1f;
};
