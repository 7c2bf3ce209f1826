// The drivetrain: gear tables and torque curves, engine speed, the automatic gearbox with
// reverse, the clutch, the rev limiter, the engine start, NOS and turbo. The motor torque itself
// is applied by each driven wheel in its frame step (DriveShare).

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/player_car/CarMath.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_WheelCollider.h"
#include "game/race/ButtonsCode.h"

using carmath::ratio;
using engine::math::clamp;
using engine::math::clamp01;
using engine::math::lerp;

namespace {

float move_towards(float a, float b, float d) { return engine::math::move_towards(a, b, d); }

}  // namespace

// ---- gear tables and torque curves ------------------------------------------------------------

void Olvex_CarControllerV3::TorqueCurve() {
    // Corrected before the tables are sized: a table of -1 entries cannot be made.
    if (totalGears < 1) {
        engine::log::error(
            "You are trying to set your vehicle gear to 0 or below! Why you trying to do this???");
        totalGears = 1;
    }
    // The tables come first because the curve of gear 0 below reads `maxSpeedForGear[0]`, and
    // `Engine` indexes the same table even when the curves are not generated.
    GearTables();

    if (!autoGenerateGearCurves) return;
    // `orgMaxSpeed` starts at 0, so the first call builds the curves. NOS scales `maxspeed` at the
    // start and end of a burn, so each of those also rebuilds them and drops the car to gear 0.
    if (orgMaxSpeed == maxspeed && orgGearShiftingThreshold == gearShiftingThreshold) return;

    const auto n = static_cast<std::size_t>(totalGears);
    const float gears = static_cast<float>(totalGears);
    engineTorqueCurve.assign(n, engine::Curve());
    currentGear = 0;
    for (int i = 0; i < totalGears; ++i) {
        engine::Curve& c = engineTorqueCurve[static_cast<std::size_t>(i)];
        const float fi = static_cast<float>(i);
        // Gear 0 pulls hardest, with its peak at a fifth of its top speed. With `maxspeed` 220 and
        // 6 gears the top is 242 / 6 = 40.3, so the keys are 2 at 0, 2.5 at 8.1 and 0 at 40.3.
        if (i == 0) {
            const float top = maxSpeedForGear[0];
            c.add_key(0, 2);
            c.add_key(top / 5, 2.5f);
            c.add_key(top, 0);
        } else {
            // Higher gears start weaker and peak later. Gear 1 of 6 at `maxspeed` 220 gets 0.68 at
            // 0, 0.92 at 27.5, 0.05 at 91.7 and -3 at 146.7, so its factor turns negative well
            // past its range.
            c.add_key(0, lerp(1, 0.05f, (fi + 1) / gears));
            c.add_key(lerp(0, maxspeed * 0.75f, fi / gears), lerp(1, 0.5f, fi / gears));
            c.add_key(lerp(0, maxspeed * 1.25f, (fi + 1) / gears), 0.05f);
            c.add_key(2 * lerp(0, maxspeed, (fi + 1) / gears), -3);
        }
    }
    orgMaxSpeed = maxspeed;
    orgGearShiftingThreshold = gearShiftingThreshold;
}

