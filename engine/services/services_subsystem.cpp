#include "engine/services/services_subsystem.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

AdMode mode_from_command_line() {
    auto option = Application::option("ads");
    if (!option) return AdMode::Fill;
    if (auto mode = parse_ad_mode(*option)) return *mode;
    log::warning(cat("services: unknown --ads mode \"", *option,
                     "\" (fill, nofill, fail, slow, skip); using fill"));
    return AdMode::Fill;
}

}  // namespace

ServicesSubsystem::ServicesSubsystem(Engine& engine)
    : engine_(engine),
      timers_(engine.main_thread()),
      analytics_(std::make_unique<AnalyticsService>(engine.config().data_dir)) {
    auto_dismiss = Application::headless();
    analytics_->clock = [this] { return now(); };
    set_mode(mode_from_command_line());
}

ServicesSubsystem::~ServicesSubsystem() {
    // Checks still running finish before the state they write goes.
    analytics_.reset();
}

double ServicesSubsystem::now() const { return engine_.time().unscaled_time; }

void ServicesSubsystem::set_mode(AdMode mode) {
    mode_ = mode;
    primary_.scripts.clear();
    secondary_.scripts.clear();
    secondary_.script = script_for(mode);
}

// Order: answers that fell due are posted first, then the card moves on, so that a card that
// closes in this frame reports after whatever was due before it.
void ServicesSubsystem::end_frame() {
    timers_.post_due(now());
    presenter_.update(now());
    refresh_banners();
}

void ServicesSubsystem::refresh_banners() {
    for (const auto& banner : primary_.live_banners()) {
        if (banner->next_refresh < 0 || banner->next_refresh > now()) continue;
        banner->next_refresh = -1;
        banner->load(banner->last_request());
    }
}

void ServicesSubsystem::begin_frame() {
    if (!UiSystem::current()) return;
    overlay_.sync(engine_.world(), primary_.live_banners(), presenter_);
}

ServicesSubsystem* ServicesSubsystem::current() {
    Engine* engine = Engine::try_current();
    return engine ? engine->subsystem<ServicesSubsystem>() : nullptr;
}

}  // namespace engine
