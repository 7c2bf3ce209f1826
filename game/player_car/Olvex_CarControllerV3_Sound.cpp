// The car's sounds: the looping layers made when the car wakes (engine on, off and idle,
// reverse, wind, brake, NOS, blow-off, turbo), the one-shots made when needed (engine start,
// gear shift), and their update every frame and per driven wheel. Also the visible steering
// wheel.

#include <string_view>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/common/ObjectNames.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_CreateAudioSource.h"
#include "game/player_car/Olvex_WheelCollider.h"
#include "game/race/AnimateTesture.h"
#include "game/race/WrongWayScript.h"

using engine::math::clamp;
using engine::math::lerp;
using New = Olvex_CreateAudioSource;

namespace {

// Returns null for an empty list, so callers may hand the result straight to set_clip. The index
// relies on range leaving out its upper bound: with 3 clips it must give 0, 1 or 2, since 3 would
// read past the end.
engine::AudioClipPtr pick(const std::vector<engine::AudioClipPtr>& clips) {
    if (clips.empty()) return nullptr;
    return clips[static_cast<std::size_t>(
        engine::Random::range(0, static_cast<int>(clips.size())))];
}

}  // namespace

void Olvex_CarControllerV3::SoundsInitialize() {
    Olvex_Settings& s = OlvexSettings();
    engine::Node& car = node();
    engineSoundOn = New::NewAudioSource(car, "Engine Sound On AudioSource", 5, 50, 0, engineClipOn,
                                        true, true, false);
    engineSoundOff = New::NewAudioSource(car, "Engine Sound Off AudioSource", 5, 25, 0,
                                         engineClipOff, true, true, false);
    engineSoundIdle = New::NewAudioSource(car, "Engine Sound Idle AudioSource", 5, 25, 0,
                                          engineClipIdle, true, true, false);
    // Reverse, like NOS below, passes false where the other loops pass true. ReversingSound and
    // NOSSoundOn start and stop these two themselves, while wind and brake are only steered by
    // volume in Sounds.
    reversingSound = New::NewAudioSource(car, "Reverse Sound AudioSource", 1, 10, 0,
                                         s.reversingClip, true, false, false);
    windSound =
        New::NewAudioSource(car, "Wind Sound AudioSource", 1, 10, 0, s.windClip, true, true, false);
    brakeSound = New::NewAudioSource(car, "Brake Sound AudioSource", 1, 10, 0, s.brakeClip, true,
                                     true, false);
    if (useNOS)
        NOSSound = New::NewAudioSource(car, "NOS Sound AudioSource", 5, 10, 1, s.NOSClip, true,
                                       false, false);
    // NOS and turbo share this one source. It gets no clip here because NOSSoundOn and TurboSound
    // each pick one at random just before playing it.
    if (useNOS || useTurbo)
        blowSound = New::NewAudioSource(car, "NOS Blow", 1, 10, 1, nullptr, false, false, false);
    if (useTurbo) {
        turboSound = New::NewAudioSource(car, "Turbo Sound AudioSource", 0.1f, 0.5f, 0, s.turboClip,
                                         true, true, false);
        New::NewHighPassFilter(*turboSound, 10000, 10);
    }
}

// Each call makes a new source, so engineStartSound refers only to the latest one.
void Olvex_CarControllerV3::PlayEngineStartSound() {
    engineStartSound = New::NewAudioSource(node(), "Engine Start AudioSource", 5, 10, 1,
                                           engineStartClip, false, true, true);
}

void Olvex_CarControllerV3::PlayGearShiftSound(const engine::AudioClipPtr& clip) {
    gearShiftingSound =
        New::NewAudioSource(node(), "Gear Shifting AudioSource", 0, 0.5f,
                            OlvexSettings().maxGearShiftingSoundVolume, clip, false, true, true);
}

// Covers a car whose useNOS was off when SoundsInitialize ran. Only a missing source is made, so
// repeated calls do not stack up duplicates.
void Olvex_CarControllerV3::EnsureNOSSounds() {
    if (!NOSSound)
        NOSSound = New::NewAudioSource(node(), "NOS Sound AudioSource", 5, 10, 1,
                                       OlvexSettings().NOSClip, true, false, false);
    if (!blowSound)
        blowSound = New::NewAudioSource(node(), "NOS Blow", 1, 10, 1, nullptr, false, false, false);
}

