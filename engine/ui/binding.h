#pragma once
// Calls that UI controls make when they are used: bindings of a method by name on a target
// component (through its method table), with one optional argument, and plain listeners.
// A binding given no argument passes the event's own value (the slider's float, the toggle's
// bool, the input field's text). Bindings run first, in order, then listeners; both are
// iterated over a copy, so a call may add or remove others. A binding whose target is gone is
// skipped; an unknown method name is an error line.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

struct Binding {
    Ref<Component> target;
    std::string method;
    Arg arg;

    /// Calls the method; with no argument of its own the binding passes `value`.
    void call(const Arg& value = {}) const;
};

namespace detail {
inline Arg to_arg() { return {}; }
inline Arg to_arg(float v) { return v; }
inline Arg to_arg(bool v) { return v; }
inline Arg to_arg(int v) { return v; }
inline Arg to_arg(const std::string& v) { return v; }
}  // namespace detail

/// An event of a control with zero or one value.
template <class... V>
class UiEvent {
    static_assert(sizeof...(V) <= 1, "a UI event carries at most one value");

public:
    using Listener = std::function<void(V...)>;

    /// Adds a call of `method` on `target` (with `arg`, or the event's value when none).
    void add_binding(Ref<Component> target, std::string method, Arg arg = {}) {
        bindings_.push_back({std::move(target), std::move(method), std::move(arg)});
    }
    std::vector<Binding>& bindings() { return bindings_; }
    const std::vector<Binding>& bindings() const { return bindings_; }

    /// Adds a listener; returns an id for remove_listener.
    int add_listener(Listener f) {
        listeners_.push_back({next_id_, std::move(f)});
        return next_id_++;
    }
    void remove_listener(int id) {
        std::erase_if(listeners_, [&](const auto& l) { return l.id == id; });
    }
    void clear_listeners() { listeners_.clear(); }

    void invoke(const V&... values) const {
        const Arg value = detail::to_arg(values...);
        const auto bindings = bindings_;
        for (const auto& b : bindings) b.call(value);
        const auto listeners = listeners_;
        for (const auto& l : listeners) l.f(values...);
    }

private:
    struct Entry {
        int id;
        Listener f;
    };
    std::vector<Binding> bindings_;
    std::vector<Entry> listeners_;
    int next_id_ = 1;
};

}  // namespace engine
