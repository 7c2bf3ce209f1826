#include "tests/support/soak.h"

#include <malloc.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <mutex>
#include <sstream>

#include "content/register_content.h"
#include "content/scenes/waypoint_autodrive.h"
#include "engine/app/report.h"
#include "engine/app/subsystems.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/timed_calls.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/common/SavedKeys.h"
#include "game/player_car/Olvex_CarControllerV3.h"
#include "game/race/NextCode.h"
#include "tests/support/harness.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DD_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define DD_SOAK_ASAN 1
#endif
#ifdef DD_SOAK_ASAN
// The sanitizer's runtime exports its heap count; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace test {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Seconds the board stays up before Next, as a player reads it.
constexpr double kReadBoard = 2.0;
// Seconds after the race's end within which its board opens, if it has one.
constexpr double kSettle = 6.0;
// Seconds a pressed button has to get the next race's scene built.
constexpr double kLoadWait = 3.0;
// The pointer the soak's clicks use (clear of the player's fingers and of --press).
constexpr int kPointer = 901;
// Frames between looks at the race's state.
constexpr int kStateEvery = 30;

constexpr int kKeptErrors = 20;

struct Field {
    const char* name;
    long Census::*member;
};
constexpr Field kFields[] = {
    {"nodes", &Census::nodes},
    {"components", &Census::components},
    {"bodies", &Census::bodies},
    {"colliders", &Census::colliders},
    {"bullet_objects", &Census::bullet_objects},
    {"contact_pairs", &Census::contact_pairs},
    {"meshes", &Census::meshes},
    {"textures", &Census::textures},
    {"clips", &Census::clips},
    {"audio_sources", &Census::audio_sources},
    {"voices", &Census::voices},
    {"cameras", &Census::cameras},
    {"canvases", &Census::canvases},
    {"timed_calls", &Census::timed_calls},
    {"routines", &Census::routines},
};

bool finite(float v) { return std::isfinite(v); }
bool finite(const engine::Vec3& v) { return finite(v.x) && finite(v.y) && finite(v.z); }
bool finite(const engine::Quat& q) {
    return finite(q.x) && finite(q.y) && finite(q.z) && finite(q.w);
}

template <class V>
void check(const char* what, const V& v, const engine::Node& car, std::string& first, bool& bad) {
    if (finite(v)) return;
    if (first.empty()) first = car.name() + "." + what;
    bad = true;
}

}  // namespace

std::string Census::growth(const Census& before) const {
    std::ostringstream out;
    for (const Field& f : kFields)
        if (this->*f.member > before.*f.member)
            out << (out.tellp() > 0 ? ", " : "") << f.name << " " << before.*f.member << " -> "
                << this->*f.member;
    return out.str();
}

std::string Census::line() const {
    std::ostringstream out;
    for (const Field& f : kFields)
        out << (out.tellp() > 0 ? " " : "") << f.name << "=" << this->*f.member;
    return out.str();
}

Census take_census(engine::Engine& engine) {
    Census c;
    engine.world().for_each_node(true, [&](engine::Node&) { ++c.nodes; });
    c.components = static_cast<long>(engine.world().components().size());
    if (auto* physics = engine.subsystem<engine::PhysicsWorld>()) {
        const engine::PhysicsWorld::Census p = physics->census();
        c.bodies = p.bodies;
        c.colliders = p.colliders;
        c.bullet_objects = p.bullet_objects;
        c.contact_pairs = p.pairs;
    }
    c.meshes = engine::LiveCount<engine::Mesh>::live();
    c.textures = engine::LiveCount<engine::Texture>::live();
    c.clips = engine::LiveCount<engine::AudioClip>::live();
    if (auto* audio = engine.subsystem<engine::AudioSystem>()) {
        c.audio_sources = audio->source_count();
        c.voices = audio->backend().voice_count();
    }
    c.cameras = static_cast<long>(engine::Camera::all().size());
    if (auto* ui = engine.subsystem<engine::UiSystem>())
        c.canvases = static_cast<long>(ui->root_canvases().size());
    c.timed_calls = static_cast<long>(engine.timed_calls().size());
    c.routines = static_cast<long>(engine.routines().size());
    return c;
}

long resident_kib() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

