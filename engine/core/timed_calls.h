#pragma once
// Timed calls of a component's listed method by name, once or repeating, in scaled time.
// Due calls run after the frame updates, earliest first. A call never runs in the frame that
// issued it, whatever its delay: one with no delay issued in a first frame, a physics step, a
// contact or trigger callback, on_frame() or another call runs in the next frame.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;

class TimedCalls {
public:
    /// Schedules `method` on `owner` at `now + delay`, then every `interval` when repeating.
    void add(Component& owner, std::string_view method, double now, double delay, double interval,
             bool repeating);
    void cancel(const Component& owner, std::string_view method);
    void cancel_all(const Component& owner);
    bool pending(const Component& owner, std::string_view method) const;
    bool pending(const Component& owner) const;
    /// Marks the start of frame `frame`: calls added from now on belong to it.
    void begin_frame(std::uint64_t frame) { frame_ = frame; }
    /// Runs every call due at `now` that an earlier frame issued.
    void run_due(double now);
    void clear() { calls_.clear(); }
    std::size_t size() const { return calls_.size(); }

private:
    struct Call {
        Ref<Component> owner;
        const Component* owner_raw = nullptr;
        std::string method;
        double due = 0;
        double interval = 0;
        bool repeating = false;
        bool cancelled = false;
        std::uint64_t order = 0;
        std::uint64_t issued_frame = 0;
    };
    std::vector<Call> calls_;
    std::uint64_t next_order_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