// Run every step: the tables are refilled only when the gear count, the top speed, the shift
// threshold or the choice of generated up-shift speeds changed since they were filled.
void Olvex_CarControllerV3::GearTables() {
    // Needs `totalGears` of at least 1, which `TorqueCurve` ensures before calling: at 0 the
    // unsigned `n - 1` would wrap to a huge size.
    const auto n = static_cast<std::size_t>(totalGears);
    const GearTableKey key{totalGears, maxspeed, gearShiftingThreshold,
                           autoGenerateTargetSpeedsForChangingGear};
    // An empty `gearTablesFrom_` equals no key, so the first call fills the tables.
    if (gearTablesFrom_ == key && maxSpeedForGear.size() == n && targetSpeedForGear.size() == n - 1)
        return;
    if (maxSpeedForGear.size() != n) maxSpeedForGear.assign(n, 0);
    // Resized only when the count is wrong, so up-shift speeds set by hand survive a refill while
    // generated ones are off.
    if (targetSpeedForGear.size() != n - 1) targetSpeedForGear.assign(n - 1, 0);

    const float gears = static_cast<float>(totalGears);
    // Gear tops are even steps up to 10% above `maxspeed`: for 220 and 6 gears, 40.3, 80.7 and so
    // on up to 242.
    for (int i = 0; i < totalGears; ++i)
        maxSpeedForGear[static_cast<std::size_t>(i)] = lerp(0, maxspeed * 1.1f, (i + 1) / gears);
    if (autoGenerateTargetSpeedsForChangingGear) {
        for (int i = 0; i < totalGears - 1; ++i)
            targetSpeedForGear[static_cast<std::size_t>(i)] = TargetSpeedForGear(i);
    }
    gearTablesFrom_ = key;
}

// Hand-set speeds come from the table; otherwise the value is computed, so it follows `maxspeed`
// at once. With 220, a threshold of 0.85 and 6 gears, gear 0 shifts up at 187 / 6 = 31.2 and gear
// 1 at 62.3.
float Olvex_CarControllerV3::TargetSpeedForGear(int i) const {
    if (!autoGenerateTargetSpeedsForChangingGear && i >= 0 &&
        i < static_cast<int>(targetSpeedForGear.size()))
        return targetSpeedForGear[static_cast<std::size_t>(i)];
    const float gears = static_cast<float>(std::max(1, totalGears));
    return lerp(0, maxspeed * clamp01(gearShiftingThreshold), (i + 1) / gears);
}

// ---- engine speed ----------------------------------------------------------------------------

void Olvex_CarControllerV3::Engine() { Engine(rigid->local_velocity().z); }

// Derives the engine speed from the wheels, so the gear tables must be filled before it runs.
// `forward` is the signed body-local speed in m/s, while `speed` is the km/h length of the whole
// velocity and never negative.
void Olvex_CarControllerV3::Engine(float forward) {
    const float step = engine::Time::fixed_delta();
    const engine::Vec3 v = rigid->velocity();
    speed = engine::math::magnitude(v) * 3.6f;
    SteeringLock();
    sleepingRigid = engine::math::magnitude(v) < 0.01f && std::abs(steerInput) < 0.01f &&
                    std::abs(_gasInput()) < 0.01f &&
                    engine::math::magnitude(rigid->angular_velocity()) < 0.01f;

    // Sums the left and right wheel speeds; the 0.5 in the quotient below makes it their average.
    // AWD and BIASED read the rear pair, as RWD does.
    float w = 0;
    if (_wheelTypeChoise == WheelType::FWD) {
        if (FrontLeftWheelCollider) w += FrontLeftWheelCollider->wheelRPMToSpeed;
        if (FrontRightWheelCollider) w += FrontRightWheelCollider->wheelRPMToSpeed;
    } else {
        if (RearLeftWheelCollider) w += RearLeftWheelCollider->wheelRPMToSpeed;
        if (RearRightWheelCollider) w += RearRightWheelCollider->wheelRPMToSpeed;
    }
    const float gear_top = maxSpeedForGear[static_cast<std::size_t>(currentGear)];
    // The clutch factor sits inside the quotient so that a gear top of 0 with the clutch fully
    // in gives 0 (the formula's limit) rather than 0 x infinity.
    const float t = ratio((1 - clutchInput) * w * static_cast<float>(direction) * 0.5f, gear_top);
    // Wheels turning against `direction` count as 0, while in reverse the two minus signs cancel.
    // An average of 20 in a gear with a top of 40.3, clutch out, gives 0.5, or about 3,820 of
    // 7,700 rpm.
    const float a = clamp01(t);
    // Gas counts here only as far as the clutch is in, so a standing car can still rev: full gas
    // with the clutch fully in asks for the whole 7,700 rpm.
    const float target =
        maxEngineRPM * 1.1f * clamp(a + idleInput + _gasInput() * clutchInput, 0.0f, 1.0f);
    // The raw speed moves by at most `engineInertia` * 100 rpm a call. `fuelInput` multiplies the
    // result, so an engine without fuel reads 0 at once.
    rawEngineRPM =
        clamp(move_towards(rawEngineRPM, target, engineInertia * 100), 0.0f, maxEngineRPM * 1.1f) *
        fuelInput;
    // The smoothing quickens with the revs: with a 0.02 s step it closes a tenth of the gap near 0
    // rpm and all of it at `maxEngineRPM`.
    engineRPM =
        lerp(engineRPM, rawEngineRPM, lerp(step * 5, step * 50, ratio(rawEngineRPM, maxEngineRPM)));

    // A latch: when neither branch applies, the old value stays. Without automatic reverse, a
    // driver who brakes to a stop from above 1 m/s must let the pedal go below 5 km/h before
    // reverse is allowed.
    if (autoReverse() || (_brakeInput() < 0.1f && speed < 5)) {
        canGoReverseNow = true;
    } else if (_brakeInput() > 0 && forward > 1) {
        canGoReverseNow = false;
    }
}

