#pragma once
// Typed component lookups without a dynamic_cast per component per call. Each component's
// dynamic type gets a small number the first time it is asked about; each asked-for type keeps
// a table from that number to "is one / is not one", filled by one dynamic_cast per dynamic
// type. Frame code asks for components by type many times a frame, and dynamic_cast (with its
// type-name compares) was a large part of a frame.

#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

namespace detail {

/// The number of the component's dynamic type (kept on the component after the first ask).
int component_type_id(const Component& c);

/// Whether the component is a T: the same answer as dynamic_cast<T*>, from the table of T.
template <class T>
bool component_is(const Component& c) {
    // One table per asking thread, so engines on other threads never share a write.
    thread_local std::vector<signed char> known;  // per type number: 0 unknown, 1 yes, -1 no
    const auto id = static_cast<std::size_t>(component_type_id(c));
    if (id >= known.size()) known.resize(id + 1, 0);
    signed char& k = known[id];
    if (k == 0) k = dynamic_cast<const T*>(&c) ? 1 : -1;
    return k > 0;
}

/// dynamic_cast<T*>(c), through the table when T is an ordinary subclass of Component.
template <class T>
T* component_cast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T> &&
                  requires(Component * p) { static_cast<T*>(p); }) {
        return component_is<T>(*c) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);  // an interface beside Component, or a virtual base
    }
}

}  // namespace detail
}  // namespace engine
