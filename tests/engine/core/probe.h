/*
 * Turns lifecycle hooks, and calls made by method name, into lines of a log that the test owns.
 * The hooks write through note, which can then run a callback set by the test. The log is held by
 * pointer, so it must outlive the probe.
 */
#pragma once
// A recording fixture: each probe appends "<name>.<hook>" to a shared log, so a test can compare
// the whole order of lifecycle calls.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace test {

using Log = std::vector<std::string>;

class Probe : public engine::Component {
public:
    // The per-frame hooks stay out of the log unless frames is true, so tests that run many frames
    // can still compare short logs.
    Probe(Log& log, std::string name, bool frames = false)
        : frames_(frames), log_(&log), name_(std::move(name)) {}

    void on_wake() override { note("wake", on_wake_do); }
    void on_switch_on() override { note("switch_on", nullptr); }
    void on_first_frame() override { note("first_frame", on_first_frame_do); }
    void on_physics_step() override {
        if (frames_) note("physics_step", nullptr);
    }
    void on_frame() override {
        if (frames_) note("frame", nullptr);
        // Runs even when frames_ is false: that flag silences the log line, not the callback.
        if (on_frame_do) on_frame_do();
    }
    void on_late_frame() override {
        if (frames_) note("late_frame", nullptr);
    }
    void on_switch_off() override { note("switch_off", nullptr); }
    void on_destroy() override { note("destroy", nullptr); }

    void Ping() { log_->push_back(name_ + ".Ping"); }
    void Count(int n) { log_->push_back(name_ + ".Count " + std::to_string(n)); }
    engine::Routine Waits(float s) {
        log_->push_back(name_ + ".Waits begin");
        co_await engine::wait_seconds(s);
        log_->push_back(name_ + ".Waits end");
    }

    std::function<void()> on_wake_do;
    std::function<void()> on_first_frame_do;
    std::function<void()> on_frame_do;
    bool frames_;

    // Makes these methods reachable by their names as strings, as in call_later("Ping", 1.0) or
    // start_routine("Waits", 0.5f).
    ENGINE_METHODS(Probe, Ping, Count, Waits)

private:
    void note(const char* hook, const std::function<void()>& then) {
        // Logged before the callback, so anything the callback triggers appears after the hook
        // that caused it.
        log_->push_back(name_ + "." + hook);
        if (then) then();
    }
    Log* log_;
    std::string name_;
};

}  // namespace test
