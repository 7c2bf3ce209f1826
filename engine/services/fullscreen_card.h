#pragma once
// One full-screen ad on the screen: a countdown, a skip button while it runs, a close button
// once it has run out. A rewarded card grants its reward when the countdown ends; closing it
// earlier forfeits it. With automatic dismissal (headless runs, tests) the card closes itself
// when the countdown ends; the skip script skips it on its own after a short while.
//
// The card calls its callbacks from update() and the presses, which the services run at the
// end and the start of a frame; the networks post what they report from there, so the game
// hears of it on the next frame.

#include <functional>
#include <string>

#include "engine/services/ad_types.h"

namespace engine {

enum class CardKind { Interstitial, Rewarded };

struct CardCallbacks {
    /// The countdown of a rewarded card ran out.
    std::function<void()> rewarded;
    /// The card went away; `completed` when its countdown had run out.
    std::function<void(bool completed)> closed;
};

class FullscreenCard {
public:
    FullscreenCard(CardKind kind, std::string label, double now, double seconds,
                   CardCallbacks callbacks);

    /// Skips the card on its own `after` seconds from its start (the skip script).
    void skip_automatically(double after) { auto_skip_after_ = after; }
    /// Closes the card as soon as its countdown runs out.
    void dismiss_automatically(bool on) { auto_dismiss_ = on; }

    /// Advances the countdown to `now`.
    void update(double now);
    /// The close button: only once the countdown has run out.
    bool press_close();
    /// The skip button: only while the countdown runs.
    bool press_skip();

    CardKind kind() const { return kind_; }
    const std::string& label() const { return label_; }
    bool completed() const { return completed_; }
    bool closed() const { return closed_; }
    bool can_close() const { return completed_ && !closed_; }
    bool can_skip() const { return !completed_ && !closed_; }
    /// Seconds of countdown left at the last update.
    double seconds_left() const { return seconds_left_; }
    /// 0 at the start, 1 when the countdown has run out.
    double progress() const;

private:
    void close();

    CardKind kind_;
    std::string label_;
    double start_;
    double seconds_;
    double seconds_left_;
    double auto_skip_after_ = -1;
    bool auto_dismiss_ = false;
    bool completed_ = false;
    bool closed_ = false;
    CardCallbacks callbacks_;
};

}  // namespace engine
