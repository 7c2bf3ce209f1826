/*
 * Owns the node trees and drives their components through waking, switching on, first frame,
 * per-frame hooks and destruction. A component that becomes active passes through the activation
 * queue, which wakes it, enters it in the hook lists and queues its first frame; dispatch then
 * calls only components that had that first frame. Destroying marks objects at once, but callbacks
 * and freeing wait for free_destroyed(), which end_frame() and the clearing methods call. The
 * lists hold raw pointers, so a component has to leave all of them before its memory goes.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"
#include "engine/core/tree_version.h"

namespace engine {
namespace {

std::uint64_t tree_changes = 0;

// Starts at the parent, because the nodes asked about are themselves marked destroyed.
bool has_destroyed_ancestor(const Node& node) {
    for (const Node* n = node.parent(); n; n = n->parent())
        if (n->is_destroyed()) return true;
    return false;
}

}  // namespace

std::uint64_t tree_version() { return tree_changes; }
void bump_tree_version() { ++tree_changes; }

World::World(RoutineScheduler& routines, Engine* engine) : routines_(routines), engine_(engine) {}

World::~World() { clear_all(); }

Node& World::create(std::string name, Node* parent) {
    bump_tree_version();
    auto node = std::make_unique<Node>(*this, std::move(name));
    Node& n = *node;
    if (parent) {
        n.parent_ = parent;
        // Copied so that components added under a hidden parent are not woken until the branch is
        // shown.
        n.active_in_tree_ = parent->active_in_tree_;
        parent->children_.push_back(std::move(node));
    } else {
        roots_.push_back(std::move(node));
    }
    return n;
}

// ---- activation --------------------------------------------------------------------------

void World::begin_batch() { ++batch_depth_; }

void World::end_batch() {
    if (batch_depth_ == 0) {
        log::error("activation batch closed without being opened");
        return;
    }
    // Batches nest: only closing the outermost one wakes the queue.
    if (--batch_depth_ == 0) flush_activation();
}

void World::queue_activation(Component& c) {
    activation_queue_.push_back(&c);
    if (batch_depth_ == 0) flush_activation();
}

// Wakes and switches on every queued component in order. Components that become active while
// this runs (made by an on_wake, say) join the end of the queue: the loop reads its size anew.
void World::flush_activation() {
    // A callback that queues a component gets back here; the running loop picks the new entry up.
    if (flushing_) return;
    flushing_ = true;
    for (std::size_t i = 0; i < activation_queue_.size(); ++i) {
        Component* c = activation_queue_[i];
        // Conditions are checked on arrival, since an entry may have been destroyed or hidden
        // while it waited.
        if (c->is_destroyed() || !c->node_->active_in_tree_) continue;
        if (!c->woken_) {
            // Set before on_wake(), so that a change reported to on_enabled_changed() during it is
            // acted on, and a second queue entry does not wake the component again.
            c->woken_ = true;
            live_.push_back(c);
            physics_step_list_.push_back(c);
            frame_list_.push_back(c);
            late_frame_list_.push_back(c);
            overlay_list_.push_back(c);
            c->on_wake();
            if (c->is_destroyed() || !c->node_->active_in_tree_) continue;
        }
        if (c->enabled_ && !c->on_) {
            c->on_ = true;
            c->on_switch_on();
            if (!c->started_ && !c->start_queued_) {
                // Keeps the component in pending_start_ at most once when it is switched off and
                // on again before its first frame.
                c->start_queued_ = true;
                pending_start_.push_back(c);
            }
        }
    }
    activation_queue_.clear();
    flushing_ = false;
}

void World::on_component_added(Component& c) {
    if (c.node_->active_in_tree_ && !c.node_->is_destroyed()) queue_activation(c);
}

void World::on_enabled_changed(Component& c) {
    // A component not yet woken needs nothing here: flush_activation() reads enabled_ when it
    // wakes it.
    if (c.is_destroyed() || !c.node_->active_in_tree_ || !c.woken_) return;
    if (c.enabled_ && !c.on_) {
        c.on_ = true;
        c.on_switch_on();
        if (!c.started_ && !c.start_queued_) {
            c.start_queued_ = true;
            pending_start_.push_back(&c);
        }
    } else if (!c.enabled_ && c.on_) {
        switch_off(c);
    }
}

void World::switch_off(Component& c) {
    c.on_ = false;
    c.on_switch_off();
}

void World::set_active(Node& node, bool active) {
    if (node.active_self_ == active) return;
    bump_tree_version();
    node.active_self_ = active;
    const bool parent_active = node.parent_ ? node.parent_->active_in_tree_ : true;
    // Holds wake-ups back until the flags of the whole subtree are set, so on_wake() does not see
    // a half-updated branch.
    ActivationBatch batch(*this);
    refresh_active(node, parent_active);
}

// Recomputes the tree flag below `node`; a subtree whose flag does not change is left alone.
void World::refresh_active(Node& node, bool parent_active) {
    const bool now = parent_active && node.active_self_;
    // Example: showing a node whose parent is hidden leaves its flag false, so nothing below is
    // touched; showing the parent later reaches it.
    if (now == node.active_in_tree_) return;
    node.active_in_tree_ = now;
    if (node.is_destroyed()) return;
    if (now) {
        activate_subtree(node);
    } else {
        deactivate_subtree(node);
    }
    // Index loops: callbacks may add children.
    for (std::size_t i = 0; i < node.children_.size(); ++i) refresh_active(*node.children_[i], now);
}

void World::activate_subtree(Node& node) {
    for (std::size_t i = 0; i < node.components_.size(); ++i)
        queue_activation(*node.components_[i]);
}

void World::deactivate_subtree(Node& node) {
    for (std::size_t i = 0; i < node.components_.size(); ++i) {
        Component& c = *node.components_[i];
        if (c.is_destroyed() || !c.woken_) continue;
        // Stopped even for a disabled component, which gets no switch-off callback below.
        routines_.stop_all(c);
        if (c.on_) switch_off(c);
    }
}

// Moves ownership through a local pointer, so the node stays alive between the two lists, and puts
// it last among its new siblings. The caller must rule out a parent below the node, as
// Transform::set_parent() does.
void World::reparent(Node& node, Node* parent) {
    bump_tree_version();
    std::unique_ptr<Node> owned;
    auto take = [&](std::vector<std::unique_ptr<Node>>& list) {
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const std::unique_ptr<Node>& p) { return p.get() == &node; });
        if (it == list.end()) return;
        owned = std::move(*it);
        list.erase(it);
    };
    take(node.parent_ ? node.parent_->children_ : roots_);
    if (!owned) {
        log::error(cat("node \"", node.name(), "\" is not in the world"));
        return;
    }
    node.parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(owned));
    } else {
        roots_.push_back(std::move(owned));
    }
    ActivationBatch batch(*this);
    refresh_active(node, parent ? parent->active_in_tree_ : true);
}

void World::run_first_frames() {
    // First frames may make or switch on components whose own first frame is then due; the loop
    // runs these in the same call.
    while (!pending_start_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pending_start_);
        for (Component* c : batch) {
            c->start_queued_ = false;
            if (c->is_destroyed() || c->started_) continue;
            // Switched off before its first frame: queued again when switched on.
            if (!c->on_ || !c->node_->active_in_tree_) continue;
            c->started_ = true;
            c->on_first_frame();
        }
    }
}

// Calls one hook on the components that have started and are on, in the order they woke. A
// component with the idle bit set leaves this list for good, since entries are added only on first
// waking. Removal waits until the loop is over, as erasing inside it would shift the indices.
template <class F>
void World::dispatch(std::vector<Component*>& list, std::uint8_t idle_bit, F&& hook) {
    // Components woken during the pass are appended and wait for their first frame.
    const std::size_t n = list.size();
    bool found_idle = false;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c->on_ && c->started_ && !c->is_destroyed() && c->node_->active_in_tree_) {
            hook(*c);
            if (c->idle_hooks_ & idle_bit) found_idle = true;
        }
    }
    if (found_idle)
        std::erase_if(list, [idle_bit](Component* c) { return (c->idle_hooks_ & idle_bit) != 0; });
}

void World::dispatch_physics_step() {
    dispatch(physics_step_list_, Component::idle_physics_step,
             [](Component& c) { c.on_physics_step(); });
}
void World::dispatch_frame() {
    dispatch(frame_list_, Component::idle_frame, [](Component& c) { c.on_frame(); });
}
void World::dispatch_late_frame() {
    dispatch(late_frame_list_, Component::idle_late_frame, [](Component& c) { c.on_late_frame(); });
}
void World::dispatch_overlay() {
    dispatch(overlay_list_, Component::idle_overlay, [](Component& c) { c.on_overlay(); });
}

// ---- destruction ---------------------------------------------------------------------------

void World::destroy(Object& object) {
    if (object.is_destroyed()) return;
    bump_tree_version();
    if (auto* n = dynamic_cast<Node*>(&object)) {
        mark_destroyed(*n);
        dead_nodes_.push_back(n);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        mark_destroyed(*c);
        dead_components_.push_back(c);
    }
}

// Holds the object's anchor rather than a pointer, so the object may be freed before the delay is
// up. Without a current clock the time of the last end_frame() is the base.
void World::destroy_later(Object& object, double delay) {
    TimeState* t = TimeState::current();
    delayed_.push_back({object.anchor(), (t ? t->time : now_) + delay});
}

void World::mark_destroyed(Node& node) {
    node.mark_gone();
    for (auto& c : node.components_) c->mark_gone();
    for (auto& child : node.children_) mark_destroyed(*child);
}

void World::mark_destroyed(Component& c) { c.mark_gone(); }

// The root is marked because clear_scene() looks only at roots, so the whole tree around the node
// stays.
void World::keep_across_loads(Node& node) { node.root().keep_ = true; }

void World::tell_destroyed(Component& c) {
    // A node told in one round can be reached again through an ancestor destroyed by a callback;
    // this keeps the callbacks to one run.
    if (c.told_) return;
    c.told_ = true;
    if (c.on_) {
        c.on_ = false;
        c.on_switch_off();
    }
    if (c.woken_) c.on_destroy();
}

void World::tell_subtree(Node& node) {
    for (std::size_t i = 0; i < node.components_.size(); ++i) tell_destroyed(*node.components_[i]);
    for (std::size_t i = 0; i < node.children_.size(); ++i) tell_subtree(*node.children_[i]);
}

void World::free_node(Node& node) {
    auto& list = node.parent_ ? node.parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const std::unique_ptr<Node>& p) { return p.get() == &node; });
    if (it != list.end()) list.erase(it);  // frees the subtree
}

// Tells and frees everything destroyed. Callbacks may destroy more; the loop runs until none is
// left. A node below another destroyed node is freed with it.
void World::free_destroyed() {
    while (!dead_nodes_.empty() || !dead_components_.empty()) {
        std::vector<Node*> nodes;
        std::vector<Component*> comps;
        // Swapped out so that what callbacks destroy lands in the emptied lists and gets its own
        // round.
        nodes.swap(dead_nodes_);
        comps.swap(dead_components_);
        // Example: with a wheel destroyed first and then its car, both are queued; only the car
        // stays here, and freeing it frees the wheel.
        std::erase_if(nodes, [](Node* n) { return has_destroyed_ancestor(*n); });
        std::erase_if(comps, [](Component* c) { return c->node_->is_destroyed(); });
        for (Node* n : nodes) tell_subtree(*n);
        for (Component* c : comps) tell_destroyed(*c);
        // The callbacks may have destroyed an ancestor of one of ours: it frees ours later.
        std::erase_if(nodes, [](Node* n) { return has_destroyed_ancestor(*n); });
        std::erase_if(comps, [](Component* c) { return c->node_->is_destroyed(); });

        // The filters below read the components, so they must run before anything is freed.
        routines_.purge();
        auto gone = [](Component* c) { return c->is_destroyed(); };
        std::erase_if(live_, gone);
        std::erase_if(physics_step_list_, gone);
        std::erase_if(frame_list_, gone);
        std::erase_if(late_frame_list_, gone);
        std::erase_if(overlay_list_, gone);
        std::erase_if(pending_start_, gone);
        std::erase_if(activation_queue_, gone);

        for (Component* c : comps) {
            auto& list = c->node_->components_;
            auto it =
                std::find_if(list.begin(), list.end(),
                             [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        // No node left here lies below another, so freeing one cannot free a later entry.
        for (Node* n : nodes) free_node(*n);
    }
}

void World::end_frame(double scaled_time) {
    now_ = scaled_time;
    if (!delayed_.empty()) {
        std::vector<DelayedDestroy> due;
        // Moves entries still waiting to the front. At time 5.0 one due at 5.0 goes now and one
        // due at 5.1 stays.
        auto split = std::stable_partition(delayed_.begin(), delayed_.end(),
                                           [&](const DelayedDestroy& d) { return d.due > now_; });
        due.assign(split, delayed_.end());
        delayed_.erase(split, delayed_.end());
        for (const DelayedDestroy& d : due) {
            auto anchor = d.target.lock();
            if (anchor && anchor->object) destroy(*anchor->object);
        }
    }
    free_destroyed();
}

void World::clear_scene() {
    for (const auto& root : roots_)
        if (!root->keep_) destroy(*root);
    free_destroyed();
}

void World::clear_all() {
    // Destroy callbacks may create new roots, so rounds repeat until none is left.
    while (!roots_.empty()) {
        for (const auto& root : roots_) destroy(*root);
        free_destroyed();
    }
    delayed_.clear();
}

// ---- lookups -------------------------------------------------------------------------------

namespace {

// Visits parents before children; a node that is skipped takes its whole branch with it.
void walk(const Node& node, bool include_hidden, const std::function<void(Node&)>& f) {
    if (node.is_destroyed() || (!include_hidden && !node.active_in_tree())) return;
    f(const_cast<Node&>(node));
    for (int i = 0; i < node.child_count(); ++i) walk(*node.child(i), include_hidden, f);
}

}  // namespace

void World::for_each_node(bool include_hidden, const std::function<void(Node&)>& f) const {
    for (std::size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i], include_hidden, f);
}

// A path with an inner slash starts at a root: "/Car/Wheel" looks for "Wheel" below each active
// root named "Car" until one gives an active node. A name alone, even with a leading slash,
// matches a node at any depth.
Node* World::find(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (path.front() == '/') path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view first = path.substr(0, slash);
        for (const auto& root : roots_) {
            if (root->is_destroyed() || !root->active_in_tree_ || root->name_ != first) continue;
            Node* n = root->find_child(path.substr(slash + 1));
            if (n && n->active_in_tree_) return n;
        }
        return nullptr;
    }
    Node* found = nullptr;
    for_each_node(false, [&](Node& n) {
        if (!found && n.name() == path) found = &n;
    });
    return found;
}

Node* World::find_by_tag(std::string_view tag) const {
    Node* found = nullptr;
    for_each_node(false, [&](Node& n) {
        if (!found && n.tag() == tag) found = &n;
    });
    return found;
}

std::vector<Node*> World::find_all_by_tag(std::string_view tag) const {
    std::vector<Node*> out;
    for_each_node(false, [&](Node& n) {
        if (n.tag() == tag) out.push_back(&n);
    });
    return out;
}

}  // namespace engine
