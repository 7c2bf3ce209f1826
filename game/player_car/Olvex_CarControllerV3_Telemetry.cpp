// The on-screen telemetry of a car: engine, sounds, speed, steering, gear, tilt, each wheel's
// speed, torque, brake, force and grip, and the state of the aids.

#include "engine/input/input.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ui/format.h"
#include "engine/ui/label.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/player_car/Olvex_WheelCollider.h"

namespace {

namespace fmt = engine::ui::format;

// One decimal serves RPM, speed, angles, torques and forces; f2 below serves the small values,
// such as volume, pitch, tilt and grip.
std::string f1(double v) { return fmt::fixed(v, 1); }
std::string f2(double v) { return fmt::fixed(v, 2); }

// Gives one RPM row, or three grip rows when grip is set. A missing wheel yields the same rows
// filled with zeros, so the rows below it do not shift.
void wheel_lines(std::vector<std::string>& out, const char* name,
                 const engine::Ref<Olvex_WheelCollider>& w, bool grip) {
    const engine::WheelCollider* c = w ? &w->wheelCollider() : nullptr;
    if (!grip) {
        out.push_back(std::string(name) + " Wheel RPM : " + f1(c ? c->rpm() : 0));
        return;
    }
    engine::WheelHit hit;
    // The hit is only read when there is contact, so a wheel in the air shows a force of 0. The
    // stiffness rows do not depend on contact.
    const bool ground = c && c->get_ground_hit(hit);
    out.push_back(std::string(name) + " Wheel Force : " + f1(ground ? hit.force : 0));
    out.push_back(std::string(name) +
                  " Wheel Sideways Grip : " + f2(c ? c->sideways_friction.stiffness : 0));
    out.push_back(std::string(name) +
                  " Wheel Forward Grip : " + f2(c ? c->forward_friction.stiffness : 0));
}

// Both torques come before both brakes, so left and right can be compared on neighbouring rows.
void torque_lines(std::vector<std::string>& out, const char* left, const char* right,
                  const engine::Ref<Olvex_WheelCollider>& l,
                  const engine::Ref<Olvex_WheelCollider>& r) {
    auto torque = [](const engine::Ref<Olvex_WheelCollider>& w) {
        return w ? w->wheelCollider().motor_torque : 0.0f;
    };
    auto brake = [](const engine::Ref<Olvex_WheelCollider>& w) {
        return w ? w->wheelCollider().brake_torque : 0.0f;
    };
    out.push_back(std::string(left) + " Wheel Torque : " + f1(torque(l)));
    out.push_back(std::string(right) + " Wheel Torque : " + f1(torque(r)));
    out.push_back(std::string(left) + " Wheel brake : " + f1(brake(l)));
    out.push_back(std::string(right) + " Wheel brake : " + f1(brake(r)));
}

// The caller's name carries its own colon and space: "ABS: " with on true and acting false gives
// "ABS: True. Current State: Safe". The first word is the setting, the last whether the aid is
// stepping in now.
std::string aid(const char* name, bool on, bool acting) {
    return std::string(name) + (on ? "True" : "False") +
           ". Current State: " + (acting ? "Engaged" : "Safe");
}

}  // namespace

