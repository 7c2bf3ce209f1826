#pragma once
// Routing of pointers to UI nodes, once per frame after input is sampled.
//
// For each pointer, in id order:
//   - down goes to the top-most graphic under it that takes touches; the receiving node is the
//     first one from there up with a handler for down (else for click). That node "took the
//     down": up and drag go to it wherever the pointer is; up over the same node also clicks.
//   - a drag goes to the first node up from the down's graphic with a drag handler. When that is
//     another node (a scroll view around a button), the drag starts once the pointer moved
//     `drag_threshold` pixels, and the node that took the down gets its up then and no click.
//   - enter and exit follow the node under the pointer (touches exit when lifted; the mouse
//     hovers while no button is held).
//   - the mouse wheel scrolls the node under the mouse.
// Each pointer keeps its own state, so several are routed at once. A down also selects the
// node that took it when that node has a control (an input field then edits), and deselects
// otherwise. Handlers are looked up at each event, so a handler added at run time gets the
// next one.

#include <map>

#include "engine/core/object.h"
#include "engine/input/pointer.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Node;
class UiSystem;
class InputSystem;

class EventSystem {
public:
    /// Pixels a pointer moves before a drag starts on another node than the one pressed.
    float drag_threshold = 10;

    /// Routes this frame's pointers, wheel and typing.
    void process(UiSystem& ui, InputSystem& input);
    /// Forgets every pointer's nodes (a scene is unloading).
    void reset();

    Node* selected() const { return selected_.get(); }
    /// Selects `node` (null deselects), telling the controls on both nodes.
    void set_selected(Node* node);

    /// The first node from `from` up with a switched-on handler that wants any kind of `mask`.
    static Node* find_handler(Node* from, PointerEventMask mask);
    /// Delivers `kind` to every switched-on handler on `node` that wants it.
    static void send(Node* node, PointerEventKind kind, const PointerEventData& data);

private:
    struct PointerState {
        Ref<Node> press{};
        Ref<Node> drag{};
        Ref<Node> hover{};
        Vec2 press_position{0, 0};
        bool eligible_for_click = false;
        bool dragging = false;
        /// The mouse with no button held: only enter and exit.
        bool hover_only = false;
    };

    void route(UiSystem& ui, const Pointer& p, bool mouse_stays);
    void began(PointerState& st, const Pointer& p, Node* hit);
    void moved(PointerState& st, const Pointer& p, Node* hit);
    void ended(PointerState& st, const Pointer& p, Node* hit, bool cancelled);
    void hover(PointerState& st, Node* hit, const PointerEventData& data);
    void hover_mouse(UiSystem& ui, InputSystem& input);
    void scroll(UiSystem& ui, InputSystem& input);
    void keyboard();
    static PointerEventData data_for(const PointerState& st, const Pointer& p, Node* hit);

    std::map<int, PointerState> states_;
    Ref<Node> selected_;
};

}  // namespace engine
