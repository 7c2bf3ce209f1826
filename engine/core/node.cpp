/*
 * Implements a tree of nodes in which a parent owns its children and components, and a child
 * points back at its parent. Parenting and activity changes are passed on to the transform and the
 * world, while sibling order and attached components are changed here and bump the tree version.
 * Lookups walk child lists downward or parent links upward.
 */
#include "engine/core/node.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/tree_version.h"
#include "engine/core/world.h"

namespace engine {

Node::Node(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

Node::~Node() {
    // Children go first: their components may point at ours (a child collider at the body).
    children_.clear();
    // Cleared in the body, while the node's other members still exist for component destructors to
    // use.
    components_.clear();
}

void Node::set_layer(int layer) {
    if (layer < 0 || layer > 31) {
        log::error(cat("layer ", layer, " of node \"", name_, "\" is outside 0..31"));
        return;
    }
    layer_ = layer;
}

void Node::set_active(bool active) { world_->set_active(*this, active); }

void Node::set_parent(Node* parent, bool keep_world) {
    transform_.set_parent(parent ? &parent->transform_ : nullptr, keep_world);
}

void Node::set_sibling_index(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const std::unique_ptr<Node>& p) { return p.get() == this; });
    if (it == list.end()) return;
    bump_tree_version();
    std::unique_ptr<Node> self = std::move(*it);
    list.erase(it);
    // The index counts positions after the removal: moving A to 2 in A, B, C, D gives B, C, A, D.
    // Negative values become 0 and large ones the end.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

Node* Node::child(int index) const {
    if (index < 0 || index >= child_count()) {
        log::error(cat("child index ", index, " out of range for node \"", name_, "\""));
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)].get();
}

Node* Node::find_child(std::string_view path) const {
    const Node* at = this;
    while (!path.empty() && at) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const Node* next = nullptr;
        // The first match is final; a sibling of the same name is not tried if the rest of the
        // path fails.
        for (const auto& c : at->children_) {
            if (!c->is_destroyed() && c->name_ == part) {
                next = c.get();
                break;
            }
        }
        at = next;
    }
    // A path with no names in it, such as an empty one or a lone slash, stays at this node and
    // gives null.
    return const_cast<Node*>(at == this ? nullptr : at);
}

Node& Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return *n;
}

std::string Node::path() const {
    std::string out = name_;
    for (const Node* n = parent_; n; n = n->parent_) out = n->name_ + "/" + out;
    return out;
}

bool Node::kept_across_loads() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->keep_;
}

void Node::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.node_ = this;
    components_.push_back(std::move(component));
    bump_tree_version();
    world_->on_component_added(c);
}

}  // namespace engine
