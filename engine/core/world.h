#pragma once
// The world: every node of the loaded scene and of the nodes kept across loads, and the one
// place where components change lifecycle state.
//
// Activation batches: while a batch is open (a scene being built, a template instantiated, a
// node tree switched on), components that become active are queued; closing the outermost
// batch wakes and switches on every queued component, in order, before any first frame runs.
// First frames run at the next point of the frame that flushes them (before physics steps and
// before frame updates), so a component may find its siblings in on_first_frame().
//
// Destruction only marks: we may be inside a callback that iterates components. Marked nodes
// and components read as gone at once and are switched off, told and freed at the end of the
// frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"

namespace engine {

class Engine;
class RoutineScheduler;

class World {
public:
    /// `engine` is the engine that owns the world (null for a world on its own).
    explicit World(RoutineScheduler& routines, Engine* engine = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The engine this world runs in, or null.
    Engine* engine() const { return engine_; }

    /// Creates a node (a root when `parent` is null), active, at the parent's origin.
    Node& create(std::string name, Node* parent = nullptr);
    /// Marks a node (with everything below it) or a component destroyed; freed at frame end.
    void destroy(Object& object);
    /// Destroys after `delay` seconds of scaled time.
    void destroy_later(Object& object, double delay);
    /// Marks a root to survive scene loads (a child marks its root).
    void keep_across_loads(Node& node);

    /// Opens and closes an activation batch (see the top of this file).
    void begin_batch();
    void end_batch();

    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }

    // Lookups; active nodes only unless asked. Order: roots in creation order, depth first.
    /// A node by name anywhere, or by path from a root ("Canvas/Pedals/Gas").
    Node* find(std::string_view path) const;
    Node* find_by_tag(std::string_view tag) const;
    std::vector<Node*> find_all_by_tag(std::string_view tag) const;
    template <class T>
    T* find_first(bool include_hidden = false) const;
    template <class T>
    std::vector<T*> find_all(bool include_hidden = false) const;
    /// Visits every live node, depth first.
    void for_each_node(bool include_hidden, const std::function<void(Node&)>& f) const;

    // Frame dispatch, called by the engine in the order of its frame.
    void run_first_frames();
    void dispatch_physics_step();
    void dispatch_frame();
    void dispatch_late_frame();
    void dispatch_overlay();
    /// Advances delayed destruction and frees what was destroyed.
    void end_frame(double scaled_time);
    /// Destroys every node not kept across loads and frees it now (scene change).
    void clear_scene();
    /// Destroys and frees everything (shutdown).
    void clear_all();

    /// Live, woken components in wake order (for dispatch; may hold destroyed ones until the
    /// end of the frame).
    const std::vector<Component*>& components() const { return live_; }

    // Called by nodes and components.
    void on_component_added(Component& c);
    void on_enabled_changed(Component& c);
    /// Moves `node` under `parent` (null = root) and runs the lifecycle changes that follow.
    void reparent(Node& node, Node* parent);
    /// Sets the node's own flag and runs the lifecycle changes that follow.
    void set_active(Node& node, bool active);

private:
    void queue_activation(Component& c);
    void flush_activation();
    void refresh_active(Node& node, bool parent_active);
    void activate_subtree(Node& node);
    void deactivate_subtree(Node& node);
    void switch_off(Component& c);
    void mark_destroyed(Node& node);
    void mark_destroyed(Component& c);
    void free_node(Node& node);
    static void tell_destroyed(Component& c);
    static void tell_subtree(Node& node);
    void free_destroyed();
    template <class F>
    void dispatch(std::vector<Component*>& list, std::uint8_t idle_bit, F&& hook);

    RoutineScheduler& routines_;
    Engine* engine_ = nullptr;
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Component*> live_;
    // Per frame hook, the live components in wake order less those whose hook is empty.
    std::vector<Component*> physics_step_list_;
    std::vector<Component*> frame_list_;
    std::vector<Component*> late_frame_list_;
    std::vector<Component*> overlay_list_;
    std::vector<Component*> pending_start_;
    std::vector<Component*> activation_queue_;
    int batch_depth_ = 0;
    bool flushing_ = false;
    std::vector<Node*> dead_nodes_;
    std::vector<Component*> dead_components_;
    struct DelayedDestroy {
        std::weak_ptr<detail::Anchor> target;
        double due;
    };
    std::vector<DelayedDestroy> delayed_;
    double now_ = 0;
};

/// Holds an activation batch open for its scope: every component that becomes active while it
/// lives wakes when the outermost batch closes, before any of them runs its first frame.
class ActivationBatch {
public:
    explicit ActivationBatch(World& world) : world_(world) { world_.begin_batch(); }
    ~ActivationBatch() { world_.end_batch(); }
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;

private:
    World& world_;
};

template <class T>
T* World::find_first(bool include_hidden) const {
    for (const auto& root : roots_)
        if (T* t = root->get_component_in_children<T>(include_hidden)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> World::find_all(bool include_hidden) const {
    std::vector<T*> out;
    for (const auto& root : roots_) {
        auto found = root->get_components_in_children<T>(include_hidden);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

}  // namespace engine
