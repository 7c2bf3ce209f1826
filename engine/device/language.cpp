#include "engine/device/language.h"

#include <array>
#include <cctype>
#include <cstdlib>

namespace engine {
namespace {

struct LanguageRow {
    SystemLanguage language;
    std::string_view code;
    std::string_view name;
};

constexpr std::array<LanguageRow, 20> kLanguages{{
    {SystemLanguage::Arabic, "ar", "Arabic"},
    {SystemLanguage::Chinese, "zh", "Chinese"},
    {SystemLanguage::Dutch, "nl", "Dutch"},
    {SystemLanguage::English, "en", "English"},
    {SystemLanguage::French, "fr", "French"},
    {SystemLanguage::German, "de", "German"},
    {SystemLanguage::Hindi, "hi", "Hindi"},
    {SystemLanguage::Indonesian, "id", "Indonesian"},
    {SystemLanguage::Italian, "it", "Italian"},
    {SystemLanguage::Japanese, "ja", "Japanese"},
    {SystemLanguage::Korean, "ko", "Korean"},
    {SystemLanguage::Polish, "pl", "Polish"},
    {SystemLanguage::Portuguese, "pt", "Portuguese"},
    {SystemLanguage::Russian, "ru", "Russian"},
    {SystemLanguage::Spanish, "es", "Spanish"},
    {SystemLanguage::Swedish, "sv", "Swedish"},
    {SystemLanguage::Thai, "th", "Thai"},
    {SystemLanguage::Turkish, "tr", "Turkish"},
    {SystemLanguage::Ukrainian, "uk", "Ukrainian"},
    {SystemLanguage::Vietnamese, "vi", "Vietnamese"},
}};

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A set variable that is empty counts as unset, as the C library treats it.
std::optional<std::string> env(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

}  // namespace

std::string_view language_name(SystemLanguage language) {
    for (const auto& row : kLanguages)
        if (row.language == language) return row.name;
    return "Unknown";
}

std::string_view language_code(SystemLanguage language) {
    for (const auto& row : kLanguages)
        if (row.language == language) return row.code;
    return "";
}

std::string language_code_of(std::string_view locale) {
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "en";
    const std::size_t end = locale.find_first_of("_-.@");
    return lower(locale.substr(0, end));
}

SystemLanguage parse_language(std::string_view text) {
    const std::string name = lower(text);
    const std::string code = language_code_of(text);
    for (const auto& row : kLanguages)
        if (row.code == code || lower(row.name) == name) return row.language;
    return SystemLanguage::Unknown;
}

std::optional<std::string> locale_from_environment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (auto value = env(name)) return value;
    return std::nullopt;
}

}  // namespace engine
