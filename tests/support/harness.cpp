/*
 * Gives each test its own engine and turns error lines in the log into test failures. The
 * constructor hooks a log sink before it creates the engine, so errors during start-up count too.
 * Sink and test share a mutex-guarded list of announced fragments: expect_error() adds one, a
 * matching line uses it up, and whatever is left fails the test in the destructor.
 */
#include "tests/support/harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

#include "content/register_content.h"
#include "engine/app/subsystems.h"
#include "engine/core/log.h"

namespace test {

struct Harness::ErrorWatch {
    std::mutex mutex;
    std::vector<std::string> expected;
};

HarnessOptions bare(bool subsystems) {
    HarnessOptions o;
    o.content = false;
    o.subsystems = subsystems;
    return o;
}

std::filesystem::path make_temp_dir(std::string_view prefix) {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto dir = base / (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" +
                           std::to_string(counter++));
        // create_directories() returns false when the directory already exists, so a leftover with
        // the same process id and number is skipped and the next number tried. Other failures
        // throw.
        if (std::filesystem::create_directories(dir)) return dir;
    }
}

Harness::Harness(HarnessOptions options) : watch_(std::make_shared<ErrorWatch>()) {
    // The sink holds only a weak pointer, so a line logged once the watch is gone is ignored.
    std::weak_ptr<ErrorWatch> weak = watch_;
    sink_ = engine::log::add_sink([weak](engine::LogLevel level, std::string_view text) {
        if (level != engine::LogLevel::Error) return;
        auto w = weak.lock();
        if (!w) return;
        std::lock_guard lock(w->mutex);
        for (auto it = w->expected.begin(); it != w->expected.end(); ++it) {
            if (text.find(*it) != std::string_view::npos) {
                // One announcement excuses one line: a test expecting the same error twice must
                // announce it twice.
                w->expected.erase(it);
                return;
            }
        }
        ADD_FAILURE() << "unexpected error line: " << text;
    });
    if (options.data_dir.empty()) {
        data_dir_ = make_temp_dir("dustdrift-test");
        owns_dir_ = true;
    } else {
        data_dir_ = options.data_dir;
    }
    engine::EngineConfig config;
    config.data_dir = data_dir_;
    config.seed = options.seed;
    config.headless = options.headless;
    config.offscreen_frames = options.offscreen_frames;
    engine_ = std::make_unique<engine::Engine>(config);
    if (options.subsystems) engine::install_subsystems(*engine_);
    if (options.content) content::register_content(*engine_);
}

Harness::~Harness() {
    // The engine goes first, while the sink still listens, so errors logged during shutdown can
    // still meet an expectation or fail the test.
    engine_.reset();
    for (const auto& e : unmet_errors()) ADD_FAILURE() << "expected error line never came: " << e;
    engine::log::remove_sink(sink_);
    if (owns_dir_) {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::filesystem::remove_all(data_dir_, ec);
    }
}

void Harness::frames(int n, double dt) { engine_->run_frames(n, dt); }

void Harness::seconds(double s, double dt) { engine_->run_seconds(s, dt); }

void Harness::build(const std::function<void()>& fixture) {
    engine::ActivationBatch batch(world());
    fixture();
}

void Harness::load_scene(const std::string& name, std::function<void()> builder) {
    engine_->scenes().register_scene(name, std::move(builder));
    load_scene(name);
}

void Harness::load_scene(const std::string& name) { engine_->scenes().load_now(world(), name); }

void Harness::expect_error(std::string fragment) {
    std::lock_guard lock(watch_->mutex);
    watch_->expected.push_back(std::move(fragment));
}

std::vector<std::string> Harness::unmet_errors() const {
    std::lock_guard lock(watch_->mutex);
    return watch_->expected;
}

}  // namespace test
