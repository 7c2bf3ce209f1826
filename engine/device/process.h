#pragma once
// Starting other programs with an argument vector: the program is looked up on PATH and gets
// each argument exactly as given. No shell is involved, so no text is ever interpreted.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Starts argv[0] with `argv`; the process id, or nothing (with the reason in `error`) when it
/// could not be started. The caller reaps it (reap_if_exited).
std::optional<pid_t> spawn_process(const std::vector<std::string>& argv, std::string& error);

/// Reaps `pid` when it has exited, without blocking; true once it is gone.
bool reap_if_exited(pid_t pid);

}  // namespace engine
