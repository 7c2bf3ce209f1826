#pragma once
// What game code uses to make, find and destroy nodes in the running engine's world.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

/// Creates an active node (a root when `parent` is null).
Node& create_node(std::string name, Node* parent = nullptr);
/// Destroys a node (and everything below it) or a component; gone at once, freed at frame end.
void destroy(Object& object);
void destroy(Object* object);
/// Destroys after `delay` seconds of scaled time.
void destroy(Object& object, double delay);
void keep_across_loads(Node& node);

Node* find(std::string_view path);
Node* find_by_tag(std::string_view tag);
std::vector<Node*> find_all_by_tag(std::string_view tag);
template <class T>
T* find_first(bool include_hidden = false) {
    return Engine::current().world().find_first<T>(include_hidden);
}
template <class T>
std::vector<T*> find_all(bool include_hidden = false) {
    return Engine::current().world().find_all<T>(include_hidden);
}

}  // namespace engine
