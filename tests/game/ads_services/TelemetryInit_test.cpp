#include "game/ads_services/TelemetryInit.h"

#include <gtest/gtest.h>

#include <mutex>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/services/analytics.h"
#include "game/ads_services/MyGlobalValues.h"
#include "tests/support/harness.h"

namespace {

constexpr int kFrameBound = 2'000'000;

// Collects debug lines (the dependency check may write from its worker).
class DebugLines {
public:
    DebugLines() {
        engine::log::set_level(engine::LogLevel::Debug);
        sink_ = engine::log::add_sink([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Debug) return;
            std::lock_guard lock(mutex_);
            lines_.emplace_back(text);
        });
    }
    ~DebugLines() { engine::log::remove_sink(sink_); }
    int count(std::string_view line) {
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
    int sink_ = -1;
};

// Analytics lines that carry the event `name`.
int events_named(const std::string& name) {
    int n = 0;
    for (const auto& line : engine::Analytics::lines())
        if (line.find("\"name\":\"" + name + "\"") != std::string::npos) ++n;
    return n;
}

TelemetryInit* build_telemetry(test::Harness& h) {
    TelemetryInit* t = nullptr;
    h.build([&] { t = &engine::create_node("Telemetry").add_component<TelemetryInit>(); });
    return t;
}

void run_until_checked(test::Harness& h) {
    for (int i = 0; i < kFrameBound && !engine::Analytics::status(); ++i) h.frames(1, 0.00001);
    ASSERT_TRUE(engine::Analytics::status());
}

// Online and ready: the event goes out with the level number, and to the debug log.
TEST(TelemetryInit, SendsTheLevelEventWhenReadyAndOnline) {
    test::Harness h;
    DebugLines debug;
    engine::Device::set_reachability(engine::Reachability::ViaLocalAreaNetwork);
    TelemetryInit* t = build_telemetry(h);
    // Before the first frame nothing has started: only the debug line.
    t->GameplayTelemetryEventNew("level_start");
    EXPECT_EQ(events_named("level_start1"), 0);
    EXPECT_EQ(debug.count("level_start1"), 1);

    // The flag is the worker's last write, after its log line.
    for (int i = 0; i < kFrameBound && !t->TelemetryReady(); ++i) h.frames(1, 0.00001);
    ASSERT_TRUE(t->TelemetryReady());
    EXPECT_EQ(debug.count("Telemetry Iniliazed"), 1);
    ZelvoPkg::MyGlobalValues::selectedLvl = 3;
    t->GameplayTelemetryEventNew("level_start");
    EXPECT_EQ(events_named("level_start3"), 1);
    EXPECT_EQ(debug.count("level_start3"), 1);
}

// Offline at the first frame: nothing is started and events only reach the debug log.
TEST(TelemetryInit, OfflineEventsOnlyReachTheDebugLog) {
    test::Harness h;
    DebugLines debug;
    engine::Device::set_reachability(engine::Reachability::NotReachable);
    TelemetryInit* t = build_telemetry(h);
    h.seconds(1);
    ZelvoPkg::MyGlobalValues::selectedLvl = 7;
    t->GameplayTelemetryEventNew("level_start");
    EXPECT_FALSE(engine::Analytics::status()) << "no check was started";
    EXPECT_EQ(events_named("level_start7"), 0);
    EXPECT_EQ(debug.count("level_start7"), 1);
}

TEST(TelemetryInit, UnresolvedDependenciesLogTheirStatusAndDisableEvents) {
    test::Harness h;
    engine::Device::set_reachability(engine::Reachability::ViaLocalAreaNetwork);
    engine::Analytics::set_dependency_outcome(engine::DependencyStatus::UnavailableMissing);
    h.expect_error("Could not resolve all Telemetry dependencies: UnavailableMissing");
    TelemetryInit* t = build_telemetry(h);
    run_until_checked(h);
    h.frames(2);
    EXPECT_FALSE(t->TelemetryReady());
    t->GameplayTelemetryEventNew("level_start");
    EXPECT_EQ(events_named("level_start1"), 0);
}

// The first live instance is the one registered; a later one is not, until the first is gone.
TEST(TelemetryInit, TheFirstLiveInstanceIsRegistered) {
    test::Harness h;
    engine::Device::set_reachability(engine::Reachability::NotReachable);
    TelemetryInit* first = build_telemetry(h);
    TelemetryInit* second = build_telemetry(h);
    EXPECT_EQ(TelemetryInit::_Instance.get(), first);
    engine::destroy(first->node());
    EXPECT_FALSE(TelemetryInit::_Instance);
    TelemetryInit* third = build_telemetry(h);
    EXPECT_EQ(TelemetryInit::_Instance.get(), third);
    EXPECT_FALSE(second->is_destroyed());
}

}  // namespace
