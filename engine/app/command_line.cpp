/*
 * Turns argv into an AppOptions in one left-to-right pass that stops at the first bad option with
 * a one-line reason. Numbers, sizes and saved values pass through small parsers that accept a
 * whole string or refuse it, so trailing junk is an error. Settings meant for the game itself go
 * as text into the `game` map, and saved values are only collected here: the caller writes them
 * later. The usage text and the default data directory complete the command line's side of a
 * start.
 */
#include "engine/app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <regex>

namespace engine {
namespace {

// The whole string must be consumed: for "12x" from_chars succeeds but stops at the x, so the end
// check refuses it. Empty text and values past the long long range fail through `ec`.
bool parse_int(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Plain finite decimals only ("2", "2.5", ".5"): no sign, exponent, hex form, inf or nan, each
// of which strtod would take.
bool parse_decimal(const std::string& s, double& out) {
    // Static, so the pattern is compiled once, on the first call.
    static const std::regex form("[0-9]+(\\.[0-9]*)?|\\.[0-9]+");
    if (!std::regex_match(s, form)) return false;
    out = std::strtod(s.c_str(), nullptr);
    // The form admits any number of digits, so a string of several hundred can still overflow to
    // infinity, which is refused here.
    return std::isfinite(out);
}

// The largest frame side any drawing path here supports; a larger window or screenshot could
// not be drawn and would only exhaust memory.
constexpr int kMaxFrameSide = 16384;

bool parse_size(const std::string& s, int& w, int& h) {
    // At most five digits a side keeps std::stoi within int: 99999 is the largest it can meet, so
    // it cannot throw.
    static const std::regex form("([0-9]{2,5})x([0-9]{2,5})");
    std::smatch m;
    if (!std::regex_match(s, m, form)) return false;
    w = std::stoi(m[1]);
    h = std::stoi(m[2]);
    // Both sides are already stored when this refuses, so after a false result `w` and `h` may
    // hold the rejected size.
    return w <= kMaxFrameSide && h <= kMaxFrameSide;
}

}  // namespace

std::optional<PrefValue> parse_pref_value(const std::string& text) {
    static const std::regex integer("[-+]?[0-9]+");
    static const std::regex real("[-+]?([0-9]+\\.[0-9]*|\\.[0-9]+|[0-9]+)([eE][-+]?[0-9]+)?");
    // Quotes force text: "7" in quotes is saved as the string 7, not an int. Only the outer pair
    // is removed. The size check keeps a lone quote character, which is both front and back, from
    // matching.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    // A number keeps the type its form says, or is refused: never a silent change of type.
    if (std::regex_match(text, integer)) {
        long long i = 0;
        if (!parse_int(text, i) || i < INT32_MIN || i > INT32_MAX) return std::nullopt;
        return static_cast<int>(i);
    }
    // This form also matches plain digits, so it has to come after the integer branch. There
    // 2147483648 has already been refused instead of quietly becoming a float. What gets here has
    // a point or an exponent: 7. and 1e3 are floats, while 1e39 overflows and is refused.
    if (std::regex_match(text, real)) {
        const float f = std::strtof(text.c_str(), nullptr);
        if (!std::isfinite(f)) return std::nullopt;
        return f;
    }
    // Whatever has no number's form is text as it stands, the empty string included, so KEY= saves
    // an empty string.
    return text;
}

// On failure `out` keeps what the earlier options stored, so it should be used only after true. A
// repeated option replaces its earlier value, except --set and --press, which add to their lists
// in the order given.
bool parse_command_line(int argc, const char* const* argv, AppOptions& out, std::string& error) {
    // Takes `i` by reference and moves it onto the value, so the loop does not read the value as
    // an option. The next argument is taken whatever it looks like, which is how the -1 of --seed
    // -1 reaches that option's own check.
    auto need = [&](int& i, const std::string& name, std::string& value) {
        if (i + 1 >= argc) {
            error = name + " needs a value";
            return false;
        }
        value = argv[++i];
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string v;
        long long n = 0;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a wrong option later in the line still fails the
            // whole command.
            out.help = true;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--fullscreen") {
            out.fullscreen = true;
        } else if (arg == "--autodrive" || arg == "--offline" || arg == "--desktop-tools") {
            // For these switches the key's presence is the setting and its value stays empty;
            // substr(2) drops the dashes, giving keys such as "autodrive".
            out.game[arg.substr(2)] = "";
        } else if (arg == "--scene") {
            if (!need(i, arg, out.scene)) return false;
        } else if (arg == "--frames") {
            if (!need(i, arg, v)) return false;
            // The upper bound also keeps the cast to int below from losing anything.
            if (!parse_int(v, n) || n < 0 || n > 100000000) {
                error = "--frames takes a whole number of frames, not \"" + v + "\"";
                return false;
            }
            out.frames = static_cast<int>(n);
        } else if (arg == "--seconds") {
            if (!need(i, arg, v)) return false;
            if (!parse_decimal(v, out.seconds)) {
                error =
                    "--seconds takes a plain number of seconds (like 30 or 2.5), not \"" + v + "\"";
                return false;
            }
        } else if (arg == "--data-dir") {
            if (!need(i, arg, v)) return false;
            out.data_dir = v;
        } else if (arg == "--seed") {
            if (!need(i, arg, v)) return false;
            if (!parse_int(v, n) || n < 0) {
                error = "--seed takes a whole number, not \"" + v + "\"";
                return false;
            }
            out.seed = static_cast<std::uint64_t>(n);
        } else if (arg == "--set") {
            if (!need(i, arg, v)) return false;
            // Splits at the first equals sign, so the value may contain more: a=b=c saves b=c
            // under a. An empty key is refused.
            const auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--set takes KEY=VALUE, not \"" + v + "\"";
                return false;
            }
            auto value = parse_pref_value(v.substr(eq + 1));
            if (!value) {
                error = "--set: \"" + v.substr(eq + 1) +
                        "\" is out of range for a saved int or float (quote it to save text)";
                return false;
            }
            out.sets.emplace_back(v.substr(0, eq), std::move(*value));
        } else if (arg == "--press") {
            if (!need(i, arg, v)) return false;
            const auto at = v.rfind('@');
            double when = 0;
            if (at == std::string::npos || at == 0 || !parse_decimal(v.substr(at + 1), when)) {
                error = "--press takes NAME@SECONDS, not \"" + v + "\"";
                return false;
            }
            out.presses.emplace_back(v.substr(0, at), when);
        } else if (arg == "--report") {
            if (!need(i, arg, v)) return false;
            out.report = v;
        } else if (arg == "--log-level") {
            if (!need(i, arg, v)) return false;
            if (!log::parse_level(v, out.log_level)) {
                error = "--log-level takes debug, info, warning, error or off, not \"" + v + "\"";
                return false;
            }
        } else if (arg == "--screenshot") {
            if (!need(i, arg, v)) return false;
            out.screenshot = v;
        } else if (arg == "--size") {
            if (!need(i, arg, v)) return false;
            if (!parse_size(v, out.width, out.height)) {
                error = "--size takes WIDTHxHEIGHT from 10x10 to " + std::to_string(kMaxFrameSide) +
                        "x" + std::to_string(kMaxFrameSide) + ", not \"" + v + "\"";
                return false;
            }
        } else if (arg == "--level") {
            if (!need(i, arg, v)) return false;
            if (!parse_int(v, n) || n < 0 || n > 99) {
                error = "--level takes a level number, not \"" + v + "\"";
                return false;
            }
            // The number is parsed only to check it; the map keeps the text as typed, so 07 stays
            // 07.
            out.game["level"] = v;
        } else if (arg == "--language" || arg == "--ads") {
            if (!need(i, arg, v)) return false;
            out.game[arg.substr(2)] = v;
        } else {
            error = "unknown option \"" + arg + "\" (see --help)";
            return false;
        }
    }
    return true;
}

