/*
 * Runs a car from set-up to simulation, for player, computer and script alike. on_wake links the
 * parts, starts the engine where wanted and fits the tuning to the chosen behaviour;
 * on_first_frame registers and announces the car. From then on the input fields are the meeting
 * point: Drive or KeyboardInputs fills them, and on_physics_step runs the engine, gearbox and
 * driving aids. Only the source that Driver() names gets its input accepted by Drive.
 */
#include "game/player_car/Olvex_CarControllerV3.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/common/SceneLinks.h"
#include "game/common/Tags.h"
#include "game/player_car/DriftManager.h"
#include "game/player_car/Olvex_Camera.h"
#include "game/player_car/Olvex_Chassis.h"
#include "game/player_car/Olvex_WheelCollider.h"
#include "game/race/ButtonsCode.h"

using engine::math::clamp;
using engine::math::clamp01;

Olvex_CarControllerV3::Olvex_CarControllerV3() = default;
Olvex_CarControllerV3::~Olvex_CarControllerV3() = default;

// ---- accessors -------------------------------------------------------------------------------

bool Olvex_CarControllerV3::runEngineAtAwake() { return OlvexSettings().runEngineAtAwake; }
// Until on_first_frame gives the car its own value, the shared setting answers.
bool Olvex_CarControllerV3::autoReverse() {
    return autoReverse_ ? *autoReverse_ : OlvexSettings().autoReverse;
}
engine::Template Olvex_CarControllerV3::contactSparkle() {
    return OlvexSettings().contactParticles;
}

// ---- the driver seam -------------------------------------------------------------------------

DriverInput::Driver Olvex_CarControllerV3::Driver() const {
    // Script outranks the computer: a car with both flags set reports Script, and Drive then
    // refuses the computer's input.
    if (scriptDriven) return DriverInput::Driver::Script;
    return AIController ? DriverInput::Driver::Computer : DriverInput::Driver::Player;
}

// Input from anyone but the current driver is refused whole: the fields keep their values and the
// caller gets false.
bool Olvex_CarControllerV3::Drive(DriverInput::Driver who, const DriverInput& input) {
    if (who != Driver()) return false;
    gasInput = input.gas;
    brakeInput = input.brake;
    steerInput = input.steer;
    handbrakeInput = input.handbrake;
    boostInput = input.boost;
    return true;
}

DriverInput Olvex_CarControllerV3::Inputs() const {
    DriverInput in;
    in.gas = gasInput;
    in.brake = brakeInput;
    in.steer = steerInput;
    in.handbrake = handbrakeInput;
    in.boost = boostInput;
    return in;
}

// Makes the outcome independent of start order. An untagged car may hold the slot while it is
// empty or held by another untagged car; a tagged one takes it over, and later untagged cars are
// then refused.
bool Olvex_CarControllerV3::IsPlayersCar() const {
    if (node().compare_tag(tags::Player)) return true;
    const Olvex_CarControllerV3* held = quorinInstance.get();
    return !held || held == this || !held->node().compare_tag(tags::Player);
}

// ---- operations ------------------------------------------------------------------------------

void Olvex_CarControllerV3::StartEngine() { start_routine("StartEngineDelayed"); }

void Olvex_CarControllerV3::KillOrStartEngine() {
    if (engineRunning) {
        KillEngine();
        return;
    }
    // The start is an operation that runs the start routine; calling it is what starts it.
    StartEngine();
}

// Stops the engine at once, whereas starting goes through a routine.
void Olvex_CarControllerV3::KillEngine() {
    fuelInput = 0;
    engineRunning = false;
}

void Olvex_CarControllerV3::T1() {
    if (rigid) rigid->set_kinematic(false);
}

// ---- set-up ----------------------------------------------------------------------------------

