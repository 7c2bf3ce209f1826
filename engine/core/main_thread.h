#pragma once
// The main-thread queue: worker threads post callbacks; the engine runs them at the start of
// the next frame, in the order they were posted.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    /// Thread-safe.
    void post(std::function<void()> callback);
    /// Runs what was posted before the call; callbacks posted meanwhile wait for the next one.
    void drain();
    std::size_t pending() const;

    /// The running engine's queue (null when no engine runs).
    static MainThreadQueue* current();
    static void set_current(MainThreadQueue* queue);

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

/// Posts to the running engine's queue; dropped when none runs.
void post_to_main_thread(std::function<void()> callback);

}  // namespace engine
