/*
 * Keeps scene builders by name and swaps scenes at the end of a frame. A request only records what
 * to load, so the nodes whose code asked for it survive until end_frame() carries it out through
 * load_now(). At most one request is held, immediate or asynchronous: the latest valid one
 * replaces the other, and an unknown name leaves it untouched.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {
SceneManager* g_current = nullptr;
// Gives active_scene_name() something to return by reference when no manager is set.
const std::string kNone;
}  // namespace

SceneManager* SceneManager::current() { return g_current; }
void SceneManager::set_current(SceneManager* manager) { g_current = manager; }

void SceneManager::register_scene(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::has_scene(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

void SceneManager::load(std::string_view name) {
    if (!has_scene(name)) {
        log::error(cat("scene \"", name, "\" is not registered"));
        return;
    }
    pending_ = std::string(name);
    async_.reset();
}

std::shared_ptr<AsyncLoad> SceneManager::load_async(std::string_view name) {
    if (!has_scene(name)) {
        log::error(cat("scene \"", name, "\" is not registered"));
        return nullptr;
    }
    pending_.clear();
    async_ = std::make_shared<AsyncLoad>(std::string(name));
    return async_;
}

bool SceneManager::load_pending() const { return !pending_.empty() || async_ != nullptr; }

bool SceneManager::load_now(World& world, std::string_view name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        log::error(cat("scene \"", name, "\" is not registered"));
        return false;
    }
    // The hook runs first, while the old scene's nodes still exist.
    if (before_unload_) before_unload_();
    world.clear_scene();
    // Set before the builder runs, so code in the builder already reads the new scene's name.
    active_ = std::string(name);
    {
        // The batch spans the whole builder and closes with this block, before load_now() returns.
        ActivationBatch batch(world);
        it->second();
    }
    return true;
}

// An asynchronous load is ready at the end of the frame that asked for it and activates at the
// end of the first later frame in which activation is allowed.
void SceneManager::end_frame(World& world) {
    if (!pending_.empty()) {
        std::string name;
        // Emptied before loading, so a load requested by the builder itself is kept for the next
        // end_frame() instead of being wiped.
        name.swap(pending_);
        load_now(world, name);
        return;
    }
    if (!async_) return;
    if (!async_->ready_) {
        async_->ready_ = true;
        async_->progress_ = 0.9f;
        return;
    }
    if (!async_->allow_activation) return;
    // Moved out first for the same reason: the builder may store a new request in async_.
    std::shared_ptr<AsyncLoad> load = std::move(async_);
    async_.reset();
    load_now(world, load->scene_);
    load->progress_ = 1.0f;
    load->done_ = true;
}

void load_scene(std::string_view name) {
    if (g_current) g_current->load(name);
}

std::shared_ptr<AsyncLoad> load_scene_async(std::string_view name) {
    return g_current ? g_current->load_async(name) : nullptr;
}

const std::string& active_scene_name() {
    return g_current ? g_current->active_scene_name() : kNone;
}

}  // namespace engine
