#pragma once
// Records the events of ad objects as "<event>" or "<event>:<code>", and whether each came on
// the main thread and outside the call that caused it (calls go through `call`).

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/primary_ads.h"
#include "engine/services/secondary_ads.h"
#include "tests/support/harness.h"

namespace test {

class AdRecorder {
public:
    std::vector<std::string> events;
    int off_main_thread = 0;
    int inside_a_call = 0;

    /// Runs `fn` as a call whose events must come later.
    void call(const std::function<void()>& fn) {
        inside_ = true;
        fn();
        inside_ = false;
    }

    void note(std::string event) {
        if (std::this_thread::get_id() != main_) ++off_main_thread;
        if (inside_) ++inside_a_call;
        events.push_back(std::move(event));
    }

    std::function<void()> noting(std::string event) {
        return [this, event] { note(event); };
    }
    std::function<void(const engine::AdError&)> noting_error(std::string event) {
        return [this, event](const engine::AdError& e) {
            note(event + ":" + std::to_string(static_cast<int>(e.code)));
        };
    }

    void watch(engine::BannerView& b) {
        b.on_loaded.subscribe(noting("loaded"));
        b.on_failed_to_load.subscribe(noting_error("failed_to_load"));
        b.on_opening.subscribe(noting("opening"));
        b.on_closed.subscribe(noting("closed"));
        b.on_leaving_application.subscribe(noting("leaving"));
    }

    void watch(engine::FullscreenAd& a) {
        a.on_loaded.subscribe(noting("loaded"));
        a.on_failed_to_load.subscribe(noting_error("failed_to_load"));
        a.on_opening.subscribe(noting("opening"));
        a.on_failed_to_show.subscribe(noting_error("failed_to_show"));
        a.on_closed.subscribe(noting("closed"));
        a.on_leaving_application.subscribe(noting("leaving"));
    }

    void watch(engine::RewardedAd& a) {
        watch(static_cast<engine::FullscreenAd&>(a));
        a.on_user_earned_reward.subscribe([this](const engine::Reward&) { note("earned"); });
    }

    std::function<void(engine::ShowResult)> result_callback() {
        return [this](engine::ShowResult r) { note(engine::show_result_name(r)); };
    }

    /// Steps frames until `done` holds, at most `seconds` of engine time.
    static bool run_until(Harness& h, const std::function<bool()>& done, double seconds = 20) {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            h.frames(1);
        }
        return done();
    }

private:
    std::thread::id main_ = std::this_thread::get_id();
    bool inside_ = false;
};

}  // namespace test
