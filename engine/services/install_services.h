#pragma once
// Adds the device state and the ad and analytics services to an engine, as its configuration asks.

namespace engine {

class Engine;

void install_services(Engine& engine);

}  // namespace engine
