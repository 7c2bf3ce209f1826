#pragma once
// The UI subsystem: the canvases that are switched on, the routing of pointers to their nodes
// (in begin_frame, after input is sampled) and the drawing of every canvas into the 2D pass (in
// render, when a renderer runs). Layout, routing and every control's state do not depend on
// drawing: with no renderer the UI works the same.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/event_system.h"

namespace engine {

class Canvas;
class DrawList2D;
class InputSystem;

class UiSystem : public Subsystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// The running engine's UI (null when none was installed).
    static UiSystem* current();

    void begin_frame() override;
    void render() override;
    void before_scene_unload() override;

    /// Canvases register while switched on (Canvas does it).
    void add_canvas(Canvas& canvas);
    void remove_canvas(Canvas& canvas);
    /// Root canvases that are switched on, in draw order (the last is on top).
    std::vector<Canvas*> root_canvases() const;

    /// The node of the top-most graphic under `screen` that takes touches, or null.
    Node* raycast(Vec2 screen) const;
    /// The screen centre of the element at `path` when it is on a switched-on canvas.
    std::optional<Vec2> element_center(std::string_view path) const;
    /// The screen centre of `node` when it is active on a switched-on canvas.
    std::optional<Vec2> element_center(const Node& node) const;
    /// Draws every canvas into `list`.
    void draw(DrawList2D& list) const;

    EventSystem& events() { return events_; }

private:
    InputSystem* input();

    Engine& engine_;
    InputSystem* input_ = nullptr;
    std::vector<Ref<Canvas>> canvases_;
    EventSystem events_;
};

namespace ui {

/// The screen centre of the element at `path` (see UiSystem::element_center).
std::optional<Vec2> element_center(std::string_view path);
/// The selected node (an input field being edited), or null.
Node* selected();
void set_selected(Node* node);

}  // namespace ui
}  // namespace engine
