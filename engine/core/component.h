#pragma once
// Components: the behaviour attached to nodes.
//
// Lifecycle, in order (each hook is a virtual the component overrides):
//   on_wake()         once, when its node is first active in the tree (even while the
//                     component itself is switched off);
//   on_switch_on()    each time it is switched on while its node is active in the tree;
//   on_first_frame()  once, before its first on_frame() or on_physics_step(), only when on;
//   on_physics_step() 0..n times per frame, then on_frame(), on_late_frame() after every
//                     component's on_frame(), and on_overlay() in the immediate-mode pass;
//   on_switch_off()   when switched off or its node goes inactive;
//   on_destroy()      when destroyed (only if it woke).
// When a batch of components is activated (a scene load, a template instantiated, a node tree
// switched on) every component of the batch runs on_wake() and on_switch_on() before any of
// them runs on_first_frame().

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/method_table.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Component;
namespace detail {
int component_type_id(const Component& c);
}

class Engine;
class Node;
class Transform;
class World;
class Collider;
struct Contact;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    /// The node this component is attached to.
    Node& node() const { return *node_; }
    /// The node's transform.
    Transform& transform() const;
    /// The node's name.
    const std::string& name() const;
    /// The world the node lives in, and the engine that world runs in (null for a world on its
    /// own): a component reaches the engine's subsystems through these.
    World& world() const;
    Engine* engine() const;

    /// The component's own switch.
    bool enabled() const { return enabled_; }
    /// Switches the component on or off (calls on_switch_on / on_switch_off when it matters).
    void set_enabled(bool on);
    /// Switched on and its node active in the tree (inline below: asked of every sound, light
    /// and particle system each frame).
    bool is_active_and_enabled() const;

    /// Shorthands for the same calls on the node.
    template <class T>
    T* get_component() const;
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    T* get_component_in_parent() const;

    // Lifecycle hooks (see the top of this file).
    virtual void on_wake() {}
    virtual void on_switch_on() {}
    virtual void on_first_frame() {}
    // The frame hooks a class leaves empty mark themselves when first called, so that the
    // world stops calling them on every frame.
    virtual void on_physics_step() { idle_hooks_ |= idle_physics_step; }
    virtual void on_frame() { idle_hooks_ |= idle_frame; }
    virtual void on_late_frame() { idle_hooks_ |= idle_late_frame; }
    virtual void on_overlay() { idle_hooks_ |= idle_overlay; }
    virtual void on_switch_off() {}
    virtual void on_destroy() {}

    // Contacts, delivered after the physics step to the components of both nodes.
    virtual void on_contact_begin(const Contact&) {}
    virtual void on_contact_stay(const Contact&) {}
    virtual void on_contact_end(const Contact&) {}
    virtual void on_trigger_begin(Collider&) {}
    virtual void on_trigger_stay(Collider&) {}
    virtual void on_trigger_end(Collider&) {}
    /// Where this component stands among the components of its node when a contact or trigger
    /// is delivered: lower first, equal ones in the order they were added. A component that
    /// must see a contact before its siblings act on it returns a negative value.
    virtual int contact_order() const { return 0; }

    // Timed calls of a listed method, in scaled time. They go on while the component is off or
    // its node inactive and end when it is destroyed. An unknown name is an error line.
    void call_later(std::string_view method, double delay);
    void call_repeating(std::string_view method, double delay, double interval);
    void cancel_call(std::string_view method);
    void cancel_calls();
    bool is_call_pending(std::string_view method) const;
    bool is_call_pending() const;

    // Routines. They end when stopped, when the node goes inactive or the component is
    // destroyed; switching the component off does not stop them.
    RoutineHandle start_routine(Routine routine);
    /// Starts the listed routine method `method` (with an optional argument).
    RoutineHandle start_routine(std::string_view method, const Arg& arg = {});
    /// Stops the routines started by the name `method`.
    void stop_routine(std::string_view method);
    void stop_routine(RoutineHandle handle);
    void stop_routines();

    /// The methods of this class that can be called by name (see ENGINE_METHODS).
    virtual const MethodTable& method_table() const;
    /// Calls a listed method now; a routine method is started. False (with an error line)
    /// when the name is unknown or the argument does not fit.
    bool invoke(std::string_view method, const Arg& arg = {});

private:
    friend class World;
    friend class Node;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool woken_ = false;
    bool on_ = false;       // on_switch_on() ran and on_switch_off() has not
    bool started_ = false;  // on_first_frame() ran
    bool start_queued_ = false;
    bool told_ = false;  // on_destroy() ran
    enum : std::uint8_t {
        idle_physics_step = 1,
        idle_frame = 2,
        idle_late_frame = 4,
        idle_overlay = 8,
    };
    std::uint8_t idle_hooks_ = 0;  // frame hooks found empty
    mutable int type_id_ = -1;     // see component_cast.h
    friend int detail::component_type_id(const Component& c);
};

}  // namespace engine

#include "engine/core/node.h"

namespace engine {

inline bool Component::is_active_and_enabled() const {
    return enabled_ && !is_destroyed() && node_->active_in_tree();
}

template <class T>
T* Component::get_component() const {
    return node_->get_component<T>();
}
template <class T>
T* Component::get_component_in_children(bool include_inactive) const {
    return node_->get_component_in_children<T>(include_inactive);
}
template <class T>
T* Component::get_component_in_parent() const {
    return node_->get_component_in_parent<T>();
}

}  // namespace engine
