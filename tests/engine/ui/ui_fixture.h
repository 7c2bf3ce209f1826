#pragma once
// A canvas fixture: nodes with rect layout and images, pointers injected frame by frame, and a
// recording handler that appends "<node>.<kind>" to a shared log.

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "tests/support/harness.h"

namespace test {

using Log = std::vector<std::string>;

class Recorder : public engine::Component, public engine::PointerHandler {
public:
    Recorder(Log& log, engine::PointerEventMask mask) : log_(&log), mask_(mask) {}
    engine::PointerEventMask pointer_events() const override { return mask_; }
    void on_pointer_down(const engine::PointerEventData&) override { note("down"); }
    void on_pointer_up(const engine::PointerEventData&) override { note("up"); }
    void on_pointer_click(const engine::PointerEventData&) override { note("click"); }
    void on_begin_drag(const engine::PointerEventData&) override { note("begin_drag"); }
    void on_drag(const engine::PointerEventData&) override { note("drag"); }
    void on_end_drag(const engine::PointerEventData&) override { note("end_drag"); }
    void on_pointer_enter(const engine::PointerEventData&) override { note("enter"); }
    void on_pointer_exit(const engine::PointerEventData&) override { note("exit"); }

private:
    void note(const char* kind) { log_->push_back(name() + "." + kind); }
    Log* log_;
    engine::PointerEventMask mask_;
};

/// Presses and releases without drags.
inline constexpr engine::PointerEventMask kTaps =
    engine::PointerEventKind::Down | engine::PointerEventKind::Up |
    engine::PointerEventKind::Click | engine::PointerEventKind::Enter |
    engine::PointerEventKind::Exit;

class UiFixture {
public:
    UiFixture() : h(no_content()) {}
    explicit UiFixture(HarnessOptions options) : h(std::move(options)) {}

    engine::Node& canvas(const std::string& name, int sort_order = 0) {
        engine::Node& n = h.world().create(name);
        n.add_component<engine::Canvas>().sort_order = sort_order;
        return n;
    }

    /// A node at `r` (canvas units from the parent's top-left corner), with an image that
    /// takes touches when `image` is set.
    engine::Node& element(engine::Node& parent, const std::string& name, engine::ui::Rect r,
                          bool image = true) {
        engine::Node& n = h.world().create(name, &parent);
        n.add_component<engine::UiRect>().set_rect(r);
        if (image) n.add_component<engine::Image>();
        return n;
    }

    Recorder& record(engine::Node& n, engine::PointerEventMask mask = kTaps) {
        return n.add_component<Recorder>(log, mask);
    }

    /// Injects one pointer event and runs a frame.
    void step(int id, engine::PointerPhase phase, engine::Vec2 at) {
        engine::Input::inject_pointer(id, phase, at);
        h.frames(1);
    }
    void down(int id, engine::Vec2 at) { step(id, engine::PointerPhase::Began, at); }
    void move(int id, engine::Vec2 at) { step(id, engine::PointerPhase::Moved, at); }
    void up(int id, engine::Vec2 at) { step(id, engine::PointerPhase::Ended, at); }
    void tap(int id, engine::Vec2 at) {
        down(id, at);
        up(id, at);
    }

    Harness h;
    Log log;
};

}  // namespace test