void Olvex_CarControllerV3::on_wake() {
    lastTime = engine::Time::time();
    if (OlvexSettings().overrideFixedTimeStep)
        engine::Time::set_fixed_delta(OlvexSettings().fixedTimeStep);

    rigid = get_component<engine::RigidBody>();
    // A missing rigid body or COM marker ends the set-up early: no wheels are collected, the
    // engine is not started and the behaviour is not applied.
    if (links::missing(*this, !rigid, "car", "rigid body", loggedMissingLinks_)) return;
    if (links::missing(*this, !COM, "car", "COM marker", loggedMissingLinks_)) return;
    rigid->set_max_angular_velocity(OlvexSettings().maxAngularVelocity);

    allWheelColliders.clear();
    for (Olvex_WheelCollider* w : node().get_components_in_children<Olvex_WheelCollider>(true))
        allWheelColliders.emplace_back(w);
    auto give_model = [](engine::Ref<Olvex_WheelCollider>& wheel, engine::Ref<engine::Node>& m) {
        if (wheel) wheel->wheelModel = m;
    };
    give_model(FrontLeftWheelCollider, FrontLeftWheelTransform);
    give_model(FrontRightWheelCollider, FrontRightWheelTransform);
    give_model(RearLeftWheelCollider, RearLeftWheelTransform);
    give_model(RearRightWheelCollider, RearRightWheelTransform);
    // Colliders and models are paired by index; a collider beyond the end of the model list keeps
    // the model it has.
    for (std::size_t i = 0; i < ExtraRearWheelsCollider.size(); ++i)
        if (ExtraRearWheelsCollider[i] && i < ExtraRearWheelsTransform.size())
            ExtraRearWheelsCollider[i]->wheelModel = ExtraRearWheelsTransform[i];

    orgSteerAngle = steerAngle;
    allContactParticles = &engine::create_node("All Contact Particles", &node());

    TorqueCurve();
    SoundsInitialize();
    if (useDamage) DamageInit();
    // A computer-driven car starts its engine whatever the setting says.
    if (runEngineAtAwake() || AIController) StartEngine();
    // The check keeps a chassis that already carries the component from getting a second one.
    if (chassis && !chassis->get_component<Olvex_Chassis>())
        chassis->add_component<Olvex_Chassis>();
    ApplyBehaviour();
}

// Each behaviour clamps the car's own tuning into its range (a bound with no upper limit only
// raises).
void Olvex_CarControllerV3::ApplyBehaviour() {
    using B = Olvex_Settings::BehaviorType;
    // For example, under Racing an anti-roll of 5000 rises to 10000 while 15000 stays, and a
    // helper strength of 0.1 becomes 0.25 while 0.6 stays. Applying the same behaviour again
    // changes nothing more.
    auto at_least = [](float& v, float lo) { v = std::max(v, lo); };
    auto into = [](float& v, float lo, float hi) { v = clamp(v, lo, hi); };
    switch (OlvexSettings().behaviorType) {
        case B::Simulator:
            at_least(antiRollFrontHorizontal, 1000);
            at_least(antiRollRearHorizontal, 1000);
            break;
        case B::Racing:
            // Switches are overwritten rather than clamped, so a car tuned with these helpers off
            // still gets them.
            steeringHelper = tractionHelper = true;
            into(steerHelperLinearVelStrength, 0.25f, 1);
            into(steerHelperAngularVelStrength, 0.25f, 1);
            into(tractionHelperStrength, 0.25f, 1);
            at_least(antiRollFrontHorizontal, 10000);
            at_least(antiRollRearHorizontal, 10000);
            break;
        case B::SemiArcade:
            tractionHelper = steeringHelper = true;
            ABS = TCS = ESP = false;
            into(steerHelperLinearVelStrength, 0.5f, 1);
            steerHelperAngularVelStrength = 1;
            into(tractionHelperStrength, 0.25f, 1);
            at_least(antiRollFrontHorizontal, 10000);
            at_least(antiRollRearHorizontal, 10000);
            into(gearShiftingDelay, 0, 0.1f);
            break;
        case B::Drift:
            TCS = ESP = false;
            tractionHelper = true;
            into(highspeedsteerAngle, 40, 50);
            // The upper bound is the car's own top speed: with maxspeed 240, a value of 300
            // becomes 240 and 60 becomes 100.
            into(highspeedsteerAngleAtspeed, 100, maxspeed);
            into(tractionHelperStrength, 0.5f, 1);
            at_least(engineTorque, 2000);
            at_least(antiRollFrontHorizontal, 2500);
            at_least(antiRollRearHorizontal, 2500);
            into(gearShiftingDelay, 0, 0.15f);
            break;
        case B::Fun:
            tractionHelper = steeringHelper = true;
            ABS = TCS = ESP = false;
            into(steerHelperLinearVelStrength, 0.5f, 1);
            steerHelperAngularVelStrength = 1;
            into(highspeedsteerAngle, 30, 50);
            into(highspeedsteerAngleAtspeed, 100, maxspeed);
            at_least(antiRollFrontHorizontal, 20000);
            at_least(antiRollRearHorizontal, 20000);
            into(gearShiftingDelay, 0, 0.1f);
            break;
        case B::Custom: break;
    }
}