// ---- gearbox and clutch ----------------------------------------------------------------------

void Olvex_CarControllerV3::GearBox() { GearBox(rigid->local_velocity().z); }

void Olvex_CarControllerV3::GearBox(float forward) {
    const bool automatic = automaticGear();
    if (!AIController) {
        // Tests the raw pedal, because `_brakeInput` returns the gas pedal while reversing. The
        // gap between 0.9 to enter reverse and 0.1 to leave it stops a half-pressed pedal from
        // flipping the direction.
        if (brakeInput > 0.9f && forward < 1 && canGoReverseNow && automatic &&
            !semiAutomaticGear && !changingGear && direction != -1) {
            start_routine("ChangingGear", -1);
        } else if (brakeInput < 0.1f && forward > -1 && direction == -1 && !changingGear &&
                   automatic && !semiAutomaticGear) {
            start_routine("ChangingGear", 0);
        }
    }
    if (automatic) {
        // Must be positive for an up-shift, so a car rolling backwards does not climb the gears.
        // Without a front-left wheel it is 0 and the gearbox never shifts up.
        const float front_left_rpm =
            FrontLeftWheelCollider ? FrontLeftWheelCollider->wheelCollider().rpm() : 0;
        if (currentGear < totalGears - 1 && !changingGear &&
            speed >= TargetSpeedForGear(currentGear) && front_left_rpm > 0 &&
            (!semiAutomaticGear || direction != -1)) {
            start_routine("ChangingGear", currentGear + 1);
        }
        // Shifts down only below 80% of the lower gear's up-shift speed, so the gearbox does not
        // hunt: up from gear 0 at 31.2, back to it below 24.9.
        if (currentGear > 0 && !changingGear &&
            speed < TargetSpeedForGear(currentGear - 1) * 0.8f && direction != -1) {
            start_routine("ChangingGear", currentGear - 1);
        }
    }
    ReversingSound();
}

// While `changingGear` is set, `_gasInput` returns 0 and `GearBox` starts no other shift; the old
// gear stays in force until the delay is over.
engine::Routine Olvex_CarControllerV3::ChangingGear(int gear) {
    changingGear = true;
    if (OlvexSettings().useTelemetry) engine::log::info(engine::cat("Shifted to: ", gear));
    const auto& clips = OlvexSettings().gearShiftingClips;
    if (!clips.empty()) {
        // The shift click (sounds of the car come with its sound set-up).
        PlayGearShiftSound(clips[static_cast<std::size_t>(
            engine::Random::range(0, static_cast<int>(clips.size())))]);
    }
    co_await engine::wait_seconds(gearShiftingDelay);
    // Reverse has no table entry of its own: it is gear 0 with `direction` -1. Any other gear sets
    // the direction forward again.
    if (gear == -1) {
        currentGear = 0;
        direction = -1;
    } else {
        // Clamped because `Engine` uses `currentGear` as an index into `maxSpeedForGear`.
        currentGear = std::clamp(gear, 0, totalGears - 1);
        direction = 1;
    }
    changingGear = false;
}

