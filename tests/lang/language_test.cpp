/*
 * Checks three mappings: a stored language choice plus a Windows display language identifier to a
 * Language, each Language to its choice, and a locale string to a Language.
 */
#include "lang/language.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

TEST(LanguageFor, AChoiceNamesItsLanguageAndAnyOtherValueFollowsTheDisplayLanguage) {
    struct Case {
        const char* name;
        std::int32_t choice;
        std::uint16_t ui_language;
        Language expected;
    };
    // Choices 1 and 2 pick Chinese and English whatever the display language. Any other number,
    // negative or past the last choice, falls back to the display language; the Chinese
    // identifiers here all share the low byte 0x04.
    const Case cases[] = {
        {"Chinese chosen on an English Windows", 1, 0x0409, Language::chinese},
        {"English chosen on a Chinese Windows", 2, 0x0804, Language::english},
        {"automatic, Simplified Chinese", 0, 0x0804, Language::chinese},
        {"automatic, Traditional Chinese (Taiwan)", 0, 0x0404, Language::chinese},
        {"automatic, Chinese (Hong Kong)", 0, 0x0C04, Language::chinese},
        {"automatic, Chinese (Singapore)", 0, 0x1004, Language::chinese},
        {"automatic, English", 0, 0x0409, Language::english},
        {"automatic, German falls back to English", 0, 0x0407, Language::english},
        {"automatic, Japanese falls back to English", 0, 0x0411, Language::english},
        {"a value past the last language counts as automatic", 3, 0x0804, Language::chinese},
        {"a negative value counts as automatic", -1, 0x0409, Language::english},
        {"a large value counts as automatic", 0x10001, 0x0804, Language::chinese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(language_for(c.choice, c.ui_language), c.expected);
    }
}

TEST(LanguageFor, EachLanguageIsTheChoiceThatNamesIt) {
    // Each choice is tried under both an English and a Chinese display language, so the result
    // must come from the choice and not the fallback.
    for (const Language language : kLanguages) {
        const std::int32_t choice = choice_of(language);
        EXPECT_GE(choice, 1);
        EXPECT_LE(choice, kLanguageChoiceMax);
        EXPECT_EQ(language_for(choice, 0x0409), language);
        EXPECT_EQ(language_for(choice, 0x0804), language);
    }
}

TEST(LanguageOfLocale, ChineseForEveryChineseLocaleEnglishForAnyOther) {
    struct Case {
        const char* locale;
        Language expected;
    };
    // Locales beginning zh here are Chinese. All others, including C and the empty string, are
    // English.
    const Case cases[] = {
        {"zh_CN.UTF-8", Language::chinese}, {"zh_TW.UTF-8", Language::chinese},
        {"zh", Language::chinese},          {"en_US.UTF-8", Language::english},
        {"de_DE.UTF-8", Language::english}, {"C.UTF-8", Language::english},
        {"C", Language::english},           {"", Language::english},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(language_of_locale(c.locale), c.expected);
    }
}

}  // namespace
}  // namespace vistrel
