#pragma once
// Service identifiers (ad unit ids, game ids, test devices, store and social addresses, the
// support mail, the share text, the probe address) are configuration, never code: a file of
// defaults shipped with the game's content, merged with an optional file of the same name in
// the data directory (a JSON merge patch: its values replace the defaults', null removes one).
//
// Values are read by dotted paths: string("primary_ads.banner_id"). A missing or mistyped
// value reads as the fallback.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ServicesConfig {
public:
    /// The file name of the override in the data directory.
    static constexpr const char* kOverrideFileName = "services_config.json";

    ServicesConfig() = default;
    explicit ServicesConfig(nlohmann::json values) : values_(std::move(values)) {}

    /// Reads `defaults_file`, then merges `override_file` when it exists. Nothing when the
    /// defaults cannot be read (an error line); a broken override is skipped with a warning.
    static std::optional<ServicesConfig> read(const std::filesystem::path& defaults_file,
                                              const std::filesystem::path& override_file);

    bool has(std::string_view path) const { return find(path) != nullptr; }
    std::string string(std::string_view path, std::string_view fallback = "") const;
    /// A list of strings (entries of other types are skipped).
    std::vector<std::string> strings(std::string_view path) const;
    bool boolean(std::string_view path, bool fallback = false) const;
    double number(std::string_view path, double fallback = 0) const;
    /// The value at `path`, or null.
    const nlohmann::json* find(std::string_view path) const;
    const nlohmann::json& values() const { return values_; }

private:
    nlohmann::json values_ = nlohmann::json::object();
};

/// Reads the defaults and the override in the data directory, then installs the result
/// (install_services_config). False when the defaults could not be read.
bool load_services_config(const std::filesystem::path& defaults_file);

/// Makes `config` the running services' configuration and hands the device its part (store
/// web address and schemes, installed apps).
void install_services_config(ServicesConfig config);

/// The running services' configuration (empty before one was installed).
const ServicesConfig& services_config();

}  // namespace engine
