/*
 * Runs a rating prompt whose good or bad text follows the pressed star, with links to the store
 * page and the support mail. The first frame and CancelRate set the neutral state, and
 * StarsPressed replaces it.
 */
#include "game/ads_services/RateUsHandler.h"

#include "engine/device/device.h"
#include "engine/services/services_config.h"
#include "game/ads_services/OutboundLinks.h"
#include "game/common/SceneLinks.h"

namespace {
constexpr const char* kTitle = "Varnok Trail Drift 3D Game";
}  // namespace

void RateUsHandler::on_first_frame() {
    links::set_active(good_text, false);
    links::set_active(bad_text, false);
    links::set_active(no_btn, true);
}

void RateUsHandler::StarsPressed(int count_) {
    // count_ is the zero-based index of the pressed star: 2 lights three stars and shows the bad
    // text, 3 lights four and shows the good one.
    for (std::size_t i = 0; i < stars_.size(); ++i)
        links::set_active(stars_[i], static_cast<int>(i) <= count_);
    const bool good = count_ >= 3;
    links::set_active(bad_text, !good);
    links::set_active(good_text, good);
    links::set_active(no_btn, false);
}

void RateUsHandler::OnRateUs() {
    engine::Device::open_url(engine::services_config().string("store.game_page"));
}

void RateUsHandler::NoBTn() { node().set_active(false); }

// Takes the caller's address and the fixed title, whereas SendEmail reads both from the
// configuration.
std::string RateUsHandler::MailLink(const std::string& address) {
    return outbound::mail_link(address, kTitle);
}

// The same support mail as the menu's: the address and subject from the configuration.
void RateUsHandler::SendEmail() { engine::Device::open_url(outbound::support_mail_link()); }

void RateUsHandler::CancelRate() {
    links::set_active(good_text, false);
    links::set_active(bad_text, false);
    links::set_active(no_btn, true);
    // The first frame leaves the stars as the scene has them; only here are they all put out.
    for (const auto& star : stars_) links::set_active(star, false);
}

std::string RateUsHandler::MyEscapeURL(const std::string& URL) {
    return outbound::MyEscapeURL(URL);
}
