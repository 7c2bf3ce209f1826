/*
 * Switches the rate panel's objects on each star press, then leaves through RateUs or
 * Thanks_Close, which both show the level-complete panel and hide this one.
 */
#include "game/ads_services/RateUS.h"

#include "engine/device/device.h"
#include "engine/prefs/prefs.h"
#include "engine/render/animation_player.h"
#include "engine/services/services_config.h"
#include "game/common/SavedKeys.h"
#include "game/common/SceneLinks.h"

void RateUS::Stars(int k) {
    if (engine::Node* n = PannelAnimClose.get())
        if (auto* anim = n->get_component<engine::AnimationPlayer>()) anim->set_enabled(false);
    // Stars(4) lights indices 0 to 3 and offers the rate button. Each press sets every glow and
    // both offers anew, so a later Stars(2) takes the button away again.
    for (std::size_t i = 0; i < Star_Glow.size(); ++i)
        links::set_active(Star_Glow[i], static_cast<int>(i) < k);
    const bool rate = k >= 4;
    links::set_active(RateUsButton, rate);
    links::set_active(Thanks, !rate);
}

void RateUS::RateUs() {
    engine::Prefs::set_int(keys::RateUs, 1);
    links::set_active(LevelCompletePannel, true);
    engine::Device::open_url(engine::services_config().string("store.game_page"));
    links::set_active(RateUsPannels, false);
}

void RateUS::Thanks_Close() {
    links::set_active(LevelCompletePannel, true);
    links::set_active(RateUsPannels, false);
    links::set_active(Thanks, false);
}