void Olvex_CarControllerV3::on_first_frame() {
    if (IsPlayersCar()) quorinInstance = this;
    // Only a tagged car looks for the drift manager; on the others manager is not set here, and
    // on_frame skips the report when it is empty.
    if (node().compare_tag(tags::Player)) {
        DriftManager* found = engine::find_first<DriftManager>();
        manager = found;
    }
    // The automatic reverse is this car's own from now on (see the header): an opponent
    // starting later no longer turns the player's off.
    if (!AIController) {
        OnOlvexPlayerSpawned.invoke(this);
        autoReverse_ = true;
    } else {
        OnOlvexAISpawned.invoke(this);
        autoReverse_ = false;
    }
}

// Announces the car on every switch-on, and on_first_frame announces it too, so listeners must
// cope with hearing of the same car more than once.
void Olvex_CarControllerV3::on_switch_on() {
    if (!AIController) {
        OnOlvexPlayerSpawned.invoke(this);
    } else {
        OnOlvexAISpawned.invoke(this);
    }
    // A flag left over from an unfinished shift would keep KeyboardInputs refusing manual
    // upshifts.
    changingGear = false;
    currentGear = 0;
}

void Olvex_CarControllerV3::on_switch_off() {
    if (canControl) DetachCamera();
}

// A chase camera riding under the car stays where it is when the car is switched off.
void Olvex_CarControllerV3::DetachCamera() {
    if (auto* cam = node().get_component_in_children<Olvex_Camera>()) {
        // A camera component on the car's own node is left alone, since unparenting that node
        // would pull the car itself out of its tree.
        if (&cam->node() != &node()) cam->node().set_parent(nullptr, true);
    }
}

// ---- every frame -----------------------------------------------------------------------------

void Olvex_CarControllerV3::on_frame() {
    if (manager) {
        manager->isDriftingTemp = driftingNow;
        manager->speed = speed;
    }
    // A car nobody controls is held on the handbrake with boost at its neutral 1. Computer cars
    // are exempt, because their driver writes these fields itself.
    if (!canControl && !AIController) {
        gasInput = 0;
        brakeInput = 0;
        handbrakeInput = 1;
        boostInput = 1;
    } else if (canControl && Driver() == DriverInput::Driver::Player) {
        KeyboardInputs();
    }

    Sounds();
    ResetCar();
    if (useDamage) Repair();
    SteeringWheelControl();

    indicatorTimer += engine::Time::delta();

    // While playerCarControl is off, the tagged car keeps its last _steerInput; other cars copy
    // theirs on every frame.
    if (!(node().compare_tag(tags::Player) && !ButtonsCode::playerCarControl))
        _steerInput = steerInput;

    const float gas = _gasInput();
    if (gas >= 0.1f) {
        // Builds up in proportion to the gas and drains at a fixed rate of 1 per second: full gas
        // fills it in one second, half gas in two. Gas below 0.1 counts as released.
        launched += gas * engine::Time::delta();
    } else {
        launched -= engine::Time::delta();
    }
    launched = clamp01(launched);
}

