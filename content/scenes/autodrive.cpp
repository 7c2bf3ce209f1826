/*
 * Replays a fixed timetable of pedal and steering keys on the player's car. The first frame finds
 * the car and claims it for the script; each frame then turns the elapsed time into a row of the
 * table, converts the row to a driver input and passes it to the car, and destruction gives the
 * claim back. A separate function adds the car's state to the run report.
 */
#include "content/scenes/autodrive.h"

#include <cmath>
#include <iterator>

#include "engine/app/report.h"
#include "engine/core/time.h"
#include "game/common/ObjectNames.h"
#include "game/player_car/Olvex_CarControllerV3.h"

namespace content {
namespace {

// A row holds from the end of the row before it up to its own end, so the rows must stay in rising
// order of time.
struct Step {
    float until;  // seconds from the first frame
    bool gas, brake, left, right, handbrake;
};

// The engine takes 1 s to start.
const Step kScript[] = {
    {1.5f, false, false, false, false, false}, {16.0f, true, false, false, false, false},
    {19.0f, true, false, false, true, false},  {22.0f, true, false, true, false, false},
    {25.0f, true, false, false, false, false}, {29.0f, false, true, false, false, false},
    {33.0f, true, false, false, false, false}, {35.5f, true, false, false, true, true},
    {38.0f, true, false, true, false, true},   {42.0f, false, true, false, false, false},
};

DriverInput commands(const Step* s) {
    DriverInput in;
    if (!s) return in;
    in.gas = s->gas ? 1 : 0;
    in.brake = s->brake ? 1 : 0;
    // Left and right held together cancel out to 0.
    in.steer = (s->right ? 1.0f : 0.0f) - (s->left ? 1.0f : 0.0f);
    in.handbrake = s->handbrake ? 1 : 0;
    return in;
}

}  // namespace

void Autodrive::on_first_frame() {
    elapsed = 0;
    engine::Node* n = engine::find(names::Varnok);
    car = n ? n->get_component<Olvex_CarControllerV3>() : nullptr;
    if (car) car->scriptDriven = true;
}

void Autodrive::on_frame() {
    elapsed += engine::Time::delta();
    // After the engine start the script repeats, so a long run keeps driving.
    const float start = kScript[0].until;
    const float end = std::end(kScript)[-1].until;
    // Past the end at 42 s the time wraps into the 40.5 s between 1.5 and 42. At 50 s it is 1.5 +
    // (48.5 mod 40.5) = 9.5, which falls in the gas row that ends at 16.
    const float t = elapsed < end ? elapsed : start + std::fmod(elapsed - start, end - start);
    const Step* s = nullptr;
    for (const Step& step : kScript) {
        if (t < step.until) {
            s = &step;
            break;
        }
    }
    if (car) car->Drive(DriverInput::Driver::Script, commands(s));
}

void Autodrive::on_destroy() {
    if (car) car->scriptDriven = false;
}

void report_player_car(const char* name) {
    // The lambda keeps the pointer, not the text, so the name must outlive the report. It looks
    // the car up anew when it runs, and gives a JSON null when there is no engine, node or
    // controller.
    engine::Report::add_section("car", [name]() -> nlohmann::json {
        engine::Node* n = engine::Engine::try_current() ? engine::find(name) : nullptr;
        auto* c = n ? n->get_component<Olvex_CarControllerV3>() : nullptr;
        if (!c) return nullptr;
        const engine::Vec3 p = n->transform().position();
        return {{"name", name},           {"speed_kmh", c->speed},
                {"gear", c->currentGear}, {"direction", c->direction},
                {"rpm", c->engineRPM},    {"position", {p.x, p.y, p.z}},
                {"nos", c->NoS}};
    });
}

}  // namespace content
