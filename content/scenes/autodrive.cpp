#include "content/scenes/autodrive.h"

#include "engine/app/report.h"
#include "engine/core/time.h"
#include "game/player_car/Olvex_CarControllerV3.h"

namespace content {
namespace {

struct Step {
    float until;  // seconds
    float gas, brake, steer, handbrake;
};

// The script: seconds are from the first frame; the engine takes 1 s to start.
const Step kScript[] = {
    {1.5f, 0, 0, 0, 0},      {16.0f, 1, 0, 0, 0},     {19.0f, 1, 0, 0.6f, 0},
    {22.0f, 1, 0, -0.6f, 0}, {25.0f, 1, 0, 0, 0},     {29.0f, 0, 1, 0, 0},
    {33.0f, 1, 0, 0, 0},     {35.5f, 1, 0, 0.8f, 1},  {38.0f, 1, 0, -0.8f, 1},
    {42.0f, 0, 1, 0, 0},
};

}  // namespace

void Autodrive::on_first_frame() { elapsed = 0; }

void Autodrive::on_frame() {
    elapsed += engine::Time::delta();
    Olvex_CarControllerV3* c = car.get();
    if (!c) return;
    Step s{0, 0, 1, 0, 0};  // after the script: hold the brake
    for (const Step& step : kScript) {
        if (elapsed < step.until) {
            s = step;
            break;
        }
    }
    c->gasInput = s.gas;
    c->brakeInput = s.brake;
    c->steerInput = s.steer;
    c->handbrakeInput = s.handbrake;
}

void report_player_car(const char* name) {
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