std::int64_t heap_in_use() {
#ifdef DD_SOAK_ASAN
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 m = mallinfo2();
    return static_cast<std::int64_t>(m.uordblks + m.hblkhd);
#endif
}

struct Soak::Errors {
    std::mutex mutex;
    int count = 0;
    std::vector<std::string> first;
};

Soak::Soak(SoakOptions options)
    : options_(std::move(options)), errors_(std::make_shared<Errors>()) {
    if (options_.levels.empty())
        for (int n = 1; n <= 15; ++n) options_.levels.push_back(n);
    std::weak_ptr<Errors> weak = errors_;
    sink_ = engine::log::add_sink([weak](engine::LogLevel level, std::string_view text) {
        if (level != engine::LogLevel::Error) return;
        auto e = weak.lock();
        if (!e) return;
        std::lock_guard lock(e->mutex);
        ++e->count;
        if (e->first.size() < kKeptErrors) e->first.emplace_back(text);
    });
    data_dir_ = make_temp_dir("dustdrift-soak");
    engine::EngineConfig config;
    config.data_dir = data_dir_;
    config.headless = true;
    config.offscreen_frames = options_.draw;
    engine_ = std::make_unique<engine::Engine>(config);
    engine::install_subsystems(*engine_);
    if (auto* renderer = engine_->subsystem<engine::Renderer>()) {
        renderer->set_build_frames(options_.draw);
        renderer->set_draw_every_frame(options_.draw);
    }
    // Small drawn frames: the soak is after what the GPU caches keep, not after pixels.
    if (options_.draw) engine::Screen::set_size(320, 200);
    content::register_content(*engine_);
    engine_->settings().options["autodrive"] = "";
}

Soak::~Soak() {
    engine_.reset();
    engine::log::remove_sink(sink_);
    std::error_code ec;
    std::filesystem::remove_all(data_dir_, ec);
}

SoakResult Soak::run() {
    using engine::Prefs;
    SoakResult out;
    const auto start = std::chrono::steady_clock::now();
    // A player past the tutorial who has rated the game (the rate panel would otherwise stand
    // over the drift level's board).
    Prefs::set_int(keys::EndTutorial, 1);
    Prefs::set_int(keys::RateUs, 1);
    Prefs::set_int(keys::StartRace, options_.levels.front());
    engine_->scenes().load_now(engine_->world(), "PlayScene");
    for (int i = 0; i < options_.races; ++i) {
        const std::size_t n = options_.levels.size();
        const int level = options_.levels[static_cast<std::size_t>(i) % n];
        const int next = options_.levels[static_cast<std::size_t>(i + 1) % n];
        RaceRecord r = race(i + 1, level);
        // The last race is left too, so that every race's figures are taken at one point.
        leave_race(r, next);
        r.heap_bytes = heap_in_use();
        r.rss_kib = resident_kib();
        {
            std::lock_guard lock(errors_->mutex);
            r.error_lines = errors_->count;
        }
        if (options_.on_race) options_.on_race(r);
        out.races.push_back(std::move(r));
    }
    out.wall_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::lock_guard lock(errors_->mutex);
    out.error_lines = errors_->count;
    out.errors = errors_->first;
    return out;
}

// The race's state as the race report has it ("intro", "racing", "finished", "lost", ...).
std::string Soak::race_state() {
    const auto& sections = engine_->report_sections().all();
    const auto it = sections.find("race");
    if (it == sections.end()) return "";
    const nlohmann::json race = it->second();
    return race.is_object() && race["state"].is_string() ? race["state"].get<std::string>() : "";
}

