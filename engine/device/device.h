#pragma once
// Device services as the game sees a phone: vibration, the system language, the device name,
// network reachability, opening links, sharing a text, other apps and quitting. Main thread.
//
// Links: http, https and mailto go to the desktop's opener as one argument of an argument
// vector (never through a shell); store links ("market://details?id=...") are recorded and
// opened as the configured web address; every other scheme is refused with a log line.
// Headless runs (tests, CI) log what they would start and start nothing, unless a launcher
// was set with set_launcher().

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/language.h"
#include "engine/device/reachability.h"

namespace engine {

/// Starts a program from an argument vector; true when it started.
using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

/// What the window system offers the device (installed by the window or input glue); each
/// returns false when it could not act, and the device falls back to a log line.
struct PlatformHooks {
    /// Rumbles the connected gamepads.
    std::function<bool(float strength, int milliseconds)> rumble;
    /// Puts `text` on the clipboard.
    std::function<bool(const std::string& text)> set_clipboard;
};

/// One thing the device was asked to do, kept for tests and reports. Kinds: "vibrate",
/// "open_url", "store_link", "refused_url", "share", "launch_app", "quit".
struct DeviceAction {
    std::string kind;
    std::string text;
    bool operator==(const DeviceAction&) const = default;
};

class Device {
public:
    /// A short vibration: a log line, and a gamepad rumble where the platform offers one.
    static void vibrate();

    /// --language when given, else the locale environment; Unknown for other languages.
    static SystemLanguage system_language();
    /// The language code ("en", "ru", ...) that system_language() was read from.
    static std::string language_code();

    /// The name set with set_device_name(), else the host name.
    static std::string device_name();
    /// Overrides the device name; an empty name goes back to the host name.
    static void set_device_name(std::string name);

    /// --offline reads as NotReachable; else a forced value (tests), else the interfaces.
    static Reachability reachability();
    /// Forces the reachability (tests); nothing goes back to the interfaces.
    static void set_reachability(std::optional<Reachability> forced);
    /// --offline, or the reachability forced to NotReachable: HTTP requests fail at once.
    static bool forced_offline();

    /// Opens an http, https or mailto address, or a store link; false when refused.
    static bool open_url(std::string_view url);
    /// Shares a text: the clipboard where the platform offers one, and a log line.
    static bool share_text(std::string_view text);
    /// True when `package_id` is in the table of installed apps (empty by default).
    static bool is_app_installed(std::string_view package_id);
    /// Starts the installed app `package_id`; false when it is not installed or did not start.
    static bool launch_app(std::string_view package_id);
    /// Asks the application to quit at the end of the frame.
    static void quit();

    /// The web address that store links map to: "market://details?id=x" opens
    /// `base` + "details?id=x". Empty refuses store links.
    static void set_store_web_base(std::string base);
    /// The schemes that count as store links ("market", "appmarket" by default).
    static void set_store_schemes(std::vector<std::string> schemes);
    /// Installed apps: package id -> the argument vector that starts it.
    static void set_installed_apps(std::map<std::string, std::vector<std::string>> apps);
    /// The program (and leading arguments) that opens an address; {"xdg-open"} by default.
    static void set_opener_command(std::vector<std::string> command);
    /// Replaces how programs are started (tests record); null restores the default.
    static void set_launcher(Launcher launcher);
    /// A launcher that really starts the program, even in a headless run.
    static Launcher spawning_launcher();
    /// Installs what the window system offers (rumble, clipboard).
    static void set_platform_hooks(PlatformHooks hooks);

    /// Everything asked of the device so far, in order.
    static const std::vector<DeviceAction>& actions();
    static void clear_actions();
    /// Programs started and not yet reaped (reaped at the end of each frame).
    static std::size_t running_children();
    /// Reaps started programs that have exited.
    static void reap_children();
};

/// The address a store link opens, or nothing when `url` is not a store link of `schemes`.
std::optional<std::string> map_store_link(std::string_view url, std::string_view web_base,
                                          const std::vector<std::string>& schemes);

/// The lower-case scheme of `url` ("https"), or "" when it has none.
std::string url_scheme(std::string_view url);

}  // namespace engine
