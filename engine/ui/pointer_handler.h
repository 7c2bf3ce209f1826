#pragma once
// Pointer callbacks. Any component on a UI node can receive them by also deriving from
// PointerHandler and listing the kinds it wants in pointer_events(); the event system finds the
// receiving node by walking up from the element under the pointer to the first node with a
// switched-on handler that wants the kind. Handlers added at run time are found at the next
// event.

#include <string_view>

#include "engine/core/object.h"
#include "engine/math/mathf.h"

namespace engine {

class Node;

enum class PointerEventKind : unsigned {
    Down = 1u << 0,
    Up = 1u << 1,
    Click = 1u << 2,
    BeginDrag = 1u << 3,
    Drag = 1u << 4,
    EndDrag = 1u << 5,
    Enter = 1u << 6,
    Exit = 1u << 7,
    Scroll = 1u << 8,
};

/// A set of PointerEventKind bits.
using PointerEventMask = unsigned;

constexpr PointerEventMask bit(PointerEventKind k) { return static_cast<PointerEventMask>(k); }
constexpr PointerEventMask operator|(PointerEventKind a, PointerEventKind b) {
    return bit(a) | bit(b);
}
constexpr PointerEventMask operator|(PointerEventMask a, PointerEventKind b) { return a | bit(b); }

/// The kind's name ("down", "up", "click", "begin_drag", "drag", "end_drag", "enter", "exit",
/// "scroll").
std::string_view pointer_event_name(PointerEventKind k);

/// What a pointer callback is told. Positions are screen pixels, origin top left.
struct PointerEventData {
    int pointer_id = -1;
    Vec2 position{0, 0};
    /// Movement since the last frame.
    Vec2 delta{0, 0};
    Vec2 press_position{0, 0};
    /// Wheel notches (scroll events).
    Vec2 scroll_delta{0, 0};
    /// The node that took the down (null once it lost the press to a drag elsewhere).
    Ref<Node> press_node;
    /// The node under the pointer (the graphic that was hit).
    Ref<Node> hit_node;
    bool dragging = false;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    /// The kinds this handler wants. Drags and the wheel are opt-in, so a plain button inside a
    /// scroll view lets the view take the drag.
    virtual PointerEventMask pointer_events() const {
        return PointerEventKind::Down | PointerEventKind::Up | PointerEventKind::Click |
               PointerEventKind::Enter | PointerEventKind::Exit;
    }
    virtual void on_pointer_down(const PointerEventData&) {}
    virtual void on_pointer_up(const PointerEventData&) {}
    virtual void on_pointer_click(const PointerEventData&) {}
    virtual void on_begin_drag(const PointerEventData&) {}
    virtual void on_drag(const PointerEventData&) {}
    virtual void on_end_drag(const PointerEventData&) {}
    virtual void on_pointer_enter(const PointerEventData&) {}
    virtual void on_pointer_exit(const PointerEventData&) {}
    virtual void on_scroll(const PointerEventData&) {}

    /// Calls the callback of kind `k`.
    void deliver(PointerEventKind k, const PointerEventData& data);
};

}  // namespace engine
