#pragma once
// Mesa loads its driver (swrast_dri.so and friends) with dlopen when a context is made and
// unloads it when the display is terminated, as SDL does when its video shuts down. What the
// driver still holds at that point becomes unreachable, and LeakSanitizer reports it at exit
// with frames in an "unknown module" that no suppression can name. Keeping the loaded driver
// resident for the rest of the test process leaves that memory reachable, so leak checking
// stays on for everything else. (Our own EGL display is never terminated, for the same reason.)

namespace test {

/// Marks every OpenGL driver module loaded right now as never to be unloaded.
void keep_gl_drivers_loaded();

}  // namespace test
