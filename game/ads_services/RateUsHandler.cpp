#include "game/ads_services/RateUsHandler.h"

#include <cctype>
#include <cstdio>

#include "engine/device/device.h"
#include "engine/services/services_config.h"
#include "game/common/SceneLinks.h"

namespace {
constexpr const char* kTitle = "Varnok Trail Drift 3D Game";

// Form encoding: letters, digits and "-_.!~*'()" stay, a space becomes "+", the rest %XX.
std::string form_escape(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) ||
            std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}
}  // namespace

void RateUsHandler::on_first_frame() {
    links::set_active(good_text, false);
    links::set_active(bad_text, false);
    links::set_active(no_btn, true);
}

void RateUsHandler::StarsPressed(int count_) {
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

std::string RateUsHandler::MailLink(const std::string& address) {
    return "mailto:" + address + "?subject=" + MyEscapeURL(kTitle) + "&body=" + MyEscapeURL("");
}

void RateUsHandler::SendEmail() {
    engine::Device::open_url(MailLink(engine::services_config().string("support_mail")));
}

void RateUsHandler::CancelRate() {
    links::set_active(good_text, false);
    links::set_active(bad_text, false);
    links::set_active(no_btn, true);
    for (const auto& star : stars_) links::set_active(star, false);
}

std::string RateUsHandler::MyEscapeURL(const std::string& URL) {
    std::string out;
    for (char c : form_escape(URL)) out += c == '+' ? std::string("%20") : std::string(1, c);
    return out;
}
