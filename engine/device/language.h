#pragma once
// The system language: from the locale environment (LC_ALL, then LC_MESSAGES, then LANG, the
// order in which the C library resolves the messages category), or from --language.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Languages the device can report; every other language reads as Unknown.
enum class SystemLanguage {
    Unknown,
    Arabic,
    Chinese,
    Dutch,
    English,
    French,
    German,
    Hindi,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Polish,
    Portuguese,
    Russian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

/// "English", "Russian", ... ("Unknown" for Unknown).
std::string_view language_name(SystemLanguage language);
/// "en", "ru", ... ("" for Unknown).
std::string_view language_code(SystemLanguage language);

/// The language of a locale text or a code: "ru_RU.UTF-8", "pt-BR", "fr", "Turkish" (names
/// are matched ignoring case). "C" and "POSIX" mean English; other texts give Unknown.
SystemLanguage parse_language(std::string_view text);

/// The lower-case language part of a locale text: "pt_BR.UTF-8" gives "pt", "C" gives "en".
std::string language_code_of(std::string_view locale);

/// The locale text the environment names for messages, or nothing when none is set.
std::optional<std::string> locale_from_environment();

}  // namespace engine
