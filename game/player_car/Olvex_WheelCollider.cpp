/*
 * Drives one wheel of a car through its engine wheel collider. Waking gathers the car, body, skid
 * marks, sound and smoke and sets the friction curves. Each frame poses the model and sends
 * torque, steering and brake commands; each physics step turns the contact into skid marks,
 * friction and sound. That order matters, as Audio reads the slip total SkidMarks stores and the
 * clip Frictions picks. The two friction curves are members edited here and take effect only when
 * copied to the collider.
 */
#include "game/player_car/Olvex_WheelCollider.h"

#include <bit>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/common/SceneLinks.h"
#include "game/common/Tags.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_CreateAudioSource.h"
#include "game/player_car/Olvex_Skidmarks.h"
#include "game/player_car/TerrainSurface.h"

using engine::Vec3;
using engine::math::clamp;
using engine::math::lerp;
using Behavior = Olvex_Settings::BehaviorType;

namespace {

// Serves both as the name of a source made here and as the last part of the path to the shared
// one.
constexpr const char* kSkidSound = "Skid Sound AudioSource";

// A friction curve by behaviour: extremum slip and value, asymptote slip and value.
struct CurveRow {
    float es, ev, as, av;
};
// One behaviour's two curves, and the limits within which the wheel's force application distance
// is held.
struct BehaviourRow {
    CurveRow forward, sideways;
    float force_min, force_max;
};

// The rows are static, so the returned pointer stays valid. Custom gives null, which tells the
// caller to keep the collider's own curves.
const BehaviourRow* behaviour_row(Behavior b) {
    static const BehaviourRow simulator{{0.2f, 1, 0.8f, 0.75f}, {0.25f, 1, 0.5f, 0.75f}, 0.1f, 1};
    static const BehaviourRow racing{{0.2f, 1, 0.8f, 0.75f}, {0.3f, 1, 0.25f, 0.75f}, 0.25f, 1};
    static const BehaviourRow semi{{0.2f, 2, 2, 2}, {0.25f, 2, 2, 2}, 0.35f, 1};
    static const BehaviourRow drift{{0.25f, 1, 0.8f, 0.5f}, {0.4f, 1, 0.5f, 0.75f}, 0.1f, 1};
    static const BehaviourRow fun{{0.2f, 2, 2, 2}, {0.25f, 2, 2, 2}, 0.75f, 2};
    switch (b) {
        case Behavior::Simulator: return &simulator;
        case Behavior::Racing: return &racing;
        case Behavior::SemiArcade: return &semi;
        case Behavior::Drift: return &drift;
        case Behavior::Fun: return &fun;
        case Behavior::Custom: return nullptr;
    }
    return nullptr;
}

// An exact test with no tolerance: (0, 0, 0.001) does not count as zero.
bool is_zero(const Vec3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

}  // namespace

// The curve comes in by value, so the caller must assign the result. Stiffness is not touched and
// passes through as it was.
engine::WheelFrictionCurve Olvex_WheelCollider::SetFrictionCurves(engine::WheelFrictionCurve curve,
                                                                  float extremumSlip,
                                                                  float extremumValue,
                                                                  float asymptoteSlip,
                                                                  float asymptoteValue) {
    curve.extremum_slip = extremumSlip;
    curve.extremum_value = extremumValue;
    curve.asymptote_slip = asymptoteSlip;
    curve.asymptote_value = asymptoteValue;
    return curve;
}

// Dereferences the component without a test, so it must be present; on_wake checks for it before
// its own first use.
engine::WheelCollider& Olvex_WheelCollider::FetchWheelCollider() {
    _wheelCollider = get_component<engine::WheelCollider>();
    return *_wheelCollider;
}

Olvex_Settings& Olvex_WheelCollider::Settings() {
    return Olvex_Settings::Cached(OlvexSettingsInstance);
}

// The car decides which corner this wheel is; without a car the answer is None.
Olvex_CarControllerV3::WheelPlace Olvex_WheelCollider::Place() const {
    return carController ? carController->PlaceOf(*this) : Olvex_CarControllerV3::WheelPlace::None;
}

bool Olvex_WheelCollider::IsFront() const { return Olvex_CarControllerV3::IsFront(Place()); }

// Both update methods begin with this test, so a wheel that found no car, or whose car is switched
// off, does nothing.
bool Olvex_WheelCollider::CarIsOn() const {
    return carController && carController->is_active_and_enabled();
}

// ---- set-up ----------------------------------------------------------------------------------

void Olvex_WheelCollider::on_wake() {
    // The car comes first because the rigid body and the audio parent are both reached through it.
    carController = get_component_in_parent<Olvex_CarControllerV3>();
    if (links::missing(*this, !carController, "wheel", "car controller in its parents", logged_))
        return;
    if (links::missing(*this, !get_component<engine::WheelCollider>(), "wheel",
                       "engine wheel collider", logged_))
        return;
    rigid = carController->get_component<engine::RigidBody>();
    if (links::missing(*this, !rigid, "wheel", "rigid body on its car", logged_)) return;
    // The link is read only for the drift smoke: a wheel without it drives, brakes and steers
    // with its car and raises smoke by its own slip alone.
    if (!Olvex)
        engine::log::warning(engine::cat("wheel \"", node().name(),
                                         "\" has no link to its car (Olvex): no drift smoke"));
    OlvexGroundMaterialsInstance = Olvex_GroundMaterials::instance();

    if (!Settings().dontUseSkidmarks) {
        // An existing manager is preferred and one is made only when none is found, so that the
        // wheels of a scene can share it. With neither, `skidmarks` stays null and SkidMarks just
        // measures slip.
        skidmarks = engine::find_first<Olvex_Skidmarks>();
        if (!skidmarks && Settings().skidmarksManager) {
            engine::Node* made =
                engine::instantiate(Settings().skidmarksManager, Vec3(0), engine::Quat(1, 0, 0, 0));
            if (made) skidmarks = made->get_component<Olvex_Skidmarks>();
        }
    }

    engine::WheelCollider& wc = wheelCollider();
    // The wheel's mass follows the body's: a car of 1500 gets wheels of 100.
    wc.mass = rigid->mass() / 15;
    // Must run before the stiffnesses are saved, since it is what loads the curves from the
    // collider. The saved values are those Frictions goes back to on ground that matches no entry.
    SetupBehaviourCurves();
    orgForwardStiffness = forwardFrictionCurve.stiffness;
    orgSidewaysStiffness = sidewaysFrictionCurve.stiffness;
    wc.forward_friction = forwardFrictionCurve;
    wc.sideways_friction = sidewaysFrictionCurve;

    engine::Node& car = carController->node();
    if (!Settings().useSharedAudioSources) {
        // A source of its own is moved to the wheel, so its sound comes from there. The shared one
        // below is left where it is, and is replaced by a new one if it cannot be found.
        audioSource = CreateSkidSource(car);
        audioSource->transform().set_position(transform().position());
    } else {
        engine::Node* shared = car.find_child(std::string("All Audio Sources/") + kSkidSound);
        audioSource = shared ? shared->get_component<engine::AudioSource>() : nullptr;
        if (!audioSource) audioSource = CreateSkidSource(car);
    }

    if (!Settings().dontUseAnyParticleEffects && OlvexGroundMaterialsInstance) {
        // Adds one slot for each friction entry, even when no particle system was made. An entry's
        // index is therefore also its smoke's index, which SmokeFor relies on.
        for (const auto& entry : OlvexGroundMaterialsInstance->frictions) {
            engine::Node* smoke = engine::instantiate(entry.groundParticles, &node());
            engine::ParticleSystem* ps =
                smoke ? smoke->get_component<engine::ParticleSystem>() : nullptr;
            // Smoke starts switched off; only slip or drift on the matching ground turns it on.
            if (ps) ps->emission_enabled = false;
            allWheelParticles.emplace_back(ps);
        }
    }
}

void Olvex_WheelCollider::SetupBehaviourCurves() {
    engine::WheelCollider& wc = wheelCollider();
    // Starts from the collider's own curves, so their stiffness survives under every behaviour,
    // and the whole curve does under Custom.
    forwardFrictionCurve = wc.forward_friction;
    sidewaysFrictionCurve = wc.sideways_friction;
    const Behavior behaviour = Settings().behaviorType;
    if (const BehaviourRow* row = behaviour_row(behaviour)) {
        const auto& f = row->forward;
        const auto& s = row->sideways;
        forwardFrictionCurve = SetFrictionCurves(forwardFrictionCurve, f.es, f.ev, f.as, f.av);
        sidewaysFrictionCurve = SetFrictionCurves(sidewaysFrictionCurve, s.es, s.ev, s.as, s.av);
        // For Racing the limits are 0.25 and 1, so a distance of 0.1 becomes 0.25 while 0.6 stays.
        wc.force_app_point_distance =
            clamp(wc.force_app_point_distance, row->force_min, row->force_max);
    }
    if (behaviour == Behavior::Drift &&
        carController->_wheelTypeChoise == Olvex_CarControllerV3::WheelType::FWD) {
        engine::log::warning(
            "Current behavior mode is ''Drift'', but your vehicle named " +
            carController->node().name() +
            " was FWD. You have to use RWD, AWD, or BIASED to rear wheels. Setting it to *RWD* "
            "now. ");
        // Written to the car, not to this wheel, so the next wheel of the same car finds RWD here
        // and does not warn again.
        carController->_wheelTypeChoise = Olvex_CarControllerV3::WheelType::RWD;
    }
}

void Olvex_WheelCollider::on_first_frame() {
    allWheelColliders.clear();
    if (!carController) return;
    // Leaves this wheel out, so isSkidding compares it with the others only; empty links are
    // dropped as well.
    for (const auto& w : carController->allWheelColliders)
        if (w && w.get() != this) allWheelColliders.push_back(w);
}

engine::Ref<engine::AudioSource> Olvex_WheelCollider::CreateSkidSource(engine::Node& car) {
    return Olvex_CreateAudioSource::NewAudioSource(car, kSkidSound, 5, 50, 0, audioClip, true, true,
                                                   false);
}

// ---- every frame -----------------------------------------------------------------------------

void Olvex_WheelCollider::on_frame() {
    if (!CarIsOn()) return;
    // While the car's body sleeps the model's pose and the camber are left alone, but the commands
    // below still go out.
    if (!carController->sleepingRigid) {
        WheelAlign();
        // WheelAlign switches this component off when the model is missing, and the frame must
        // then end here.
        if (!is_active_and_enabled()) return;
        Camber();
    }
    // The wheel's place and its last contact decide its commands: each is read once here.
    using Car = Olvex_CarControllerV3;
    Car& car = *carController;
    const Car::WheelPlace place = Place();
    engine::WheelHit hit;
    wheelCollider().get_ground_hit(hit);
    // Torque goes only to driven wheels and steering only to front ones, while brakes are worked
    // out for every wheel. All use the slip read once above.
    if (car.IsDriven(place)) ApplyMotorTorque(car.DriveShare(place), hit.forward_slip);
    if (Car::IsFront(place)) ApplySteering();
    Brakes(place, hit.forward_slip);
}

void Olvex_WheelCollider::WheelAlign() {
    if (!wheelModel) {
        engine::log::warning(node().name() + " wheel of the " + carController->node().name() +
                             " is missing wheel model. This wheel is disabled");
        // Switching off also keeps the warning from repeating each frame.
        set_enabled(false);
        return;
    }
    engine::WheelCollider& wc = wheelCollider();
    // The wheel collider has cast this wheel's ray in the physics step: the model sits where
    // that left the suspension (fully out when the wheel is in the air), on the wheel's pose as
    // drawn this frame.
    const Vec3 centre = wc.world_position();
    // One turn a minute is 360 / 60 = 6 degrees a second. At 500 rpm and a frame of 0.02 s the
    // wheel turns 500 * 6 * 0.02 = 60 degrees.
    wheelRotation += wc.rpm() * 6 * engine::Time::delta();
    // Wrapped to one turn, because an ever growing float would lose the precision of small steps.
    wheelRotation = engine::math::repeat(wheelRotation, 360);
    // One write for both: the wheel's own rotation does not hang below its model.
    wheelModel->transform().set_position_and_rotation(
        centre, transform().rotation() * ModelTurn(wheelRotation, wc.steer_angle));
}

// The Euler turn (spin, steer, 0) as the engine builds it, Y * X * Z, with the two parts that
// seldom change kept: the steer's (the same bits of angle give the same quaternion) and the
// zero turn about z.
engine::Quat Olvex_WheelCollider::ModelTurn(float spin, float steer) {
    using engine::math::kDeg2Rad;
    static const engine::Quat no_turn_z = glm::angleAxis(0.0f * kDeg2Rad, Vec3(0.0f, 0.0f, 1.0f));
    // The flag covers the first call, when no bits have been stored. A compare by bits also tells
    // 0 from -0, which costs no more than building the turn again.
    if (!steerTurnKnown_ || std::bit_cast<std::uint32_t>(steer) != steerTurnBits_) {
        steerTurn_ = glm::angleAxis(steer * kDeg2Rad, Vec3(0.0f, 1.0f, 0.0f));
        steerTurnBits_ = std::bit_cast<std::uint32_t>(steer);
        steerTurnKnown_ = true;
    }
    const engine::Quat spin_turn = glm::angleAxis(spin * kDeg2Rad, Vec3(1.0f, 0.0f, 0.0f));
    // Read from the right: the spin about the axle comes first and the steer then turns the
    // spinning wheel. Swapped, the steering would tumble with the spin.
    return steerTurn_ * spin_turn * no_turn_z;
}

// The wheel keeps its own turn about x and y and takes the camber about z. Going through angles
// costs trigonometry each frame for a rotation that is nearly always the one set the frame
// before, so the last rotation read and the one it gave are kept: the same rotation in gives
// the same rotation out.
void Olvex_WheelCollider::Camber() {
    engine::Transform& t = transform();
    // Mirrored by side, so both wheels of an axle lean alike: a camber of 2 gives 2 at positive x
    // and -2 at negative x.
    const float z = t.local_position().x >= 0 ? camber : -camber;
    const engine::Quat& now = t.local_rotation();
    if (camberKnown_ && z == camberAngle_ && now == camberFrom_) {
        // Once the camber is in, the rotation read and the one wanted are equal and nothing is
        // written. The write is for when something has put the earlier rotation back.
        if (now != camberTo_) t.set_local_rotation(camberTo_);
        return;
    }
    const Vec3 e = t.local_euler_angles();
    // Copied before the write below, since `now` is a reference and may show the new rotation
    // after it.
    camberFrom_ = now;
    camberAngle_ = z;
    t.set_local_euler_angles({e.x, e.y, z});
    camberTo_ = t.local_rotation();
    camberKnown_ = true;
}

// For a caller without a contact at hand: it reads the slip itself and passes it on.
void Olvex_WheelCollider::ApplyMotorTorque(float torque) {
    engine::WheelHit hit;
    wheelCollider().get_ground_hit(hit);
    ApplyMotorTorque(torque, hit.forward_slip);
}

void Olvex_WheelCollider::ApplyMotorTorque(float torque, float forwardSlip) {
    Olvex_CarControllerV3& car = *carController;
    engine::WheelCollider& wc = wheelCollider();
    if (car.TCS) {
        const float f = forwardSlip;
        // Traction control works from 100 rpm up, in either direction; below that its flag is
        // cleared and the torque is left as asked.
        if (std::abs(wc.rpm()) >= 100) {
            if (f > 0.25f) {
                car.TCSAct = true;
                // With torque 1000, slip 0.5 and strength 0.5 the cut is 250, leaving 750. The
                // clamp keeps the cut between 0 and the engine's torque.
                torque -= clamp(torque * f * car.TCSStrength, 0.0f, car.engineTorque);
            } else {
                car.TCSAct = false;
                // For positive torque only negative slip changes anything here: slip -0.2 with
                // torque 1000 and strength 0.5 takes off 100. Slip from 0 to 0.25 gives a positive
                // product, which is clamped to 0.
                torque += clamp(f * torque * car.TCSStrength, -car.engineTorque, 0.0f);
            }
        } else {
            car.TCSAct = false;
        }
    }
    if (car.speed > car.maxspeed || !car.engineRunning) torque = 0;
    const float dir = static_cast<float>(car.direction);
    // A negative gear becomes a huge unsigned number, so the one bound test below catches it
    // together with a gear past the last curve. Both give a curve value of 0 and thus no torque.
    const auto gear = static_cast<std::size_t>(car.currentGear);
    const float curve = gear < car.engineTorqueCurve.size()
                            ? car.engineTorqueCurve[gear].evaluate(wheelRPMToSpeed * dir)
                            : 0;
    // Any factor at 0 stops the drive, as does a clutch input of 1. Torque 1000 with clutch 0.25,
    // boost and gas 1, curve 0.8 and direction -1 gives -600.
    wc.motor_torque =
        torque * (1 - car.clutchInput) * car._boostInput() * car._gasInput() * curve * dir;
    car.ApplyEngineSound(wc.motor_torque);
}

void Olvex_WheelCollider::ApplySteering() {
    Olvex_CarControllerV3& car = *carController;
    const bool counter = car.applyCounterSteering && car.currentGear != 0;
    const float s = counter ? car._steerInput + car.driftAngle : car._steerInput;
    // Counter steering can push the sum past 1, so the result is held to the car's limit: 0.9 +
    // 0.3 at a limit of 40 asks for 48 and gets 40.
    wheelCollider().steer_angle = clamp(car.steerAngle * s, -car.steerAngle, car.steerAngle);
}

// Handbrake on the rear wheels (the fronts keep their last command), else the pedal; then ESP
// replaces the command of the wheel it brakes.
void Olvex_WheelCollider::Brakes(Olvex_CarControllerV3::WheelPlace place, float forwardSlip) {
    using Place = Olvex_CarControllerV3::WheelPlace;
    Olvex_CarControllerV3& car = *carController;
    const bool front = Olvex_CarControllerV3::IsFront(place);
    const bool rear = Olvex_CarControllerV3::IsRear(place);
    // Empty means that no command is sent and the collider keeps its brake torque, which differs
    // from a command of 0.
    std::optional<float> command;
    if (car.handbrakeInput > 0.1f) {
        if (rear) command = car.brakeTorque * 1.5f * car.handbrakeInput;
    } else {
        const float pedal = car.brakeTorque * clamp(car._brakeInput(), 0.0f, 1.0f);
        // The rear gets half the pedal's force: a brake torque of 2000 at half pedal gives 1000 in
        // front and 500 behind.
        command = front ? pedal : pedal * 0.5f;
    }
    if (car.ESP) {
        const float k = car.brakeTorque * car.ESPStrength;
        auto pos = [](float v) { return std::max(0.0f, v); };
        // The sign of the slip picks the side. With k = 1000 a frontSlip of 0.4 commands 400 at
        // the rear right and 0 at the rear left. Oversteer below writes only front wheels, so both
        // cases can hold in one frame.
        if (car.underSteering) {
            if (place == Place::RearLeft) command = k * pos(-car.frontSlip);
            if (place == Place::RearRight) command = k * pos(car.frontSlip);
        }
        if (car.overSteering) {
            if (place == Place::FrontLeft) command = k * pos(-car.rearSlip);
            if (place == Place::FrontRight) command = k * pos(car.rearSlip);
        }
    }
    // ESP's command passes through the ABS check like any other.
    if (command) ApplyBrakeTorque(*command, forwardSlip);
}

void Olvex_WheelCollider::ApplyBrakeTorque(float brake) {
    engine::WheelHit hit;
    wheelCollider().get_ground_hit(hit);
    ApplyBrakeTorque(brake, hit.forward_slip);
}

void Olvex_WheelCollider::ApplyBrakeTorque(float brake, float forwardSlip) {
    wheelCollider().brake_torque = AntiLockBrake(brake, forwardSlip);
}

float Olvex_WheelCollider::AntiLockBrake(float brake, float forwardSlip) {
    Olvex_CarControllerV3& car = *carController;
    if (!car.ABS || car.handbrakeInput > 0.1f) return brake;
    // Brake torque is cut to 0..1 first, so from 1 up it is the slip alone that is compared. Slip
    // 0.4 against a threshold of 0.35 releases the brake for this call; with no braking the
    // product is 0.
    car.ABSAct = std::abs(forwardSlip) * clamp(brake, 0.0f, 1.0f) >= car.ABSThreshold;
    return car.ABSAct ? 0 : brake;
}

// ---- every physics step ----------------------------------------------------------------------

void Olvex_WheelCollider::on_physics_step() {
    if (!CarIsOn()) return;
    engine::WheelCollider& wc = wheelCollider();
    // Taken before the rest of the step and kept for ApplyMotorTorque, which looks up the torque
    // curve with it in later frames. At 290 rpm, radius 0.5 and scale 1 it is 50.
    wheelRPMToSpeed = (wc.rpm() * wc.radius / 2.9f) * rigid->transform().local_scale().y;
    // The last step's contact, read once for the skid marks and the frictions.
    engine::WheelHit hit;
    const bool grounded = wc.get_ground_hit(hit);
    if (Skid_Marks) SkidMarks(hit, grounded);
    Frictions(hit, grounded);
    Audio();
}

void Olvex_WheelCollider::SkidMarks() {
    engine::WheelHit hit;
    const bool grounded = wheelCollider().get_ground_hit(hit);
    SkidMarks(hit, grounded);
}

void Olvex_WheelCollider::SkidMarks(const engine::WheelHit& hit, bool grounded) {
    wheelSlipAmountSideways = std::abs(hit.sideways_slip);
    wheelSlipAmountForward = std::abs(hit.forward_slip);
    // Forward slip counts half: 0.3 sideways and 0.4 forward give 0.5. It is stored before the
    // early returns, so the sound has a value even when no mark can be drawn.
    totalSlip = wheelSlipAmountSideways + wheelSlipAmountForward * 0.5f;
    if (!skidmarks || !grounded || !hit.collider) return;
    if (hit.collider->node().compare_tag(tags::Sidewall)) return;

    // Forward slip has to be twice as large to leave a mark: with a start value of 0.25, sideways
    // slip marks above 0.25 and forward slip above 0.5.
    if (wheelSlipAmountSideways > startSlipValue || wheelSlipAmountForward > 2 * startSlipValue) {
        const Vec3 velocity = rigid->velocity();
        // Moves the mark ahead by two physics steps of travel: at 20 units a second and a step of
        // 0.02 s that is 0.8 units.
        const Vec3 point = hit.point + 2.0f * velocity * engine::Time::fixed_delta();
        if (engine::math::magnitude(velocity) > 1) {
            // The returned index goes into the next call, which ties the marks into one strip.
            // Slow movement or little slip resets it to -1, so the next mark does not continue the
            // old strip.
            lastSkidmark = skidmarks->AddSkidMark(
                point, hit.normal, (wheelSlipAmountForward + wheelSlipAmountSideways) * 0.5f,
                lastSkidmark);
        } else {
            lastSkidmark = -1;
        }
    } else {
        lastSkidmark = -1;
    }
}

void Olvex_WheelCollider::SmokeFor(int index, bool on) {
    if (Settings().dontUseAnyParticleEffects) return;
    // Indices outside the list and entries without a particle system are passed over, so callers
    // need not check either.
    if (index < 0 || index >= static_cast<int>(allWheelParticles.size())) return;
    if (auto& ps = allWheelParticles[static_cast<std::size_t>(index)]) {
        ps->emission_enabled = on;
        emission = on;
    }
}

void Olvex_WheelCollider::ApplyFriction(const GroundMaterialFrictions& entry, int index,
                                        bool smoke_by_drift, const engine::WheelHit& hit) {
    engine::WheelCollider& wc = wheelCollider();
    forwardFrictionCurve.stiffness = entry.forwardStiffness;
    sidewaysFrictionCurve.stiffness = entry.sidewaysStiffness * tractionHelpedSidewaysStiffness;
    // Must come before the copies to the collider below, or its changes would not reach this
    // step's friction.
    if (Settings().behaviorType == Behavior::Drift) DriftShaping();
    wc.forward_friction = forwardFrictionCurve;
    wc.sideways_friction = sidewaysFrictionCurve;
    wc.wheel_damping_rate = entry.damp;
    audioClip = entry.groundSound;
    const bool slipping =
        std::abs(hit.sideways_slip) > entry.slip || std::abs(hit.forward_slip) > entry.slip;
    // Either slip past the entry's own limit raises smoke. A drifting car raises it too, but only
    // where the caller allows that: the match by material does, the terrain layers do not.
    SmokeFor(index, slipping || (smoke_by_drift && Olvex && Olvex->driftingNow));
}

void Olvex_WheelCollider::Frictions() {
    engine::WheelHit hit;
    const bool grounded = wheelCollider().get_ground_hit(hit);
    Frictions(hit, grounded);
}

void Olvex_WheelCollider::Frictions(const engine::WheelHit& hit, bool grounded) {
    const auto* assets = OlvexGroundMaterialsInstance.get();
    // A contact at exactly the origin counts as none, and so does one without a collider.
    const bool touching = grounded && !is_zero(hit.point) && hit.collider;
    bool matched = false;

    if (assets && touching) {
        // The search goes on after a match, so of two entries with the same material the later
        // one's friction stands.
        for (std::size_t i = 0; i < assets->frictions.size(); ++i) {
            const auto& entry = assets->frictions[i];
            // Compared as they are: an entry with no material is the ground with none.
            if (hit.collider->material() == entry.groundMaterial) {
                ApplyFriction(entry, static_cast<int>(i), true, hit);
                matched = true;
            }
        }
        // Terrain has one material for all its layers, so the ground is told by the texture mix
        // under the wheel, and only when no entry matched directly.
        if (!matched && assets->useTerrainSplatMapForGroundFrictions &&
            assets->terrainPhysicMaterial &&
            hit.collider->material() == assets->terrainPhysicMaterial) {
            const std::vector<float> mix = TerrainSurface::GetTextureMix(transform().position());
            for (std::size_t j = 0; j < assets->terrainSplatMapIndex.size(); ++j) {
                const float weight = j < mix.size() ? mix[j] : 0;  // a missing layer weighs 0
                const int k = assets->terrainSplatMapIndex[j];
                // A layer must outweigh half the mix: of 0.7 and 0.3 only the first counts, and an
                // even 0.5 and 0.5 picks neither. Layers pointing outside the friction list are
                // skipped.
                if (weight <= 0.5f || k < 0 || k >= static_cast<int>(assets->frictions.size()))
                    continue;
                ApplyFriction(assets->frictions[static_cast<std::size_t>(k)], k, false, hit);
                matched = true;
            }
        }
    }

    if (!matched) {
        engine::WheelCollider& wc = wheelCollider();
        // Puts back the stiffness saved at wake, because the curves may still carry that of the
        // last ground matched.
        forwardFrictionCurve.stiffness = orgForwardStiffness;
        sidewaysFrictionCurve.stiffness = orgSidewaysStiffness * tractionHelpedSidewaysStiffness;
        if (Settings().behaviorType == Behavior::Drift) DriftShaping();
        wc.forward_friction = forwardFrictionCurve;
        wc.sideways_friction = sidewaysFrictionCurve;
        // With no entries at all the original stiffnesses stay and damping and clip are left.
        if (assets && !assets->frictions.empty()) {
            const auto& fallback = assets->frictions[0];
            wc.wheel_damping_rate = fallback.damp;
            audioClip = fallback.groundSound;
            SmokeFor(0, std::abs(hit.sideways_slip) > fallback.slip ||
                            std::abs(hit.forward_slip) > fallback.slip);
        }
    }

    // Runs last and overrides the choices above: when both slips are low, all smoke goes out, also
    // that of a ground the wheel has left.
    if (std::abs(hit.sideways_slip) <= startSlipValue &&
        std::abs(hit.forward_slip) <= startSlipValue) {
        for (std::size_t i = 0; i < allWheelParticles.size(); ++i)
            SmokeFor(static_cast<int>(i), false);
    }
}

void Olvex_WheelCollider::DriftShaping() {
    const Vec3 local = transform().inverse_transform_direction(rigid->velocity());
    // `f` grows with the square of the sideways speed: 5 gives 0.25, so the extremum drops to 0.75
    // and the asymptote to 0.625 before the clamps.
    const float f = local.x * local.x / 100;
    const bool front = IsFront();
    // Sets how far grip may fall. At a sideways speed of 10 the forward extremum comes to 0, which
    // is raised to 0.1 in front and 0.75 at the rear.
    const float fwd_floor = front ? 0.1f : 0.75f;
    const float side_floor = front ? 0.5f : 0.45f;
    forwardFrictionCurve.extremum_value = clamp(1 - f, fwd_floor, maxForwardStiffness);
    // Here minForwardStiffness is the upper limit, as minSidewaysStiffness is below; both must not
    // be less than the floors for the clamp to make sense.
    forwardFrictionCurve.asymptote_value = clamp(0.75f - f * 0.5f, fwd_floor, minForwardStiffness);
    sidewaysFrictionCurve.extremum_value = clamp(1 - f, side_floor, maxSidewaysStiffness);
    sidewaysFrictionCurve.asymptote_value =
        clamp(0.75f - f * 0.5f, side_floor, minSidewaysStiffness);
}

// True when another wheel slips more than this one. Wheels with equal slip do not give way to each
// other.
bool Olvex_WheelCollider::isSkidding() {
    for (const auto& w : allWheelColliders)
        if (w && w->totalSlip > totalSlip) return true;
    return false;
}

void Olvex_WheelCollider::Audio() {
    if (!audioSource) return;
    // With one source for the whole car, only the wheel that slips most may set it; otherwise the
    // wheels would pull its volume to and fro.
    if (Settings().useSharedAudioSources && isSkidding()) return;
    const float step = engine::Time::fixed_delta();
    engine::AudioSource& src = *audioSource;
    if (totalSlip <= startSlipValue) {
        // Fades by a share of what is left: with a step of 0.02 s a volume of 1 goes to 0.9, then
        // 0.81. It never quite reaches 0 this way, hence the stop at 0.05.
        src.set_volume(lerp(src.volume(), 0, step * 5));
        if (src.volume() <= 0.05f && src.is_playing()) src.stop();
        return;
    }
    // Set before play, so a source started here begins with the sound of the present ground.
    if (src.clip() != audioClip) src.set_clip(audioClip);
    if (!src.is_playing()) src.play();
    if (engine::math::magnitude(rigid->velocity()) <= 1) {
        // A wheel slipping while the car hardly moves fades out but keeps playing, so the sound
        // can swell again without a restart.
        src.set_volume(lerp(src.volume(), 0, step * 5));
    } else {
        // The target is the slip above the start value: 0.75 against 0.25 aims at 0.5, and from
        // silence a step of 0.02 s reaches 0.05.
        src.set_volume(lerp(src.volume(), lerp(0, 1, totalSlip - startSlipValue), step * 5));
        // Uses the volume just set, so a louder skid sounds lower: volume 0.5 gives a pitch of
        // 0.9.
        src.set_pitch(lerp(1, 0.8f, src.volume()));
    }
}