// Sets `clutchInput`, where 1 is fully disengaged and 0 passes the full wheel speed to `Engine`.
void Olvex_CarControllerV3::Clutch() {
    const float step = engine::Time::fixed_delta();
    // Fades from 1 at 0 rpm to 0 at `minEngineRPM`; `Engine` adds it to its target, which keeps a
    // running engine from dying.
    idleInput = engineRunning ? lerp(1, 0, ratio(engineRPM, minEngineRPM)) : 0;

    float c = 0;
    if (currentGear == 0) {
        if (useClutchMarginAtFirstGear && launched < 0.25f) {
            c = 1;
        } else {
            float r = 0;
            if (RearLeftWheelCollider) r += RearLeftWheelCollider->wheelRPMToSpeed;
            if (RearRightWheelCollider) r += RearRightWheelCollider->wheelRPMToSpeed;
            r *= 0.5f;
            // No gas holds the clutch in. Full gas leaves `clutchInertia`, shrinking to 0 as the
            // rear wheels reach the first up-shift speed: at half that speed 0.25 becomes 0.125,
            // and half gas then gives 0.56.
            c = lerp(1, lerp(clutchInertia, 0, ratio(r, TargetSpeedForGear(0))),
                     std::abs(_gasInput()));
        }
    } else {
        c = changingGear ? 1 : 0;
    }
    clutchInput = lerp(clutchInput, c, step * 5);
    // Skips the smoothing above, so drive is cut at once; afterwards the clutch eases out from 1.
    if (cutGas || handbrakeInput >= 0.1f || NGear) clutchInput = 1;
    clutchInput = clamp01(clutchInput);
}

// Cuts the gas at 7,350 rpm and gives it back below 7,000 for a `maxEngineRPM` of 7,000. Between
// the two the last state holds, which prevents switching every step.
void Olvex_CarControllerV3::RevLimiter() {
    if (useRevLimiter && engineRPM >= maxEngineRPM * 1.05f) {
        cutGas = true;
    } else if (engineRPM < maxEngineRPM) {
        cutGas = false;
    }
}

// ---- motor torque share ----------------------------------------------------------------------

Olvex_CarControllerV3::WheelPlace Olvex_CarControllerV3::PlaceOf(
    const Olvex_WheelCollider& wheel) const {
    // Wheels are matched by address, so an unset link matches none, and a wheel linked twice takes
    // the first place found.
    if (FrontLeftWheelCollider.get() == &wheel) return WheelPlace::FrontLeft;
    if (FrontRightWheelCollider.get() == &wheel) return WheelPlace::FrontRight;
    if (RearLeftWheelCollider.get() == &wheel) return WheelPlace::RearLeft;
    if (RearRightWheelCollider.get() == &wheel) return WheelPlace::RearRight;
    for (const auto& extra : ExtraRearWheelsCollider)
        if (extra.get() == &wheel) return WheelPlace::ExtraRear;
    return WheelPlace::None;
}

// Whether a wheel has a share is the drive type's choice (and, for the extra rear wheels, the
// flag's), whatever the share's value: a torque of 0 is still applied, and still sounds.
bool Olvex_CarControllerV3::IsDriven(const Olvex_WheelCollider& wheel) const {
    return IsDriven(PlaceOf(wheel));
}

bool Olvex_CarControllerV3::IsDriven(WheelPlace place) const {
    if (IsFront(place)) return _wheelTypeChoise != WheelType::RWD;
    if (IsRear(place)) return _wheelTypeChoise != WheelType::FWD;
    return place == WheelPlace::ExtraRear && applyEngineTorqueToExtraRearWheelColliders;
}

