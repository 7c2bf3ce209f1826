#include "engine/services/service_timers.h"

#include "engine/core/main_thread.h"

namespace engine {

void ServiceTimers::after(double now, double seconds, std::function<void()> fn) {
    if (seconds <= 0) {
        queue_.post(std::move(fn));
        return;
    }
    waiting_.emplace(std::pair{now + seconds, next_++}, std::move(fn));
}

void ServiceTimers::post_due(double now) {
    // A small tolerance so that a delay of exactly n frames is due on the n-th frame.
    while (!waiting_.empty() && waiting_.begin()->first.first <= now + 1e-9) {
        queue_.post(std::move(waiting_.begin()->second));
        waiting_.erase(waiting_.begin());
    }
}

}  // namespace engine