// One race from its freshly loaded scene to its end (the board, or the clock's result) or the
// time limit.
RaceRecord Soak::race(int index, int level) {
    RaceRecord r;
    r.index = index;
    r.level = level;
    // The scene was built at the end of the last frame: what the engine holds now is the new
    // scene and whatever the last one left behind.
    r.loaded = take_census(*engine_);
    auto* driver = engine::find_first<content::WaypointAutodrive>();
    if (driver) driver->quitWhenDone = false;  // the soak goes on past the finish
    const double limit = engine_->time().real_time + options_.race_limit;
    double over_at = -1, board_at = -1;
    while (engine_->time().real_time < limit) {
        engine_->frame(kFrame);
        ++r.frames;
        if (scan_cars(r.first_nan) > 0) ++r.nan_frames;
        const double now = engine_->time().real_time;
        if (board_at < 0 && NextCode::instance.get()) board_at = now;
        if (over_at < 0 && r.frames % kStateEvery == 0) {
            const std::string state = race_state();
            if (state == "finished" || state == "lost") over_at = now;
        }
        // The board opens a few seconds after the line; a rule's result panel has none.
        if (board_at >= 0 ? now >= board_at + kReadBoard : over_at >= 0 && now >= over_at + kSettle)
            break;
    }
    r.board = NextCode::instance.get() != nullptr;
    r.state = race_state();
    if (auto* d = engine::find_first<content::WaypointAutodrive>()) {
        r.finished = d->finished;
        r.finish_seconds = d->finishSeconds;
    }
    const nlohmann::json race = engine::Report::build(*engine_, 0)["race"];
    if (race.is_object() && race["place"].is_number_integer()) r.place = race["place"];
    return r;
}

// Clicks the active button named `name` (under `root` when given) through the pointer path;
// false when there is none to click.
bool Soak::click(const std::string& name, engine::Node* root) {
    engine::UiSystem* ui = engine::UiSystem::current();
    if (!ui) return false;
    for (engine::Button* b : engine_->world().find_all<engine::Button>()) {
        if (b->name() != name || !b->is_active_and_enabled()) continue;
        bool under = !root;
        for (engine::Node* n = &b->node(); n && !under; n = n->parent()) under = n == root;
        if (!under) continue;
        const auto at = ui->element_center(b->node());
        if (!at) continue;
        engine::Input::inject_pointer(kPointer, engine::PointerPhase::Began, *at);
        engine_->frame(kFrame);
        engine::Input::inject_pointer(kPointer, engine::PointerPhase::Ended, *at);
        engine_->frame(kFrame);
        return true;
    }
    return false;
}

// Waits until the race scene of `old` was replaced by a new one.
bool Soak::wait_reload(const engine::Ref<engine::Node>& old) {
    const double until = engine_->time().real_time + kLoadWait;
    while (engine_->time().real_time < until) {
        if (!old) return true;
        engine_->frame(kFrame);
    }
    return !old;
}

// Leaves the race for `next_level` as a player would. After a win: Next on the board, or
// LEVEL 1 when the next level is the first. After a loss the player restarts from the pause
// panel; the soak picks the next level in the store first, so the levels still come in turn.
// It loads the race itself only when no button got the next one going.
bool Soak::leave_race(RaceRecord& r, int next_level) {
    using engine::Prefs;
    const engine::Ref<engine::Node> old = engine::find("Levels");
    const char* next = next_level == 1 ? "Last" : "Next";
    const bool wanted = next_level == 1 || next_level == r.level + 1;
    engine::Node* board = NextCode::instance.get() ? &NextCode::instance.get()->node() : nullptr;
    if (board && wanted && click(next, board) && wait_reload(old)) {
        r.left_by = next;
        return true;
    }
    Prefs::set_int(keys::StartRace, next_level);
    if ((click("Restart") || (click("Pause") && click("Restart"))) && wait_reload(old)) {
        r.left_by = "Restart";
        return true;
    }
    // As the board's Next does it, without a button.
    engine::Time::set_time_scale(1);
    Prefs::set_int(keys::next_level, 1);
    engine::load_scene("PlayScene");
    engine_->frame(kFrame);
    r.left_by = "load";
    return false;
}

// Every car's pose, body, wheels and controller state; returns how many values are not finite.
int Soak::scan_cars(std::string& first) {
    int bad_cars = 0;
    for (auto* car : engine_->world().find_all<Olvex_CarControllerV3>()) {
        const engine::Node& n = car->node();
        bool bad = false;
        check("position", n.transform().position(), n, first, bad);
        check("rotation", n.transform().rotation(), n, first, bad);
        if (auto* body = n.get_component<engine::RigidBody>()) {
            check("velocity", body->velocity(), n, first, bad);
            check("angular_velocity", body->angular_velocity(), n, first, bad);
        }
        for (float v : {car->speed, car->engineRPM, car->rawEngineRPM, car->gasInput,
                        car->brakeInput, car->steerInput, car->_steerInput, car->handbrakeInput})
            check("controller", v, n, first, bad);
        if (bad) ++bad_cars;
    }
    return bad_cars;
}

}  // namespace test
