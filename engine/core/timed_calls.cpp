/*
 * Keeps scheduled calls in one list and runs those that are due, in order of due time and then of
 * issue. Cancelling only marks an entry; the next run_due() erases marked entries and those whose
 * owner is gone. begin_frame() has to set a new frame number before run_due(), since calls stamped
 * with the current number are held back.
 */
#include "engine/core/timed_calls.h"

#include <algorithm>

#include "engine/core/component.h"

namespace engine {

void TimedCalls::add(Component& owner, std::string_view method, double now, double delay,
                     double interval, bool repeating) {
    Call call;
    call.owner = Ref<Component>(owner);
    call.owner_raw = &owner;
    call.method = std::string(method);
    call.due = now + std::max(0.0, delay);
    call.interval = interval;
    call.repeating = repeating;
    call.order = next_order_++;
    call.issued_frame = frame_;
    calls_.push_back(std::move(call));
}

void TimedCalls::cancel(const Component& owner, std::string_view method) {
    for (Call& c : calls_)
        if (c.owner_raw == &owner && c.method == method) c.cancelled = true;
}

void TimedCalls::cancel_all(const Component& owner) {
    for (Call& c : calls_)
        if (c.owner_raw == &owner) c.cancelled = true;
}

bool TimedCalls::pending(const Component& owner, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        // The owner's address may be reused after it is freed, so the reference has to be live as
        // well as the address equal.
        return !c.cancelled && c.owner && c.owner_raw == &owner && c.method == method;
    });
}

bool TimedCalls::pending(const Component& owner) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner && c.owner_raw == &owner;
    });
}

void TimedCalls::run_due(double now) {
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.owner; });
    // Collect the due calls first: a call may add or cancel others.
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const Call& c : calls_)
        if (c.due <= now && c.issued_frame != frame_) due.emplace_back(c.due, c.order);
    std::sort(due.begin(), due.end());
    for (const auto& [when, order] : due) {
        // Looked up afresh by order, since an earlier call may have grown calls_ and moved its
        // entries, or cleared it.
        auto it = std::find_if(calls_.begin(), calls_.end(),
                               [&](const Call& c) { return c.order == order; });
        if (it == calls_.end() || it->cancelled) continue;
        Component* owner = it->owner.get();
        if (!owner) {
            it->cancelled = true;
            continue;
        }
        std::string method = it->method;
        // Runs once a pass even when late: with interval 0.1, due 1.0 and now 1.35 it runs, moves
        // to 1.1 and catches up over the following frames.
        if (it->repeating) {
            // An interval of 0 repeats once per frame.
            it->due = it->interval > 0 ? it->due + it->interval : now;
            it->issued_frame = frame_;
        } else {
            it->cancelled = true;
        }
        owner->invoke(method);  // may add to calls_: `it` is not used after this
    }
}

}  // namespace engine