// Takes the current state rather than an event, and can be called every step: whether the loop is
// playing serves as the memory of the previous state.
void Olvex_CarControllerV3::NOSSoundOn(bool burning) {
    if (!NOSSound) return;
    if (burning) {
        if (!NOSSound->is_playing()) NOSSound->play();
        return;
    }
    // The blow-off belongs to the moment burning ends. Once the loop is stopped, further calls
    // with false do nothing.
    if (NOSSound->is_playing()) {
        NOSSound->stop();
        if (blowSound) {
            blowSound->set_clip(pick(OlvexSettings().blowoutClip));
            blowSound->play();
        }
    }
}

void Olvex_CarControllerV3::TurboSound() {
    if (!turboSound) {
        turboSound = New::NewAudioSource(node(), "Turbo Sound AudioSource", 0.1f, 0.5f, 0,
                                         OlvexSettings().turboClip, true, true, false);
        New::NewHighPassFilter(*turboSound, 10000, 10);
    }
    const float step = engine::Time::fixed_delta();
    engine::AudioSource& t = *turboSound;
    // The volume trails turboBoost / 30, so volume * 30 is roughly the boost of a moment ago. A
    // boost below that is falling: at volume 0.95 and boost 27, 27 < 28.5 fires the blow-off. This
    // must be tested before the volume is moved below, and a blow-off still playing is not cut
    // short.
    if (turboBoost >= 25 && turboBoost < t.volume() * 30 && blowSound && !blowSound->is_playing()) {
        blowSound->set_clip(pick(OlvexSettings().blowoutClip));
        blowSound->play();
    }
    t.set_volume(lerp(t.volume(), turboBoost / 30, step * 5));
    // The clamp acts on the starting pitch, not on the result, so a source at pitch 1 begins from
    // 2. The target is 2 at a boost of 30.
    t.set_pitch(lerp(clamp(t.pitch(), 2.0f, 3.0f), turboBoost / 30 * 2, step * 5));
}

void Olvex_CarControllerV3::ReversingSound() {
    if (!reversingSound) return;
    engine::AudioSource& r = *reversingSound;
    if (direction == -1) {
        if (!r.is_playing()) r.play();
        // One value drives both volume and pitch: at speed 30 both are 0.5, so the sound rises
        // from silence as the car backs up faster.
        const float v = lerp(0, 1, speed / 60);
        r.set_volume(v);
        r.set_pitch(v);
    } else {
        if (r.is_playing()) r.stop();
        r.set_volume(0);
        r.set_pitch(0);
    }
}

// Per driven wheel after its motor torque; the torque itself is not used.
void Olvex_CarControllerV3::ApplyEngineSound(float) {
    // Any of the three may be null, so each use below checks first.
    engine::AudioSource* layers[] = {engineSoundOn.get(), engineSoundOff.get(),
                                     engineSoundIdle.get()};
    const float step = engine::Time::fixed_delta();
    // The layers run down in pitch before they stop, rather than being cut off. With a step of
    // 0.01 the rate is 0.5, so a pitch of 1 goes 0.5, 0.25, 0.125, 0.0625 and the layer counts as
    // quiet on the fourth call. Each driven wheel makes its own call, so more driven wheels make
    // it faster.
    if (!engineRunning) {
        bool quiet = true;
        for (auto* l : layers) {
            if (!l) continue;
            l->set_pitch(lerp(l->pitch(), 0, step * 50));
            quiet = quiet && l->pitch() <= 0.1f;
        }
        // The layers stop together, once the slowest is at 0.1 or less. Missing layers count as
        // quiet.
        if (quiet)
            for (auto* l : layers)
                if (l) l->stop();
        return;
    }
    // Restarts layers stopped by the branch above. Their pitch then climbs from where the run-down
    // left it.
    for (auto* l : layers)
        if (l && !l->is_playing()) l->play();
    // Each layer's pitch eases towards one target at one rate, worked out once for the three.
    const float pitch_target = lerp(minEngineSoundPitch, maxEngineSoundPitch, engineRPM / 7000);
    // A step of 0.02 gives a rate of 1, which lands on the target in a single call; shorter steps
    // ease towards it.
    const float pitch_rate = step * 50;
    auto pitch_of = [&](engine::AudioSource& l) {
        return lerp(l.pitch(), pitch_target, pitch_rate);
    };
    // The layers as read above: nothing here can take one away.
    engine::AudioSource* on = layers[0];
    engine::AudioSource* off = layers[1];
    engine::AudioSource* idling = layers[2];
    if (on) {
        on->set_volume(clamp(gasInput, minEngineSoundVolume, maxEngineSoundVolume));
        on->set_pitch(pitch_of(*on));
    }
    // As views, so that a name of another length is told apart without comparing its letters
    // (this runs per driven wheel every frame).
    const std::string_view scene = engine::active_scene_name();
    // In these three scenes the off layer keeps whatever volume and pitch it already had.
    if (off && scene != "store" && scene != "tutorialstore" && scene != "store2") {
        // This is the idle volume left by the previous call, because the idle layer is updated
        // last. Subtracting it keeps the two from piling up: throttle 0.3 and idle 0.2 leave 0.5
        // before the clamp.
        const float idle = idling ? idling->volume() : 0;
        off->set_volume(clamp(1 - _gasInput() - idle, minEngineSoundVolume, maxEngineSoundVolume));
        off->set_pitch(pitch_of(*off));
    }
    // Idle is loudest at 0 RPM and gone at half of maxEngineRPM. With a limit of 7000, 1750 RPM
    // gives half of maxEngineSoundVolume.
    if (idling) {
        // A car typed with no engine limit has no idle range: its idle layer stays silent.
        idling->set_volume(maxEngineRPM > 0
                               ? lerp(maxEngineSoundVolume, 0, engineRPM / (maxEngineRPM * 0.5f))
                               : 0);
        idling->set_pitch(pitch_of(*idling));
    }
}

