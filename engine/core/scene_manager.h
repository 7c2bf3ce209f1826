#pragma once
// Scenes by name. A scene is a builder function that creates its nodes; loading one destroys
// every node not kept across loads and builds the new scene as one activation batch, at the end
// of the frame in which the load was asked for (immediate load) or of the first frame after it
// in which activation is allowed (asynchronous load).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class World;

/// An asynchronous load in progress. Progress reads 0.9 once the scene is ready and waits for
/// `allow_activation`; 1 once activated.
class AsyncLoad {
public:
    explicit AsyncLoad(std::string scene) : scene_(std::move(scene)) {}
    float progress() const { return progress_; }
    bool is_done() const { return done_; }
    bool allow_activation = true;
    const std::string& scene() const { return scene_; }

private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    bool ready_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    void register_scene(std::string name, Builder builder);
    bool has_scene(std::string_view name) const;
    /// Loads at the end of this frame. An unknown name is an error line and changes nothing.
    void load(std::string_view name);
    /// Loads asynchronously (see AsyncLoad); null for an unknown name.
    std::shared_ptr<AsyncLoad> load_async(std::string_view name);
    /// Builds the scene now (start-up and tests).
    bool load_now(World& world, std::string_view name);
    const std::string& active_scene_name() const { return active_; }
    /// True while a load waits for the end of a frame.
    bool load_pending() const;

    /// Carries out the loads due at the end of this frame.
    void end_frame(World& world);
    /// Called before a scene change destroys the old scene's nodes.
    void set_before_unload(std::function<void()> hook) { before_unload_ = std::move(hook); }

    static SceneManager* current();
    static void set_current(SceneManager* manager);

private:
    std::map<std::string, Builder, std::less<>> builders_;
    std::string active_;
    std::string pending_;
    std::shared_ptr<AsyncLoad> async_;
    std::function<void()> before_unload_;
};

/// Facade over the running engine's scene manager.
void load_scene(std::string_view name);
std::shared_ptr<AsyncLoad> load_scene_async(std::string_view name);
const std::string& active_scene_name();

}  // namespace engine
