/*
 * Keeps callbacks and stored bindings in one list and runs those of a given kind in the order they
 * were added. The event mask is worked out from the list on each call, so it follows additions and
 * removals.
 */
#include "engine/ui/pointer_events.h"

namespace engine {

void PointerEvents::add(PointerEventKind kind, Callback callback) {
    entries_.push_back({kind, std::move(callback), {}});
}

void PointerEvents::add_binding(PointerEventKind kind, Ref<Component> target, std::string method,
                                Arg arg) {
    // The null callback is what makes run() use the binding, which gets its stored argument and
    // not the event data.
    entries_.push_back({kind, nullptr, {std::move(target), std::move(method), std::move(arg)}});
}

void PointerEvents::clear(PointerEventKind kind) {
    std::erase_if(entries_, [&](const Entry& e) { return e.kind == kind; });
}

PointerEventMask PointerEvents::pointer_events() const {
    PointerEventMask m = 0;
    for (const auto& e : entries_) m |= bit(e.kind);
    return m;
}

// Over a copy: an entry may add or remove entries.
void PointerEvents::run(PointerEventKind kind, const PointerEventData& data) {
    // An entry removed during the run still runs this time, and an added one waits for the next.
    const auto entries = entries_;
    for (const auto& e : entries) {
        if (e.kind != kind) continue;
        if (e.callback) {
            e.callback(data);
        } else {
            e.binding.call();
        }
    }
}

}  // namespace engine