void Olvex_CarControllerV3::Sounds() {
    Olvex_Settings& s = OlvexSettings();
    if (windSound) {
        windSound->set_volume(lerp(0, s.maxWindSoundVolume, speed / 300));
        // A fresh random pitch on each call makes the wind flutter instead of droning.
        windSound->set_pitch(engine::Random::range(0.9f, 1.0f));
    }
    if (brakeSound) {
        float v = 0;
        // A car typed with no brake torque never squeals (and never divides by it).
        if (direction == 1 && brakeTorque > 0 && FrontLeftWheelCollider &&
            FrontRightWheelCollider) {
            const float fl = FrontLeftWheelCollider->wheelCollider().brake_torque;
            const float fr = FrontRightWheelCollider->wheelCollider().brake_torque;
            // Braking share times wheel speed. With brakeTorque 2000 and 1000 on each front wheel
            // the share is 0.5; at 25 RPM the second factor is also 0.5, giving a quarter of the
            // maximum. A wheel that has stopped turning makes no squeal.
            v = lerp(0, s.maxBrakeSoundVolume,
                     clamp((fl + fr) / (2 * brakeTorque), 0.0f, 1.0f) *
                         lerp(0, 1, FrontLeftWheelCollider->wheelCollider().rpm() / 50));
        }
        brakeSound->set_volume(v);
    }
    RoadScrollHook();
}

void Olvex_CarControllerV3::SteeringWheelControl() {
    if (!SteeringWheel) return;
    // The rest pose is captured once, on the first call that finds a wheel, before this method has
    // turned it. A later capture would take an already turned wheel as its rest.
    if (!steeringWheelRestCaptured_) {
        orgSteeringWheelRot = SteeringWheel->transform().local_rotation();
        steeringWheelRestCaptured_ = true;
    }
    const float steer =
        FrontLeftWheelCollider ? FrontLeftWheelCollider->wheelCollider().steer_angle : 0;
    const float a = steer * steeringWheelAngleMultiplier;
    engine::Vec3 axis{1, 0, 0};
    if (steeringWheelRotateAround == SteeringWheelRotateAround::YAxis) axis = {0, 1, 0};
    if (steeringWheelRotateAround == SteeringWheelRotateAround::ZAxis) axis = {0, 0, 1};
    // Built from the rest pose each time, so the angle does not accumulate from frame to frame.
    // Multiplying on the right turns the wheel about its own resting axes: a steer angle of 20
    // with a multiplier of 3 shows as 60 degrees.
    SteeringWheel->transform().set_local_rotation(orgSteeringWheelRot *
                                                  engine::math::angle_axis(a, axis));
}

// The animated road scrolls while the player's car drives forward the right way.
void Olvex_CarControllerV3::RoadScrollHook() {
    // isMove is shared by the whole program, so only the car with this name may write it;
    // otherwise other cars would overwrite it with their own direction.
    if (node().name() != names::Varnok) return;
    AnimateTesture::isMove = direction == 1 && WrongWayScript::carDirection > 0;
}
