#pragma once
// Delayed answers of the service stand-ins. Nothing a stand-in reports runs inside the call
// that caused it: an answer due now is posted to the main-thread queue (it runs at the start
// of the next frame); a later one waits here, on unscaled time, until the end of the frame in
// which it falls due, and is posted then. Answers due at the same time keep their order.

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace engine {

class MainThreadQueue;

class ServiceTimers {
public:
    explicit ServiceTimers(MainThreadQueue& queue) : queue_(queue) {}

    /// Runs `fn` on the main thread once `seconds` have passed after `now`, at the earliest at
    /// the start of the next frame.
    void after(double now, double seconds, std::function<void()> fn);
    /// Posts every answer due at `now`.
    void post_due(double now);
    std::size_t pending() const { return waiting_.size(); }
    void clear() { waiting_.clear(); }

private:
    MainThreadQueue& queue_;
    std::map<std::pair<double, std::uint64_t>, std::function<void()>> waiting_;
    std::uint64_t next_ = 0;
};

}  // namespace engine
