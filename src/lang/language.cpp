/*
 * Maps a stored choice, a system UI language identifier or a POSIX locale name to one of the
 * program's languages.
 */
#include "lang/language.h"

#include <algorithm>

namespace vistrel {
namespace {

// PRIMARYLANGID and LANG_CHINESE of the system's language identifiers.
constexpr std::uint16_t kPrimaryLanguageBits = 0x03FF;
constexpr std::uint16_t kChinesePrimaryLanguage = 0x0004;

}  // namespace

Language language_for(std::int32_t choice, std::uint16_t ui_language) {
    // Choice 1 gives kLanguages[0]; 0 and every out-of-range value follow the system language.
    if (choice >= 1 && choice <= kLanguageChoiceMax) {
        return kLanguages[static_cast<std::size_t>(choice - 1)];
    }
    // Only the primary bits count: 0x0804 masks to 0x004 (Chinese), while 0x0409 masks to 0x009
    // (English).
    return (ui_language & kPrimaryLanguageBits) == kChinesePrimaryLanguage ? Language::chinese : Language::english;
}

std::int32_t choice_of(Language language) {
    const auto* found = std::find(kLanguages.begin(), kLanguages.end(), language);
    // The language's position plus one, undoing language_for for choices from 1 to
    // kLanguageChoiceMax.
    return static_cast<std::int32_t>(found - kLanguages.begin()) + 1;
}

Language language_of_locale(std::string_view locale) {
    // The comparison is case-sensitive: "zh_TW.UTF-8" gives Chinese, while an empty name gives
    // English.
    return locale.starts_with("zh") ? Language::chinese : Language::english;
}

}  // namespace vistrel
