#pragma once

namespace content {

/// The start-up scene: shows that the engine runs.
void build_boot_scene();

}  // namespace content