void Olvex_CarControllerV3::KeyboardInputs() {
    Olvex_Settings& s = OlvexSettings();
    if (s.controllerType == Olvex_Settings::ControllerType::Keyboard) {
        // One axis serves both pedals: at -0.6 the brake gets 0.6 while the gas field takes -0.6;
        // at +0.6 the brake is 0.
        const float vertical = engine::Input::axis(s.verticalInput);
        // boostInput still holds the previous frame's value here, so a held boost key forces full
        // gas from the next frame on. AutoRace leaves the gas untouched.
        if (!AutoRace) gasInput = boostInput > 1.5f ? 1 : vertical;
        brakeInput = clamp01(-vertical);
        handbrakeInput = engine::Input::key(s.handbrakeKB) ? 1 : 0;
        steerInput = engine::Input::axis(s.horizontalInput);
        boostInput = engine::Input::key(s.boostKB) ? 3.5f : 1;

        if (engine::Input::key_down(s.lowBeamHeadlightsKB))
            lowBeamHeadLightsOn = !lowBeamHeadLightsOn;
        highBeamHeadLightsOn = engine::Input::key(s.highBeamHeadlightsKB);
        if (engine::Input::key_down(s.startEngineKB)) KillOrStartEngine();

        // Pressing the active indicator's key again turns it off; another key switches straight
        // over.
        auto toggle = [&](engine::Key key, IndicatorsOn which) {
            if (engine::Input::key_down(key))
                indicatorsOn = indicatorsOn == which ? IndicatorsOn::Off : which;
        };
        toggle(s.rightIndicatorKB, IndicatorsOn::Right);
        toggle(s.leftIndicatorKB, IndicatorsOn::Left);
        toggle(s.hazardIndicatorKB, IndicatorsOn::All);

        NGear = engine::Input::key(s.NGear);

        if (!automaticGear()) {
            // Gears count from 0, so with totalGears 6 the last upshift goes from 4 to 5. While
            // direction is -1 the upshift goes to gear 0 instead of the next one.
            if (currentGear < totalGears - 1 && !changingGear &&
                engine::Input::key_down(s.shiftGearUp))
                start_routine("ChangingGear", direction == -1 ? 0 : currentGear + 1);
            // From gear 0 this asks for -1; below 0 no further downshift is possible.
            if (currentGear >= 0 && engine::Input::key_down(s.shiftGearDown))
                start_routine("ChangingGear", currentGear - 1);
        }
    }
    // Placed outside the keyboard branch and last, so it overrides the gas for every controller
    // type and under AutoRace too.
    if (permanentGas) gasInput = 1;
}

// ---- every physics step ----------------------------------------------------------------------

void Olvex_CarControllerV3::on_physics_step() {
    TorqueCurve();
    // Read once for the engine, the gearbox and the steering helper: nothing before the helper
    // changes the body's velocity or turns it (the bars' forces act in the world's step).
    const float forward = rigid->local_velocity().z;
    Engine(forward);
    // Without control the gears and clutch stand still, while the engine and the steps below still
    // run.
    if (canControl) {
        GearBox(forward);
        Clutch();
    }
    AntiRollBars();
    DriftCheck();
    RevLimiter();
    Turbo();
    // With lastTime as on_wake left it, a car woken at 12 s gets its first NOS step after 17 s.
    if (engine::Time::time() > lastTime + 5) NOS();
    // Racing, SemiArcade and Fun switch this helper on in ApplyBehaviour; the other behaviours
    // leave the car's own choice.
    if (steeringHelper) SteerHelper(forward);
    if (tractionHelper) TractionHelper();
    if (ESP) ESPCheck();
    DriftYawPush();
    // Repeated on each step and converted to the car's local space, so moving the COM marker
    // during play shifts the balance from the next step on.
    if (rigid && COM)
        rigid->set_center_of_mass(transform().inverse_transform_point(COM->transform().position()));
}
