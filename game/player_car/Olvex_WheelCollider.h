#pragma once
// One wheel of a car: places the visible wheel on the ground, tilts it by its camber, applies
// the car's engine, brake and steering commands, picks the tyre friction from the ground under
// it (physic materials and the terrain's splat map), raises tyre smoke, plays the skid sound
// and leaves skid marks.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/particle_system.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_GroundMaterials.h"
#include "game/player_car/Olvex_Settings.h"

class Olvex_Skidmarks;

class Olvex_WheelCollider : public engine::Component {
public:
    bool Skid_Marks = false;
    std::shared_ptr<Olvex_Settings> OlvexSettingsInstance;
    std::shared_ptr<Olvex_GroundMaterials> OlvexGroundMaterialsInstance;
    engine::Ref<Olvex_CarControllerV3> Olvex;
    engine::Ref<engine::WheelCollider> _wheelCollider;
    engine::Ref<Olvex_CarControllerV3> carController;
    engine::Ref<engine::RigidBody> rigid;
    std::vector<engine::Ref<Olvex_WheelCollider>> allWheelColliders;
    engine::Ref<engine::Node> wheelModel;
    float wheelRotation = 0;
    float camber = 0;
    float wheelRPMToSpeed = 0;
    engine::Ref<Olvex_Skidmarks> skidmarks;
    float startSlipValue = 0.25f;
    int lastSkidmark = -1;
    float wheelSlipAmountForward = 0;
    float wheelSlipAmountSideways = 0;
    float totalSlip = 0;
    float orgForwardStiffness = 1;
    float orgSidewaysStiffness = 1;
    engine::WheelFrictionCurve forwardFrictionCurve;
    engine::WheelFrictionCurve sidewaysFrictionCurve;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipPtr audioClip;
    std::vector<engine::Ref<engine::ParticleSystem>> allWheelParticles;
    bool emission = false;
    float tractionHelpedSidewaysStiffness = 1;
    float minForwardStiffness = 0.75f;
    float maxForwardStiffness = 1;
    float minSidewaysStiffness = 0.75f;
    float maxSidewaysStiffness = 1;

    /// The engine wheel collider on this node (fetched on first use). Defined here: the wheel
    /// and its car read it many times a step and a frame.
    engine::WheelCollider& wheelCollider() {
        if (engine::WheelCollider* wc = _wheelCollider.get()) return *wc;
        return FetchWheelCollider();
    }
    /// True when another wheel of the car slips more than this one.
    bool isSkidding();
    /// The curve with new extremum and asymptote values; stiffness unchanged.
    static engine::WheelFrictionCurve SetFrictionCurves(engine::WheelFrictionCurve curve,
                                                        float extremumSlip, float extremumValue,
                                                        float asymptoteSlip, float asymptoteValue);

    void ApplyMotorTorque(float torque);
    void ApplyBrakeTorque(float brake);
    /// The brake command after the anti-lock rule, for a wheel with `forwardSlip`.
    float AntiLockBrake(float brake, float forwardSlip);
    void ApplySteering();

    void on_wake() override;
    void on_first_frame() override;
    void on_frame() override;
    void on_physics_step() override;

    // Steps, public so that tests can run them one at a time.
    void WheelAlign();
    void Camber();
    void SkidMarks();
    void Frictions();
    void Audio();
    /// The front wheels are the car's front-left and front-right wheel.
    bool IsFront() const;

private:
    // The last rotation `Camber` read, the camber it set and the rotation that gave.
    engine::Quat camberFrom_{1, 0, 0, 0};
    engine::Quat camberTo_{1, 0, 0, 0};
    float camberAngle_ = 0;
    bool camberKnown_ = false;
    // The steer part of the drawn model's turn, for the steer angle with these bits.
    engine::Quat steerTurn_{1, 0, 0, 0};
    std::uint32_t steerTurnBits_ = 0;
    bool steerTurnKnown_ = false;

    engine::WheelCollider& FetchWheelCollider();
    /// Where this wheel sits on its car (None before it woke).
    Olvex_CarControllerV3::WheelPlace Place() const;
    Olvex_Settings& Settings();
    void Brakes(Olvex_CarControllerV3::WheelPlace place, float forwardSlip);
    // The steps above with the ground hit read once for them; `forwardSlip` is the hit's.
    void ApplyMotorTorque(float torque, float forwardSlip);
    void ApplyBrakeTorque(float brake, float forwardSlip);
    void SkidMarks(const engine::WheelHit& hit, bool grounded);
    void Frictions(const engine::WheelHit& hit, bool grounded);
    void ApplyFriction(const GroundMaterialFrictions& entry, int index, bool smoke_by_drift,
                       const engine::WheelHit& hit);
    void DriftShaping();
    void SmokeFor(int index, bool on);
    void SetupBehaviourCurves();
    engine::Quat ModelTurn(float spin, float steer);
    bool CarIsOn() const;
    engine::Ref<engine::AudioSource> CreateSkidSource(engine::Node& car);

    bool logged_ = false;
};
