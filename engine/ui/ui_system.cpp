/*
 * Holds the registered canvases and runs the UI's part of a frame: begin_frame passes input to the
 * event system, and render draws into the current 2D list if there is one. Drawing and raycast
 * both start from root_canvases and walk each tree the same way, so the order on screen and the
 * order for touches agree. Canvases are held by Ref and checked for null before use.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/input/input_system.h"
#include "engine/render/draw_list_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_walk.h"

namespace engine {
// Asking for the input subsystem here installs the locator early; if there is none yet,
// begin_frame asks again each frame.
UiSystem::UiSystem(Engine& engine) : engine_(engine) { input(); }

// The input subsystem goes after the UI (subsystems are destroyed in reverse order); the check
// keeps a UI made without one from touching a stale pointer.
UiSystem::~UiSystem() {
    if (input_ && InputSystem::current() == input_) input_->set_element_locator(nullptr);
}

// Keys bound to elements find them through the UI, so the input subsystem gets our locator.
InputSystem* UiSystem::input() {
    if (input_) return input_;
    input_ = engine_.subsystem<InputSystem>();
    if (input_)
        input_->set_element_locator([this](std::string_view path) { return element_center(path); });
    return input_;
}

UiSystem* UiSystem::current() {
    Engine* engine = Engine::try_current();
    return engine ? engine->subsystem<UiSystem>() : nullptr;
}

void UiSystem::begin_frame() {
    if (InputSystem* in = input()) events_.process(*this, *in);
}

void UiSystem::render() {
    if (DrawList2D* list = DrawList2D::current()) draw(*list);
}

void UiSystem::before_scene_unload() { events_.reset(); }

void UiSystem::add_canvas(Canvas& canvas) {
    for (const auto& c : canvases_)
        if (c.get() == &canvas) return;
    canvases_.emplace_back(canvas);
}

void UiSystem::remove_canvas(Canvas& canvas) {
    // Entries whose canvas is gone are cleared out along with the one being removed.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::root_canvases() const {
    std::vector<Canvas*> out;
    for (const auto& ref : canvases_)
        if (Canvas* c = ref.get(); c && c->is_active_and_enabled() && c->is_root())
            out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sort_order != b->sort_order) return a->sort_order < b->sort_order;
        // The serial breaks ties between equal sort orders, because std::sort does not keep equal
        // elements in their registration order.
        return a->serial() < b->serial();
    });
    return out;
}

// The last graphic hit in draw order is the top-most; canvases are tried from the top down.
Node* UiSystem::raycast(Vec2 screen) const {
    const auto canvases = root_canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        // Each later hit overwrites the earlier one, so the whole canvas has to be walked before
        // the result is known. Group alpha is not tested here: only blocks_raycasts, the clip and
        // the graphic's own checks decide.
        Node* hit = nullptr;
        ui::walk_canvas(**it, [&](Node& n, const ui::WalkState& s) {
            if (!s.groups.blocks_raycasts || !ui::inside(s.clip, screen)) return;
            n.for_each_component<Graphic>([&](const Graphic* g) {
                if (g->enabled() && g->raycast_target && g->hit(s.frame, screen)) hit = &n;
            });
        });
        if (hit) return hit;
    }
    return nullptr;
}

std::optional<Vec2> UiSystem::element_center(std::string_view path) const {
    Node* n = engine_.world().find(path);
    if (!n) return std::nullopt;
    return element_center(*n);
}

std::optional<Vec2> UiSystem::element_center(const Node& node) const {
    const Node* n = &node;
    if (!n->active_in_tree()) return std::nullopt;
    const Canvas* canvas = nullptr;
    // The loop goes on to the root without stopping, so the canvas left at the end is the top-most
    // one, the same one frame_of starts from.
    for (const Node* p = n; p; p = p->parent())
        if (auto* c = p->get_component<Canvas>()) canvas = c;
    if (!canvas || !canvas->is_active_and_enabled()) return std::nullopt;
    const ui::UiFrame f = ui::frame_of(*n);
    return f.apply(f.size * 0.5f);
}

void UiSystem::draw(DrawList2D& list) const {
    for (Canvas* canvas : root_canvases()) {
        ui::walk_canvas(*canvas, [&](Node& n, const ui::WalkState& s) {
            // Tints are refreshed before the visibility test, so a control in a fully transparent
            // group or an empty clip keeps its tint up to date. They also come before the graphics
            // are drawn, so a change shows in the same frame.
            n.for_each_component<Selectable>([](Selectable* sel) { sel->refresh_tint(); });
            if (s.groups.alpha <= 0.0f || ui::empty(s.clip)) return;
            n.for_each_component<Graphic>([&](Graphic* g) {
                if (g->enabled()) g->draw(list, s.frame, s.groups.alpha, s.clip);
            });
        });
    }
}

namespace ui {

std::optional<Vec2> element_center(std::string_view path) {
    UiSystem* ui = UiSystem::current();
    return ui ? ui->element_center(path) : std::nullopt;
}

Node* selected() {
    UiSystem* ui = UiSystem::current();
    return ui ? ui->events().selected() : nullptr;
}

void set_selected(Node* node) {
    if (UiSystem* ui = UiSystem::current()) ui->events().set_selected(node);
}

}  // namespace ui
}  // namespace engine
