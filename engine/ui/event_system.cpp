/*
 * Turns sampled pointers, wheel and typing into events on UI nodes. Each frame process() routes
 * the pointers, cancels those that vanished, then handles mouse hover, the wheel and the keyboard.
 * A pointer's state lives in states_ from its down to its end and remembers which nodes took the
 * press, the drag and the hover; the mouse's entry may stay on for hovering alone. Nodes are found
 * by walking up from the raycast hit, and events reach them through send(), which drops those for
 * inactive nodes.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "engine/core/node.h"
#include "engine/input/input_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

constexpr PointerEventMask kHover = PointerEventKind::Enter | PointerEventKind::Exit;
constexpr PointerEventMask kDrag =
    PointerEventKind::BeginDrag | PointerEventKind::Drag | PointerEventKind::EndDrag;

bool wants(const Component& c, const PointerHandler& h, PointerEventMask mask) {
    return !c.is_destroyed() && c.is_active_and_enabled() && (h.pointer_events() & mask) != 0;
}

}  // namespace

Node* EventSystem::find_handler(Node* from, PointerEventMask mask) {
    for (Node* n = from; n; n = n->parent()) {
        if (n->is_destroyed()) return nullptr;
        for (const auto& c : n->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && wants(*c, *h, mask))
                return n;
    }
    return nullptr;
}

// Handlers are gathered first: a callback may add components to the node.
void EventSystem::send(Node* node, PointerEventKind kind, const PointerEventData& data) {
    if (!node || node->is_destroyed() || !node->active_in_tree()) return;
    std::vector<std::pair<Component*, PointerHandler*>> targets;
    for (const auto& c : node->components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && wants(*c, *h, bit(kind)))
            targets.emplace_back(c.get(), h);
    // Asked again because an earlier handler in this loop may have switched this one off.
    for (auto [c, h] : targets)
        if (wants(*c, *h, bit(kind))) h->deliver(kind, data);
}

PointerEventData EventSystem::data_for(const PointerState& st, const Pointer& p, Node* hit) {
    PointerEventData d;
    d.pointer_id = p.id;
    d.position = p.position;
    d.delta = p.delta;
    d.press_position = st.press_position;
    d.press_node = st.press.get();
    d.hit_node = hit;
    d.dragging = st.dragging;
    return d;
}

void EventSystem::process(UiSystem& ui, InputSystem& input) {
    std::vector<int> seen;
    for (const Pointer& p : input.pointers()) {
        seen.push_back(p.id);
        route(ui, p, p.id == kMousePointerId && input.mouse_present());
    }
    // A pointer that vanished without ending (its state outlived a reset) is cancelled.
    for (auto it = states_.begin(); it != states_.end();) {
        const bool gone = std::find(seen.begin(), seen.end(), it->first) == seen.end();
        // A hovering mouse has no pressed pointer to match, so its entry is kept.
        if (!gone || it->second.hover_only) {
            ++it;
            continue;
        }
        Pointer p;
        p.id = it->first;
        p.phase = PointerPhase::Cancelled;
        // With no hit and the cancelled flag, the held nodes get their up and end of drag but no
        // click.
        ended(it->second, p, nullptr, true);
        it = states_.erase(it);
    }
    hover_mouse(ui, input);
    scroll(ui, input);
    // Comes after the pointers, so a field selected by a press in this frame already receives this
    // frame's typing.
    keyboard();
}

void EventSystem::route(UiSystem& ui, const Pointer& p, bool mouse_stays) {
    Node* hit = ui.raycast(p.position);
    if (p.phase == PointerPhase::Began) {
        PointerState& st = states_[p.id];
        // The entry may be the hovering mouse's; reusing it keeps its hover node, so pressing
        // there sends no second enter.
        st.hover_only = false;
        began(st, p, hit);
        return;
    }
    auto it = states_.find(p.id);
    if (it == states_.end() || it->second.hover_only) return;  // went down before a reset
    PointerState& st = it->second;
    if (is_down(p.phase)) {
        moved(st, p, hit);
        return;
    }
    ended(st, p, hit, p.phase == PointerPhase::Cancelled);
    if (mouse_stays) {
        // Only the hover node is carried over, so letting go of the button over the same node
        // sends neither exit nor enter.
        st = PointerState{.hover = st.hover, .hover_only = true};
        return;
    }
    hover(st, nullptr, data_for(st, p, nullptr));
    states_.erase(p.id);
}

void EventSystem::began(PointerState& st, const Pointer& p, Node* hit) {
    st.press_position = p.position;
    st.dragging = false;
    st.eligible_for_click = true;
    // The whole chain is searched for a down handler first, so a parent that wants down wins over
    // a nearer node that only wants clicks.
    Node* press = find_handler(hit, bit(PointerEventKind::Down));
    if (!press) press = find_handler(hit, bit(PointerEventKind::Click));
    st.press = press;
    st.drag = find_handler(hit, kDrag);
    hover(st, hit, data_for(st, p, hit));
    send(press, PointerEventKind::Down, data_for(st, p, hit));
    const bool control = press && press->get_component<Selectable>();
    set_selected(control ? press : nullptr);
}

void EventSystem::moved(PointerState& st, const Pointer& p, Node* hit) {
    hover(st, hit, data_for(st, p, hit));
    Node* drag = st.drag.get();
    // A pointer that did not move in this frame neither starts nor continues a drag.
    if (!drag || p.delta == Vec2(0, 0)) return;
    if (!st.dragging) {
        const bool own = drag == st.press.get();
        // Measured in a straight line from the press, not along the path: at the default threshold
        // 9 pixels do nothing and 10 start the drag. A node that took both press and drag skips
        // this wait.
        if (!own && math::distance(p.position, st.press_position) < drag_threshold) return;
        if (!own) {
            // The drag takes the pointer: the pressed node lets go without a click.
            send(st.press.get(), PointerEventKind::Up, data_for(st, p, hit));
            // Forgetting the press also keeps ended() from sending this node a second up.
            st.press = nullptr;
            st.eligible_for_click = false;
        }
        st.dragging = true;
        send(drag, PointerEventKind::BeginDrag, data_for(st, p, hit));
    }
    // The node is fetched again, since the begin handler may have destroyed it. The frame that
    // begins a drag thus sends both events.
    send(st.drag.get(), PointerEventKind::Drag, data_for(st, p, hit));
}

void EventSystem::ended(PointerState& st, const Pointer& p, Node* hit, bool cancelled) {
    Node* press = st.press.get();
    // Built before the fields are cleared, so up, click and end of drag all still report the
    // pressed node and whether a drag was running.
    const PointerEventData d = data_for(st, p, hit);
    send(press, PointerEventKind::Up, d);
    // The hit need not be the pressed node itself: releasing over a button's label clicks when the
    // walk up from the label reaches the button first.
    if (!cancelled && press && st.eligible_for_click &&
        find_handler(hit, bit(PointerEventKind::Click)) == press)
        send(press, PointerEventKind::Click, d);
    if (st.dragging) send(st.drag.get(), PointerEventKind::EndDrag, d);
    st.press = nullptr;
    st.drag = nullptr;
    st.dragging = false;
    st.eligible_for_click = false;
}

void EventSystem::hover(PointerState& st, Node* hit, const PointerEventData& data) {
    Node* target = find_handler(hit, kHover);
    Node* old = st.hover.get();
    // Compares handler nodes, not hits, so moving between two children of one button sends
    // nothing.
    if (target == old) return;
    st.hover = target;
    send(old, PointerEventKind::Exit, data);
    send(target, PointerEventKind::Enter, data);
}

void EventSystem::hover_mouse(UiSystem& ui, InputSystem& input) {
    // While the mouse is among the pressed pointers, route() looks after its hover.
    if (!input.mouse_present() || input.find_pointer(kMousePointerId)) return;
    PointerState& st = states_[kMousePointerId];
    st.hover_only = true;
    Pointer p;
    p.id = kMousePointerId;
    p.position = input.mouse_position();
    Node* hit = ui.raycast(p.position);
    hover(st, hit, data_for(st, p, hit));
}

void EventSystem::scroll(UiSystem& ui, InputSystem& input) {
    if (input.scroll() == Vec2(0, 0)) return;
    const Pointer* primary = input.primary_pointer();
    // The mouse's position wins; without a mouse the primary touch is used, and without either the
    // origin.
    const Vec2 at =
        input.mouse_present() ? input.mouse_position() : (primary ? primary->position : Vec2(0, 0));
    Node* hit = ui.raycast(at);
    PointerEventData d;
    d.pointer_id = kMousePointerId;
    d.position = at;
    d.scroll_delta = input.scroll();
    d.hit_node = hit;
    send(find_handler(hit, bit(PointerEventKind::Scroll)), PointerEventKind::Scroll, d);
}

void EventSystem::keyboard() {
    Node* n = selected_.get();
    if (!n || !n->active_in_tree()) return;
    for (auto* field : n->get_components<InputField>())
        if (field->is_active_and_enabled()) field->process_keyboard();
}

void EventSystem::set_selected(Node* node) {
    Node* old = selected_.get();
    if (old == node) return;
    // Stored before the callbacks, so a control that asks for the selection while being deselected
    // sees the new node.
    selected_ = node;
    if (old)
        for (auto* s : old->get_components<Selectable>()) s->on_deselect();
    if (node)
        for (auto* s : node->get_components<Selectable>()) s->on_select();
}

// Sends no up or exit. A finger still held is ignored until its next down, because route() finds
// no state for it; the selection is kept.
void EventSystem::reset() { states_.clear(); }

}  // namespace engine
