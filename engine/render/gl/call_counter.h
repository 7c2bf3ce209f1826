#pragma once
// Counts the OpenGL calls this process makes, for benchmarks that want to see what a frame
// asks of the driver. Counting hooks the GL entry points the backend uses; it costs a counter
// increment per call and is never switched on in the game.

#include <cstdint>

namespace engine::gl {

/// Hooks the entry points (once; later calls do nothing) and zeroes the count.
void start_counting_calls();
/// GL calls made since start_counting_calls() or the last reset.
std::int64_t counted_calls();
/// Draw calls among them.
std::int64_t counted_draws();
void reset_counted_calls();

}  // namespace engine::gl
