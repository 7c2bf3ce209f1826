#pragma once
// Nodes: the objects of a scene. A node has a name, a tag, a layer, its own active flag and a
// transform; it owns its components and its children.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class World;

class Node final : public Object {
public:
    Node(World& world, std::string name);
    ~Node() override;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    /// Layer index 0..31 (physics masks and camera culling use it).
    int layer() const { return layer_; }
    void set_layer(int layer);

    /// The node's own flag.
    bool active_self() const { return active_self_; }
    /// Its own flag and every parent's.
    bool active_in_tree() const { return active_in_tree_; }
    /// Switches the node on or off; the components below it wake, switch on or off.
    void set_active(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }

    Node* parent() const { return parent_; }
    /// Re-parents the node (null = root); see Transform::set_parent.
    void set_parent(Node* parent, bool keep_world = true);
    int child_count() const { return static_cast<int>(children_.size()); }
    Node* child(int index) const;
    /// Moves this node to place `index` among its parent's children (clamped to the list);
    /// "the first child" of a node is a role some scenes give it.
    void set_sibling_index(int index);
    /// The descendant at `path` ("All Audio Sources/Skid Sound"), or null. Destroyed nodes are
    /// skipped.
    Node* find_child(std::string_view path) const;
    Node& root();
    /// The path from the root: "Car/Wheels/FL".
    std::string path() const;
    /// True when kept across scene loads (set on its root).
    bool kept_across_loads() const;

    /// Adds a component; it wakes at once when the node is active (or with its batch).
    template <class T, class... A>
    T& add_component(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <class T>
    T* get_component() const;
    template <class T>
    std::vector<T*> get_components() const;
    /// Calls f(T*) for each of the node's live components of type T, without building a list.
    /// Components added by f are not visited.
    template <class T, class F>
    void for_each_component(F&& f) const;
    /// Searches this node and its descendants, depth first.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const;
    /// Searches this node and its parents.
    template <class T>
    T* get_component_in_parent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Calls f on every T of this node and its descendants, depth first, until f returns true;
    /// true when it did. Walks without building a list.
    template <class T, class F>
    bool visit_components(bool include_inactive, F&& f) const {
        return visit<T>(include_inactive, f);
    }

private:
    friend class World;
    friend class Transform;
    void attach(std::unique_ptr<Component> component);
    template <class T, class F>
    bool visit(bool include_inactive, F&& f) const;

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_tree_ = true;
    bool keep_ = false;  // on roots only
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
};

}  // namespace engine

#include "engine/core/component.h"
#include "engine/core/component_cast.h"

namespace engine {

template <class T>
T* Node::get_component() const {
    for (const auto& c : components_)
        if (!c->is_destroyed())
            if (auto* t = detail::component_cast<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Node::get_components() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->is_destroyed())
            if (auto* t = detail::component_cast<T>(c.get())) out.push_back(t);
    return out;
}

template <class T, class F>
void Node::for_each_component(F&& f) const {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i].get();
        if (!c->is_destroyed())
            if (auto* t = detail::component_cast<T>(c)) f(t);
    }
}

// Visits this node and its descendants (depth first) until f returns true.
template <class T, class F>
bool Node::visit(bool include_inactive, F&& f) const {
    if (is_destroyed() || (!include_inactive && !active_in_tree_)) return false;
    for (const auto& c : components_)
        if (!c->is_destroyed())
            if (auto* t = detail::component_cast<T>(c.get()))
                if (f(t)) return true;
    for (const auto& child : children_)
        if (child->visit<T>(include_inactive, f)) return true;
    return false;
}

template <class T>
T* Node::get_component_in_children(bool include_inactive) const {
    T* found = nullptr;
    visit<T>(include_inactive, [&](T* t) {
        found = t;
        return true;
    });
    return found;
}

template <class T>
std::vector<T*> Node::get_components_in_children(bool include_inactive) const {
    std::vector<T*> out;
    visit<T>(include_inactive, [&](T* t) {
        out.push_back(t);
        return false;
    });
    return out;
}

template <class T>
T* Node::get_component_in_parent() const {
    for (const Node* n = this; n; n = n->parent_)
        if (auto* t = n->get_component<T>()) return t;
    return nullptr;
}

}  // namespace engine
