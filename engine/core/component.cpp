/*
 * Connects a component to what it works with: switching and lookups go to its node and world,
 * timed calls and routines to the running engine's schedulers. Calls by name first search the
 * virtual `method_table()`, so a class that lists no methods gets an error line instead of a call.
 * The members that go through `node_` need a component already attached to a node. The type
 * numbers used by the typed component lookups are handed out here too.
 */
#include "engine/core/component.h"

#include <mutex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

const MethodTable& empty_table() {
    static const MethodTable table;
    return table;
}

double now() {
    TimeState* t = TimeState::current();
    return t ? t->time : 0.0;
}

}  // namespace

namespace detail {

int component_type_id(const Component& c) {
    // A negative number means not asked yet. Later asks for this component return here without
    // taking the lock.
    if (c.type_id_ >= 0) return c.type_id_;
    // Keyed by the type's info object: one type seen from two libraries gets two numbers,
    // which only costs a second cast.
    static std::mutex mutex;
    static std::unordered_map<const std::type_info*, int> ids;
    std::lock_guard lock(mutex);
    // The candidate number is the map's size before the insertion, so the first type gets 0, the
    // next 1, and so on without gaps; a type already present keeps its number and the candidate is
    // dropped. `component_is` indexes a vector by it, so the numbers must stay small and dense.
    const auto [it, added] = ids.try_emplace(&typeid(c), static_cast<int>(ids.size()));
    c.type_id_ = it->second;
    return c.type_id_;
}

}  // namespace detail

Transform& Component::transform() const { return node_->transform(); }

const std::string& Component::name() const { return node_->name(); }

void Component::set_enabled(bool on) {
    // Setting the same value again stops here, so the world is told of real changes only.
    if (enabled_ == on) return;
    enabled_ = on;
    node_->world().on_enabled_changed(*this);
}

World& Component::world() const { return node_->world(); }

Engine* Component::engine() const { return node_->world().engine(); }

const MethodTable& Component::method_table() const { return empty_table(); }

void Component::call_later(std::string_view method, double delay) {
    // The name is checked when the call is issued, so a misspelt one is reported here and not when
    // the delay has run out.
    if (!method_table().find(method)) {
        log::error(cat("timed call of unknown method \"", method, "\" on \"", node_->path(), "\""));
        return;
    }
    Engine::current().timed_calls().add(*this, method, now(), delay, 0, false);
}

void Component::call_repeating(std::string_view method, double delay, double interval) {
    if (!method_table().find(method)) {
        log::error(
            cat("repeating call of unknown method \"", method, "\" on \"", node_->path(), "\""));
        return;
    }
    Engine::current().timed_calls().add(*this, method, now(), delay, interval, true);
}

void Component::cancel_call(std::string_view method) {
    Engine::current().timed_calls().cancel(*this, method);
}

void Component::cancel_calls() { Engine::current().timed_calls().cancel_all(*this); }

bool Component::is_call_pending(std::string_view method) const {
    return Engine::current().timed_calls().pending(*this, method);
}

bool Component::is_call_pending() const { return Engine::current().timed_calls().pending(*this); }

RoutineHandle Component::start_routine(Routine routine) {
    // `enabled_` is not tested: a component that is switched off can still start routines as long
    // as its node is active.
    if (is_destroyed() || !node_->active_in_tree()) {
        log::warning(cat("routine not started: \"", node_->path(), "\" is inactive"));
        return {};
    }
    return Engine::current().routines().start(*this, std::move(routine), "");
}

RoutineHandle Component::start_routine(std::string_view method, const Arg& arg) {
    const MethodEntry* entry = method_table().find(method);
    if (!entry) {
        log::error(cat("routine \"", method, "\" is unknown on \"", node_->path(), "\""));
        return {};
    }
    if (!entry->routine) {
        log::error(cat("method \"", method, "\" on \"", node_->path(), "\" is not a routine"));
        return {};
    }
    // Tested before the method is called, so an inactive node runs none of its code. `invoke` does
    // this the other way round: it calls first and tests afterwards.
    if (is_destroyed() || !node_->active_in_tree()) {
        log::warning(
            cat("routine \"", method, "\" not started: \"", node_->path(), "\" is inactive"));
        return {};
    }
    // `call` reports through its result whether the argument fits and hands back the routine
    // through this optional. The dereference in the start below relies on the `entry->routine`
    // test above.
    std::optional<Routine> routine;
    if (!entry->call(*this, arg, routine)) {
        log::error(
            cat("routine \"", method, "\" on \"", node_->path(), "\" cannot take ", describe(arg)));
        return {};
    }
    return Engine::current().routines().start(*this, std::move(*routine), std::string(method));
}

void Component::stop_routine(std::string_view method) {
    Engine::current().routines().stop_named(*this, method);
}

void Component::stop_routine(RoutineHandle handle) { Engine::current().routines().stop(handle); }

void Component::stop_routines() { Engine::current().routines().stop_all(*this); }

bool Component::invoke(std::string_view method, const Arg& arg) {
    const MethodEntry* entry = method_table().find(method);
    if (!entry) {
        log::error(cat("method \"", method, "\" is unknown on \"", node_->path(), "\""));
        return false;
    }
    std::optional<Routine> routine;
    if (!entry->call(*this, arg, routine)) {
        log::error(
            cat("method \"", method, "\" on \"", node_->path(), "\" cannot take ", describe(arg)));
        return false;
    }
    if (routine) {
        // Tested after the call, so a method that destroys its component or deactivates the node
        // is taken into account. The routine is then dropped without being started, but the result
        // is still true because the name and the argument were accepted.
        if (is_destroyed() || !node_->active_in_tree()) return true;
        Engine::current().routines().start(*this, std::move(*routine), std::string(method));
    }
    return true;
}

// Words an argument for the error lines above. Strings are quoted and numbers carry their type, so
// the text "5" and the integer 5 read as `"5"` and `int 5`.
std::string describe(const Arg& arg) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "no argument"; }
        std::string operator()(int v) const { return cat("int ", v); }
        std::string operator()(float v) const { return cat("float ", v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
        std::string operator()(const Ref<Object>& v) const {
            return v ? "an object" : "a missing object";
        }
    };
    return std::visit(Visitor{}, arg);
}

}  // namespace engine