// The defaults and the size limit are written out by hand, so a change to AppOptions or
// kMaxFrameSide has to be repeated here.
std::string usage() {
    return R"(Usage: dustdrift [options]

Dust Drift: off-road racing and drifting. With no options it opens a window (or runs headless
when there is no display).

  --headless            run without a window on a virtual clock, as fast as the machine allows
  --scene NAME          start in scene NAME instead of the first scene
  --level N             the career level to play (writes the saved level choice)
  --frames N            stop after N frames (headless default: 600)
  --seconds S           stop after S seconds of the run's clock (a plain number: 30, 2.5)
  --autodrive           drive the player's car with a scripted input
  --screenshot FILE     write the last frame to FILE (PNG) before exiting
  --size WxH            window or offscreen frame size, up to 16384x16384 (default 1280x800)
  --fullscreen          open the window full screen
  --data-dir DIR        where saved progress lives (default $XDG_DATA_HOME/dustdrift)
  --set KEY=VALUE       write a saved key before start: 7 int, 7.5 float, '"text"' string
  --seed N              seed of the game's random numbers (default 1)
  --offline             act as if the device had no network
  --desktop-tools       L saves a numbered screenshot in the data directory; a frame-rate window
  --language CODE       the system language the game sees (e.g. en, de, fr)
  --ads MODE            how the ad networks answer: fill, nofill, fail, slow, skip
  --report FILE         write a JSON summary at exit
  --press NAME@S        at S seconds of the run's clock, click the UI button named NAME
                        (repeatable; the clock runs on while the game is paused)
  --log-level LEVEL     debug, info, warning, error or off (default info)
  --help                this text
)";
}

// A variable that is set but empty counts as unset. With neither variable the directory falls
// under the current one. The path is only composed here, not created.
std::filesystem::path default_data_dir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "dustdrift";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "dustdrift";
    return std::filesystem::current_path() / "dustdrift-data";
}

}  // namespace engine