// Rebuilds all the text from the car's current state on each call. Every branch adds the same
// number of rows, 43 in total, so each reading keeps its place on screen whatever the car lacks.
std::vector<std::string> Olvex_CarControllerV3::TelemetryLines() {
    std::vector<std::string> out;
    auto volume = [](const engine::Ref<engine::AudioSource>& s) { return s ? s->volume() : 0.0f; };
    auto pitch = [](const engine::Ref<engine::AudioSource>& s) { return s ? s->pitch() : 0.0f; };
    const bool kmh = OlvexSettings().units == Olvex_Settings::Units::KMH;
    out.push_back("Engine RPM : " + f1(engineRPM));
    out.push_back(std::string("Engine Running : ") + (engineRunning ? "Running" : "Stopped"));
    out.push_back("Engine Sound On Volume: " + f2(volume(engineSoundOn)));
    out.push_back("Engine Sound On Pitch: " + f2(pitch(engineSoundOn)));
    out.push_back("Engine Sound Off Volume: " + f2(volume(engineSoundOff)));
    out.push_back("Engine Sound Off Pitch: " + f2(pitch(engineSoundOff)));
    // Speed is held in km/h and converted only for display: 100 shows as 62.0 in miles. The
    // WCSpeed row further down shows the same speed unconverted.
    out.push_back(std::string("Speed ") + (kmh ? "(KM/H)" : "(MP/H)") + " : " +
                  f1(kmh ? speed : speed * 0.62f));
    // The front left wheel stands for the steering of the whole car, as it does in
    // SteeringWheelControl.
    out.push_back("Steer Angle : " + f1(FrontLeftWheelCollider
                                            ? FrontLeftWheelCollider->wheelCollider().steer_angle
                                            : 0));
    out.push_back(std::string("Automatic Shifting : ") +
                  (automaticGear() ? "Automatic" : "Manual"));
    // Neutral wins over direction. currentGear counts from 0, so 0 shows as 1, and any direction
    // other than 1 shows as R whatever the gear.
    if (NGear)
        out.push_back("Gear No : N");
    else
        out.push_back("Gear No : " +
                      (direction == 1 ? fmt::integer(currentGear + 1) : std::string("R")));
    const engine::Vec3 tilt = engine::Input::acceleration();
    out.push_back("Mobile Horizontal Tilt : " + f2(tilt.x));
    out.push_back("Mobile Vertical Tilt : " + f2(tilt.y));
    wheel_lines(out, "Front Left", FrontLeftWheelCollider, false);
    wheel_lines(out, "Front Right", FrontRightWheelCollider, false);
    torque_lines(out, "Front Left", "Front Right", FrontLeftWheelCollider, FrontRightWheelCollider);
    out.push_back("WCSpeed: " + f1(speed));
    // ESPCheck sets this flag and the next by comparing the summed sideways slip of an axle with
    // ESPThreshold.
    out.push_back(std::string("UnderSteer: ") + (underSteering ? "True" : "False"));
    out.push_back(std::string("OverSteer: ") + (overSteering ? "True" : "False"));
    // The same value as the front left Forward Grip row that follows, not an average over the
    // wheels.
    out.push_back("Ground Grip : " +
                  f2(FrontLeftWheelCollider
                         ? FrontLeftWheelCollider->wheelCollider().forward_friction.stiffness
                         : 0));
    wheel_lines(out, "Front Left", FrontLeftWheelCollider, true);
    wheel_lines(out, "Front Right", FrontRightWheelCollider, true);
    out.push_back(aid("ABS: ", ABS, ABSAct));
    out.push_back(aid("TCS: ", TCS, TCSAct));
    out.push_back(aid("ESP: ", ESP, ESPAct));
    wheel_lines(out, "Rear Left", RearLeftWheelCollider, false);
    wheel_lines(out, "Rear Right", RearRightWheelCollider, false);
    torque_lines(out, "Rear Left", "Rear Right", RearLeftWheelCollider, RearRightWheelCollider);
    wheel_lines(out, "Rear Left", RearLeftWheelCollider, true);
    wheel_lines(out, "Rear Right", RearRightWheelCollider, true);
    return out;
}

void Olvex_CarControllerV3::on_overlay() {
    // The rows are built only when they will be drawn, which spares the string work for cars the
    // player does not control.
    if (!OlvexSettings().useTelemetry || !canControl) return;
    engine::ui::LabelStyle style;
    style.font_size = 12;
    float y = 10;
    for (const std::string& line : TelemetryLines()) {
        engine::ui::label({10, y, 420, 16}, line, style);
        // Rows are 15 apart though each label is 16 high, so neighbours overlap by one. Starting
        // at 10, the 43rd row begins at 640; nothing here wraps or scrolls, so added rows simply
        // run further down.
        y += 15;
    }
}
