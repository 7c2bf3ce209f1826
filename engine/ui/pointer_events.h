#pragma once
// The pointer-event dispatcher: a component that can be added to any UI node, also at run time,
// holding entries for pointer kinds (down, up, click, drag, enter, exit, ...). Each entry is a
// callback or a call of a method by name on a target component. The node takes exactly the
// kinds it has entries for, so a dispatcher with only down and up inside a scroll view leaves
// the drags to the view.

#include <functional>
#include <vector>

#include "engine/ui/binding.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class PointerEvents : public Component, public PointerHandler {
public:
    using Callback = std::function<void(const PointerEventData&)>;

    /// Adds a callback for `kind`.
    void add(PointerEventKind kind, Callback callback);
    /// Adds a call of `method` on `target` (with `arg`) for `kind`.
    void add_binding(PointerEventKind kind, Ref<Component> target, std::string method,
                     Arg arg = {});
    /// Removes every entry of `kind`.
    void clear(PointerEventKind kind);
    int entry_count() const { return static_cast<int>(entries_.size()); }

    PointerEventMask pointer_events() const override;
    void on_pointer_down(const PointerEventData& e) override { run(PointerEventKind::Down, e); }
    void on_pointer_up(const PointerEventData& e) override { run(PointerEventKind::Up, e); }
    void on_pointer_click(const PointerEventData& e) override { run(PointerEventKind::Click, e); }
    void on_begin_drag(const PointerEventData& e) override { run(PointerEventKind::BeginDrag, e); }
    void on_drag(const PointerEventData& e) override { run(PointerEventKind::Drag, e); }
    void on_end_drag(const PointerEventData& e) override { run(PointerEventKind::EndDrag, e); }
    void on_pointer_enter(const PointerEventData& e) override { run(PointerEventKind::Enter, e); }
    void on_pointer_exit(const PointerEventData& e) override { run(PointerEventKind::Exit, e); }
    void on_scroll(const PointerEventData& e) override { run(PointerEventKind::Scroll, e); }

private:
    struct Entry {
        PointerEventKind kind;
        Callback callback;
        Binding binding;
    };
    void run(PointerEventKind kind, const PointerEventData& e);
    std::vector<Entry> entries_;
};

}  // namespace engine
