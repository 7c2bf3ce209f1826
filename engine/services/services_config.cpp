/*
 * Builds the services' configuration from JSON files and answers lookups by dotted path. A load
 * reads the defaults, merges the override over them, gives the device its share and then stores
 * the result in the current ServicesSubsystem, or in a static object when there is none. Unusable
 * defaults stop the load and leave the installed configuration as it was, while an unusable
 * override only costs a warning. Readers hold a reference to the stored object, so a later install
 * can change the values under them.
 */
#include "engine/services/services_config.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/services/services_subsystem.h"

namespace engine {
namespace {

// Deeper than any configuration of ours; a file nested past it is refused before anything
// walks it, since merging or printing it would recurse once per level.
constexpr std::size_t kMaxDepth = 64;

// The nesting depth of the arrays and objects of a JSON text, counted without parsing;
// brackets inside strings do not count.
std::size_t nesting_depth(std::string_view text) {
    std::size_t depth = 0, deepest = 0;
    bool in_string = false, escaped = false;
    for (char c : text) {
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '{' || c == '[') {
            // Records the depth after entering, so [[1]] gives 2; exactly 64 levels pass the limit
            // and 65 do not.
            deepest = std::max(deepest, ++depth);
        } else if ((c == '}' || c == ']') && depth > 0) {
            // Reached only above zero: a stray closing bracket would otherwise wrap the unsigned
            // count.
            --depth;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> parse_file(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read it";
        return std::nullopt;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (nesting_depth(text) > kMaxDepth) {
        error = cat("nested deeper than ", kMaxDepth, " levels");
        return std::nullopt;
    }
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value
    // and is reported like the other failures.
    auto json = nlohmann::json::parse(text, nullptr, false);
    // An array or a bare value is refused too: as a merge patch it would replace the whole
    // configuration instead of single keys.
    if (json.is_discarded() || !json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    return json;
}

// The override is a file anyone who can write the data directory can place: it may change
// addresses and identifiers, but never name a program for the game to start.
void drop_programs(nlohmann::json& patch, const std::filesystem::path& file) {
    // Runs before the merge, so the defaults' own table stays in force; even a null, which would
    // delete that table, is dropped here.
    if (!patch.contains("installed_apps")) return;
    patch.erase("installed_apps");
    log::warning(cat("services: the override ", file.string(),
                     " cannot name programs to start; its installed_apps are ignored"));
}

std::vector<std::string> string_list(const nlohmann::json* v) {
    std::vector<std::string> out;
    if (!v || !v->is_array()) return out;
    for (const auto& e : *v)
        if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
}

ServicesConfig& fallback_config() {
    static ServicesConfig config;
    return config;
}

ServicesConfig& installed() {
    if (auto* s = ServicesSubsystem::current()) return s->config();
    return fallback_config();
}

void configure_device(const ServicesConfig& config) {
    Device::set_store_web_base(config.string("store.web_base"));
    // Missing schemes leave the device's present ones in place, whereas a missing web base is
    // passed on as an empty string and missing apps as an empty map.
    if (config.has("store.link_schemes"))
        Device::set_store_schemes(config.strings("store.link_schemes"));
    std::map<std::string, std::vector<std::string>> apps;
    if (const auto* table = config.find("installed_apps"); table && table->is_object()) {
        for (const auto& [id, command] : table->items()) apps[id] = string_list(&command);
    }
    Device::set_installed_apps(std::move(apps));
}

}  // namespace

std::optional<ServicesConfig> ServicesConfig::read(const std::filesystem::path& defaults_file,
                                                   const std::filesystem::path& override_file) {
    std::string error;
    auto values = parse_file(defaults_file, error);
    if (!values) {
        log::error(
            cat("services: the configuration ", defaults_file.string(), " is unusable: ", error));
        return std::nullopt;
    }
    std::error_code ec;
    // With the error code, a failed check counts as no override instead of throwing.
    if (!override_file.empty() && std::filesystem::exists(override_file, ec)) {
        if (auto patch = parse_file(override_file, error)) {
            drop_programs(*patch, override_file);
            // Objects merge key by key: {"a":{"x":1,"y":2}} patched with {"a":{"x":null}} leaves
            // {"a":{"y":2}}. Arrays are replaced whole.
            values->merge_patch(*patch);
            log::info("services: configuration overridden by " + override_file.string());
        } else {
            log::warning(
                cat("services: ignored the override ", override_file.string(), ": ", error));
        }
    }
    return ServicesConfig(std::move(*values));
}

// Takes one key per round: store.web_base looks up store, then web_base inside it. An empty path
// gives the root, and a key that itself contains a dot cannot be reached. The pointer leads into
// values_, so it must not be kept across an install.
const nlohmann::json* ServicesConfig::find(std::string_view path) const {
    const nlohmann::json* node = &values_;
    while (!path.empty()) {
        const std::size_t dot = path.find('.');
        const std::string key(path.substr(0, dot));
        if (!node->is_object()) return nullptr;
        auto it = node->find(key);
        if (it == node->end()) return nullptr;
        node = &*it;
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return node;
}

std::string ServicesConfig::string(std::string_view path, std::string_view fallback) const {
    const auto* v = find(path);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

std::vector<std::string> ServicesConfig::strings(std::string_view path) const {
    return string_list(find(path));
}

bool ServicesConfig::boolean(std::string_view path, bool fallback) const {
    const auto* v = find(path);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

double ServicesConfig::number(std::string_view path, double fallback) const {
    const auto* v = find(path);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool load_services_config(const std::filesystem::path& defaults_file) {
    const auto& data_dir = Application::data_dir();
    const auto override_file =
        data_dir.empty() ? std::filesystem::path{} : data_dir / ServicesConfig::kOverrideFileName;
    auto config = ServicesConfig::read(defaults_file, override_file);
    if (!config) return false;
    install_services_config(std::move(*config));
    return true;
}

void install_services_config(ServicesConfig config) {
    // Must come before the move below, which takes the values out of config.
    configure_device(config);
    installed() = std::move(config);
}

const ServicesConfig& services_config() { return installed(); }

}  // namespace engine
