/*
 * Builds the links that lead out of the game and holds the small helpers around them.
 * support_mail_link reads address and subject from the services configuration and hands them to
 * mail_link, which escapes the subject but inserts the address as given.
 */
#include "game/ads_services/OutboundLinks.h"

#include <cctype>
#include <charconv>

#include "engine/device/device.h"
#include "engine/services/services_config.h"

namespace outbound {
namespace {

/// The subject when the configuration names none.
constexpr const char* kDefaultSubject = "Varnok Trail Drift 3D Game";

}  // namespace

bool online() { return engine::Device::reachability() != engine::Reachability::NotReachable; }

std::string MyEscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps bytes above 127 non-negative, as isalnum and the kHex index need.
    // '&' is 0x26, so it comes out as "%26".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += "%20";
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string mail_link(std::string_view address, std::string_view subject) {
    return "mailto:" + std::string(address) + "?subject=" + MyEscapeURL(subject) +
           "&body=" + MyEscapeURL("");
}

std::string support_mail_link() {
    const engine::ServicesConfig& config = engine::services_config();
    return mail_link(config.string("support_mail"),
                     config.string("support_mail_subject", kDefaultSubject));
}

std::optional<int> tile_number(std::string_view name) {
    int n = 0;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, n);
    // "12" gives 12. "12a" stops before the end, "-3" parses but is negative, and a number too
    // large for int sets ec, so these give nothing.
    if (name.empty() || ec != std::errc() || ptr != end || n < 0) return std::nullopt;
    return n;
}

}  // namespace outbound
