#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vistrel {

/// A language the program speaks: each has a table of every text (texts_<language>.cpp).
enum class Language : std::uint8_t { chinese, english };

/// Every language, in the order of the settings' choice values (1 is the first).
inline constexpr std::array kLanguages{Language::chinese, Language::english};

/// The stored choice that follows the system: 0; any value that names no language counts as it.
inline constexpr std::int32_t kAutomaticLanguage = 0;
/// The highest stored choice: the last language.
inline constexpr auto kLanguageChoiceMax = static_cast<std::int32_t>(kLanguages.size());

/// The language a choice of the settings page stands for: 1 Chinese, 2 English; anything else follows the user's
/// display language (GetUserDefaultUILanguage): Chinese for any Chinese, English for any other.
Language language_for(std::int32_t choice, std::uint16_t ui_language);

/// The choice that names a language.
std::int32_t choice_of(Language language);

/// The language of a POSIX locale name (LANG, LC_MESSAGES, LC_ALL): Chinese for "zh...", English for any other.
Language language_of_locale(std::string_view locale);

}  // namespace vistrel
