#pragma once
// What the panels that send the player out of the game share: the online test, the escape of
// a text for a link, the support mail link and reading a tile's number from its name.

#include <optional>
#include <string>
#include <string_view>

namespace outbound {

/// Any network reachability at all.
bool online();

/// Escapes `text` for a link: letters, digits and "-_." stay, a space becomes "+", any other
/// byte "%XX"; then every "+" becomes "%20" (so a space reads %20 and a "+" %2B).
std::string MyEscapeURL(std::string_view text);

/// "mailto:" + `address` + "?subject=" + the escaped `subject` + "&body=" (empty).
std::string mail_link(std::string_view address, std::string_view subject);

/// "mailto:" + the configured support address + "?subject=" + the escaped configured subject
/// + "&body=" (empty). The subject is the services' "support_mail_subject" value.
std::string support_mail_link();

/// The whole of `name` read as a non-negative decimal number; nothing when it is not one.
std::optional<int> tile_number(std::string_view name);

}  // namespace outbound
