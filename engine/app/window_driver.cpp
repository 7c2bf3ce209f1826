#include "engine/app/driver.h"

namespace engine {

// The window comes with the renderer; until then every run is headless.
std::unique_ptr<Driver> make_window_driver() { return nullptr; }

}  // namespace engine
