/*
 * Forwards scene calls to the world of the current engine, looked up anew on each call, so an
 * engine must be current before any of them is used.
 */
#include "engine/core/scene.h"

namespace engine {

Node& create_node(std::string name, Node* parent) {
    return Engine::current().world().create(std::move(name), parent);
}

void destroy(Object& object) { Engine::current().world().destroy(object); }

void destroy(Object* object) {
    if (object) destroy(*object);
}

// A delay of zero or less destroys the object at once instead of queueing it, so is_destroyed()
// holds on return.
void destroy(Object& object, double delay) {
    if (delay <= 0) {
        destroy(object);
        return;
    }
    Engine::current().world().destroy_later(object, delay);
}

void keep_across_loads(Node& node) { Engine::current().world().keep_across_loads(node); }

Node* find(std::string_view path) { return Engine::current().world().find(path); }
Node* find_by_tag(std::string_view tag) { return Engine::current().world().find_by_tag(tag); }
std::vector<Node*> find_all_by_tag(std::string_view tag) {
    return Engine::current().world().find_all_by_tag(tag);
}

}  // namespace engine