float Olvex_CarControllerV3::DriveShare(const Olvex_WheelCollider& wheel) const {
    return DriveShare(PlaceOf(wheel));
}

// A torque per wheel, not a split of one total: RWD gives each rear wheel the full `engineTorque`,
// AWD half to each of four. BIASED with 2000 and a bias of 60 gives 800 to each front wheel and
// 1200 to each rear. Extra rear wheels get the full value under any drive type.
float Olvex_CarControllerV3::DriveShare(WheelPlace place) const {
    if (!IsDriven(place)) return 0;
    if (place == WheelPlace::ExtraRear) return engineTorque;
    switch (_wheelTypeChoise) {
        case WheelType::FWD:
        case WheelType::RWD: return engineTorque;
        case WheelType::AWD: return engineTorque * 0.5f;
        case WheelType::BIASED:
            return IsFront(place) ? engineTorque * (100 - biasedWheelTorque) / 100
                                  : engineTorque * biasedWheelTorque / 100;
    }
    return 0;
}

// ---- engine start ----------------------------------------------------------------------------

engine::Routine Olvex_CarControllerV3::StartEngineDelayed() {
    engineRunning = false;
    PlayEngineStartSound();
    co_await engine::wait_seconds(1);
    engineRunning = true;
    // Lifts the gas gate: `_gasInput` returns 0 while `fuelInput` is 0.25 or less.
    fuelInput = 1;
    co_await engine::wait_seconds(1);
}

// ---- NOS and turbo ---------------------------------------------------------------------------

void Olvex_CarControllerV3::NOS() {
    if (!useNOS) return;
    const float step = engine::Time::fixed_delta();
    EnsureNOSSounds();
    // The launch boost burns whatever the pedal, button or tank say; otherwise the burn stops once
    // the tank is down to 5.
    const bool burn =
        (boostInput > 1.5f && gasInput >= 0.8f && NoS > 5) || ButtonsCode::isFirstBoost;
    // The class-wide flag is the player's: an opponent's burn must not read as theirs.
    const bool players = IsPlayersCar();
    if (burn) {
        if (players) isBoost = true;
        // `boostcheck` makes the scaling happen once per burn, and the block after the burn undoes
        // it with the same factors. Change them in pairs, or each burn leaves `maxspeed` and
        // `engineTorque` shifted for good.
        if (!boostcheck) {
            boostcheck = true;
            maxspeed *= 2.25f;
            engineRPM *= 2.5f;
            engineTorque /= 3.5f;
        }
        gasInput = 1;
        NoSRegenerateTime = 0;
        NoS -= NoSConsumption * step;
        NOSSoundOn(true);
        return;
    }
    if (players) isBoost = false;
    if (boostcheck) {
        boostcheck = false;
        engineTorque *= 3.5f;
        maxspeed /= 2.25f;
        engineRPM /= 2.5f;
    }
    // Refilling waits until `NosRegenerationTime` seconds have passed without a burn, then is
    // quick: a consumption of 25 gives 375 a second, so a spent tank fills in about a quarter of a
    // second.
    if (NoS < 100 && NoSRegenerateTime > static_cast<float>(NosRegenerationTime))
        NoS += NoSConsumption / 0.1f * step * 1.5f;
    NoSRegenerateTime += step;
    NOSSoundOn(false);
}

void Olvex_CarControllerV3::Turbo() {
    if (!useTurbo) return;
    const float step = engine::Time::fixed_delta();
    const float gas = _gasInput();
    const float rpm = ratio(engineRPM, maxEngineRPM);
    // The tenth powers keep the boost near 0 until gas or revs are almost full: half gas adds
    // 0.03, 0.9 adds 10.5 and full gas alone reaches the cap of 30.
    turboBoost =
        lerp(turboBoost, clamp(std::pow(gas, 10.0f) * 30 + std::pow(rpm, 10.0f) * 30, 0.0f, 30.0f),
             step * 10);
    TurboSound();
}
