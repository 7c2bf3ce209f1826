/*
 * Runs one card's countdown from the clock passed to update() and ends it with a single close that
 * reports whether the countdown ran out. Completion and closing are separate flags, so a finished
 * card can wait for its close button.
 */
#include "engine/services/fullscreen_card.h"

#include <algorithm>

namespace engine {

FullscreenCard::FullscreenCard(CardKind kind, std::string label, double now, double seconds,
                               CardCallbacks callbacks)
    : kind_(kind),
      label_(std::move(label)),
      start_(now),
      seconds_(std::max(0.0, seconds)),
      seconds_left_(seconds_),
      callbacks_(std::move(callbacks)) {}

void FullscreenCard::update(double now) {
    if (closed_) return;
    const double elapsed = now - start_;
    seconds_left_ = std::max(0.0, seconds_ - elapsed);
    // The skip is tested before completion: if a late update at 31 s passes both a 5 s skip and a
    // 30 s countdown, the card closes as skipped and grants no reward.
    if (!completed_ && auto_skip_after_ >= 0 && elapsed + 1e-9 >= auto_skip_after_) {
        press_skip();
        return;
    }
    if (!completed_ && seconds_left_ <= 1e-9) {
        completed_ = true;
        if (kind_ == CardKind::Rewarded && callbacks_.rewarded) callbacks_.rewarded();
    }
    if (completed_ && auto_dismiss_) close();
}

bool FullscreenCard::press_close() {
    if (!can_close()) return false;
    close();
    return true;
}

bool FullscreenCard::press_skip() {
    if (!can_skip()) return false;
    close();
    return true;
}

double FullscreenCard::progress() const {
    return seconds_ <= 0 ? 1.0 : std::clamp(1.0 - seconds_left_ / seconds_, 0.0, 1.0);
}

void FullscreenCard::close() {
    closed_ = true;
    if (callbacks_.closed) callbacks_.closed(completed_);
}

}  // namespace engine
