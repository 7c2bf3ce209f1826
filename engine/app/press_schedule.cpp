#include "engine/app/press_schedule.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"

namespace engine {

PressSchedule::PressSchedule(Engine& engine, std::vector<std::pair<std::string, double>> presses)
    : engine_(engine), presses_(std::move(presses)) {
    std::stable_sort(presses_.begin(), presses_.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    if (presses_.empty()) return;
    subscription_ = engine_.on_end_of_frame().subscribe([this] { on_end_of_frame(); });
}

PressSchedule::~PressSchedule() {
    if (subscription_) engine_.on_end_of_frame().unsubscribe(subscription_);
}

// One click at a time: a press due while the last pointer is still down waits for its lift.
void PressSchedule::on_end_of_frame() {
    if (held_) {
        Input::inject_pointer(kPointerId, PointerPhase::Ended, held_at_);
        held_ = false;
        return;
    }
    // The clock is compared with a margin so that "@2" is due on the frame that reaches 2 s.
    while (next_ < presses_.size() && presses_[next_].second <= engine_.time().real_time + 1e-9) {
        const std::string& name = presses_[next_++].first;
        if (press_down(name)) return;
    }
}

bool PressSchedule::press_down(const std::string& name) {
    UiSystem* ui = UiSystem::current();
    for (Button* b : engine_.world().find_all<Button>()) {
        if (b->name() != name || !b->is_active_and_enabled()) continue;
        const std::optional<Vec2> at = ui ? ui->element_center(b->node()) : std::nullopt;
        if (!at) continue;
        Node* hit = ui->raycast(*at);
        bool reaches = false;
        for (Node* n = hit; n && !reaches; n = n->parent()) reaches = n == &b->node();
        if (!reaches)
            log::warning(cat("--press: the button \"", name, "\" is covered by \"",
                             hit ? hit->name() : std::string("nothing"), "\""));
        Input::inject_pointer(kPointerId, PointerPhase::Began, *at);
        held_ = true;
        held_at_ = *at;
        return true;
    }
    // Else any shown element of that name that takes touches (an on-screen pedal): the pointer
    // goes down on its centre and whatever is hit there takes it, as under a finger.
    Node* element = nullptr;
    engine_.world().for_each_node(false, [&](Node& n) {
        if (element || n.name() != name || !ui) return;
        const std::optional<Vec2> at = ui->element_center(n);
        if (!at) return;
        for (Node* hit = ui->raycast(*at); hit && !element; hit = hit->parent())
            if (hit == &n) element = &n;
    });
    if (element) {
        held_at_ = *ui->element_center(*element);
        Input::inject_pointer(kPointerId, PointerPhase::Began, held_at_);
        held_ = true;
        return true;
    }
    log::error(cat("--press: no active button is named \"", name, "\""));
    return false;
}

}  // namespace engine
