/*
 * Turns requests for phone-like services into recorded actions, log lines and started programs.
 * Nothing is kept here between calls: settings, actions and child process ids live in the
 * DeviceState that st() looks up. A link runs from open_url through the scheme checks, for a store
 * link also through map_store_link, then through open_web_or_mail to launch; launch_app joins that
 * path at launch. Refusals end in refuse(), which logs, records and returns false.
 */
#include "engine/device/device.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/device/device_state.h"
#include "engine/device/process.h"

namespace engine {
namespace {

// Long sessions vibrate on every collision: keep the newest actions only.
constexpr std::size_t kMaxActions = 4096;
constexpr float kRumbleStrength = 0.6f;
constexpr int kRumbleMilliseconds = 250;

// Looked up anew on each call, because the current state changes when a device subsystem is made
// or destroyed; a reference held across that moment would point at the wrong state or a dead one.
DeviceState& st() { return DeviceState::current(); }

void record(std::string kind, std::string_view text) {
    auto& actions = st().actions;
    // At 4096 entries the oldest 2048 go and the new one makes 2049. Dropping half at a time keeps
    // the shifting of the vector rare; dropping one entry per call would shift the whole list each
    // time.
    if (actions.size() >= kMaxActions)
        actions.erase(actions.begin(), actions.begin() + kMaxActions / 2);
    actions.push_back({std::move(kind), std::string(text)});
}

// For log lines only: the boundaries between arguments are lost, so the result must not be used to
// start anything.
std::string joined(const std::vector<std::string>& argv) {
    std::string out;
    for (const auto& a : argv) out += (out.empty() ? "" : " ") + a;
    return out;
}

bool spawn_tracked(const std::vector<std::string>& argv) {
    std::string error;
    auto pid = spawn_process(argv, error);
    if (!pid) {
        log::warning(cat("device: cannot start ", argv.empty() ? "" : argv[0], ": ", error));
        return false;
    }
    // Only pids stored here are polled by reap_children() and counted by running_children().
    st().children.push_back(*pid);
    return true;
}

// A set launcher wins even over the headless check, which is how spawning_launcher() starts real
// programs in a headless run. Headless without a launcher returns true although nothing was
// started, so callers take the success path.
bool launch(const std::vector<std::string>& argv) {
    Device::reap_children();
    if (st().launcher) return st().launcher(argv);
    if (Application::headless()) {
        log::info("device: headless run, not starting: " + joined(argv));
        return true;
    }
    return spawn_tracked(argv);
}

// An address goes to the opener as one argument; a control character or a space has no
// place in a URL, and a refusal is safer than an opener that splits or rewrites it.
bool has_unsafe_characters(std::string_view url) {
    return std::any_of(url.begin(), url.end(), [](char c) {
        // Without the cast, bytes from 0x80 up (UTF-8 text) would be negative where char is
        // signed, pass the u <= 0x20 test and be refused.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

// Refused text goes to the log with its control characters spelled out, so it cannot forge
// lines of its own.
std::string printable(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F) {
            out += c;
            continue;
        }
        // A newline, 0x0A, becomes the four characters \x0a: the high half 0 picks '0' and the low
        // half 10 picks 'a'.
        out += "\\x";
        out += hex[u >> 4];
        out += hex[u & 15];
    }
    return out;
}

// Returns false so that a caller can refuse and return in one statement. The recorded action keeps
// the text as given; only the log line is spelled out.
bool refuse(std::string_view url, std::string_view why) {
    log::warning(cat("device: refused to open \"", printable(url), "\": ", why));
    record("refused_url", url);
    return false;
}

// Every address bound for the opener passes here, a store link's mapped address included
// (its web base comes from configuration): only http, https and mailto, and nothing the opener
// could take for an option of its own.
bool open_web_or_mail(std::string_view url) {
    if (url.empty()) return refuse(url, "empty address");
    if (url.front() == '-') return refuse(url, "reads as an option");
    if (has_unsafe_characters(url)) return refuse(url, "spaces or control characters");
    const std::string scheme = url_scheme(url);
    if (scheme != "http" && scheme != "https" && scheme != "mailto")
        return refuse(url, scheme.empty() ? "no scheme" : "scheme not allowed");
    // An allowed scheme alone is not enough: for "http:page" the text after the scheme is ":page",
    // which does not begin with "://", so it is refused. A mailto address has no slashes and skips
    // this test.
    if ((scheme == "http" || scheme == "https") && url.substr(scheme.size()).substr(0, 3) != "://")
        return refuse(url, "not an absolute address");
    // A copy, so that the address is not left behind in the configured command.
    std::vector<std::string> argv = st().opener_command;
    argv.emplace_back(url);
    record("open_url", url);
    return launch(argv);
}

std::string host_name() {
    char buffer[256] = {};
    // A name that does not fit may come back without a terminator; the zeroed buffer and the one
    // byte held back keep the string terminated.
    if (gethostname(buffer, sizeof buffer - 1) != 0) return "localhost";
    return buffer;
}

}  // namespace

std::string url_scheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return "";
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        const bool ok =
            std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok) return "";
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

std::optional<std::string> map_store_link(std::string_view url, std::string_view web_base,
                                          const std::vector<std::string>& schemes) {
    const std::string scheme = url_scheme(url);
    // The scheme is already lower case and the comparison is exact, so an entry of `schemes` with
    // a capital letter never matches.
    if (scheme.empty() || std::find(schemes.begin(), schemes.end(), scheme) == schemes.end())
        return std::nullopt;
    std::string_view rest = url.substr(scheme.size() + 1);
    if (rest.starts_with("//")) rest.remove_prefix(2);
    return std::string(web_base) + std::string(rest);
}

void Device::vibrate() {
    record("vibrate", "");
    const auto& rumble = st().hooks.rumble;
    // The hook is tested first because calling an empty std::function throws.
    const bool rumbled = rumble && rumble(kRumbleStrength, kRumbleMilliseconds);
    log::debug(rumbled ? "device: vibrate (gamepad rumble)" : "device: vibrate");
}

SystemLanguage Device::system_language() { return parse_language(language_code()); }

std::string Device::language_code() {
    auto forced = Application::option("language");
    const std::string text =
        forced && !forced->empty() ? *forced : locale_from_environment().value_or("C");
    const SystemLanguage known = parse_language(text);
    // The qualifier is needed: inside this member a plain language_code would find
    // Device::language_code, which takes no argument.
    if (known != SystemLanguage::Unknown) return std::string(engine::language_code(known));
    return language_code_of(text);
}

std::string Device::device_name() {
    return st().device_name.empty() ? host_name() : st().device_name;
}

void Device::set_device_name(std::string name) { st().device_name = std::move(name); }

Reachability Device::reachability() {
    // Tested first, so a value set with set_reachability() cannot override the command line
    // option.
    if (Application::option("offline")) return Reachability::NotReachable;
    if (st().forced_reachability) return *st().forced_reachability;
    return classify_interfaces(read_interface_addresses());
}

bool Device::forced_offline() {
    // An empty optional compares unequal to any value, so nothing forced means false. The
    // interfaces are not read here: a machine that merely has no network still lets requests start
    // and fail by themselves.
    return Application::option("offline") || st().forced_reachability == Reachability::NotReachable;
}

void Device::set_reachability(std::optional<Reachability> forced) {
    st().forced_reachability = forced;
}

bool Device::open_url(std::string_view url) {
    if (url.empty()) return refuse(url, "empty address");
    if (has_unsafe_characters(url)) return refuse(url, "spaces or control characters");
    const std::string scheme = url_scheme(url);
    if (scheme == "http" || scheme == "https" || scheme == "mailto") return open_web_or_mail(url);
    auto mapped = map_store_link(url, st().store_web_base, st().store_schemes);
    if (!mapped) return refuse(url, scheme.empty() ? "no scheme" : "scheme not allowed");
    // Recorded before the outcome is known, so one store link leaves two actions: "store_link",
    // then "open_url" or "refused_url".
    record("store_link", url);
    if (st().store_web_base.empty()) return refuse(url, "no store web address configured");
    log::info(cat("device: store link ", url, " opens ", *mapped));
    return open_web_or_mail(*mapped);
}

// Returns true on both paths: without a clipboard, or when it declines, the log line counts as the
// share.
bool Device::share_text(std::string_view text) {
    record("share", text);
    const auto& clipboard = st().hooks.set_clipboard;
    if (clipboard && clipboard(std::string(text))) {
        log::info(cat("device: shared to the clipboard: ", text));
        return true;
    }
    log::info(cat("device: share: ", text));
    return true;
}

bool Device::is_app_installed(std::string_view package_id) {
    return st().installed_apps.find(std::string(package_id)) != st().installed_apps.end();
}

bool Device::launch_app(std::string_view package_id) {
    auto it = st().installed_apps.find(std::string(package_id));
    // An app listed with an empty argument vector passes is_app_installed() but is turned away
    // here, since there is no program to start.
    if (it == st().installed_apps.end() || it->second.empty()) {
        log::info(cat("device: no installed app ", package_id));
        return false;
    }
    record("launch_app", package_id);
    return launch(it->second);
}

void Device::quit() {
    record("quit", "");
    Application::quit();
}

void Device::set_store_web_base(std::string base) { st().store_web_base = std::move(base); }
void Device::set_store_schemes(std::vector<std::string> schemes) {
    st().store_schemes = std::move(schemes);
}
void Device::set_installed_apps(std::map<std::string, std::vector<std::string>> apps) {
    st().installed_apps = std::move(apps);
}
void Device::set_opener_command(std::vector<std::string> command) {
    st().opener_command = std::move(command);
}
void Device::set_launcher(Launcher launcher) { st().launcher = std::move(launcher); }
// The pid is kept as in a normal start, so programs started this way are reaped and counted too.
Launcher Device::spawning_launcher() { return spawn_tracked; }
void Device::set_platform_hooks(PlatformHooks hooks) { st().hooks = std::move(hooks); }
// This is the live list: the next recorded action may reallocate or trim it, so copy what has to
// outlast another device call.
const std::vector<DeviceAction>& Device::actions() { return st().actions; }
void Device::clear_actions() { st().actions.clear(); }
std::size_t Device::running_children() { return st().children.size(); }

void Device::reap_children() {
    std::erase_if(st().children, [](pid_t pid) { return reap_if_exited(pid); });
}

}  // namespace engine
