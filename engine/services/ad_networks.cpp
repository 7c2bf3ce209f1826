/*
 * Passes static calls on to the current ServicesSubsystem, which is looked up anew on each call,
 * so no state is held here. Without a subsystem the setters do nothing and the getters answer with
 * a neutral value: Fill, null, false or an empty list.
 */
#include "engine/services/ad_networks.h"

#include "engine/services/services_subsystem.h"

namespace engine {

void AdNetworks::set_mode(AdMode mode) {
    if (auto* s = ServicesSubsystem::current()) s->set_mode(mode);
}

AdMode AdNetworks::mode() {
    auto* s = ServicesSubsystem::current();
    return s ? s->mode() : AdMode::Fill;
}

void AdNetworks::set_auto_dismiss(bool on) {
    if (auto* s = ServicesSubsystem::current()) s->auto_dismiss = on;
}

void AdNetworks::set_timing(const FullscreenTiming& timing) {
    if (auto* s = ServicesSubsystem::current()) s->timing() = timing;
}

FullscreenCard* AdNetworks::card() {
    auto* s = ServicesSubsystem::current();
    return s ? s->presenter().card() : nullptr;
}

bool AdNetworks::press_close() {
    // card() gives null when no ad is showing, so the press returns false instead of reaching
    // through a null pointer.
    FullscreenCard* c = card();
    return c && c->press_close();
}

bool AdNetworks::press_skip() {
    FullscreenCard* c = card();
    return c && c->press_skip();
}

std::vector<std::shared_ptr<BannerView>> AdNetworks::banners() {
    auto* s = ServicesSubsystem::current();
    return s ? s->primary().live_banners() : std::vector<std::shared_ptr<BannerView>>{};
}

}  // namespace engine
