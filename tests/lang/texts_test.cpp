/*
 * Checks the table of texts for every language: each text exists, keeps the same {n} marks and, in
 * English, holds no Chinese characters. It then tests the Texts lookup and fill_in, which puts
 * values in place of marks.
 */
#include "lang/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace vistrel {
namespace {

std::string name_of(Text id) {
    return "text " + std::to_string(static_cast<int>(id)) +
           " (English: " + std::string(text_in(Language::english, id)) + ")";
}

// The {n} marks of a text.
std::multiset<std::string> marks_of(std::string_view text) {
    std::multiset<std::string> marks;
    // Only a single digit between braces counts, so {x}, {} and {10 are skipped. A multiset keeps
    // repeats, so {0}{0} yields two marks.
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        if (text[i] == '{' && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}') {
            marks.insert(std::string(text.substr(i, 3)));
        }
    }
    return marks;
}

// Whether a UTF-8 text holds a character of the CJK blocks or the full-width forms.
bool has_chinese_character(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // A UTF-8 lead byte from E3 to E9 starts a three-byte character between U+3000 and U+9FFF.
        if (lead >= 0xE3 && lead <= 0xE9) {  // U+3000 to U+9FFF
            return true;
        }
        // Full-width forms start with EF followed by a byte from BC to BF; for example, the
        // full-width parenthesis U+FF08 is EF BC 88.
        if (lead == 0xEF && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0xBC &&
            static_cast<unsigned char>(text[i + 1]) <= 0xBF) {  // U+FF00 to U+FFFF
            return true;
        }
    }
    return false;
}

TEST(Texts, EveryLanguageHasEveryTextAndTheSameMarksToFillIn) {
    for (std::size_t i = 0; i < kTextCount; ++i) {
        const auto id = static_cast<Text>(i);
        SCOPED_TRACE(name_of(id));
        // The first language is the reference. Every other must hold the same marks with the same
        // counts, so a translation never drops or doubles a value.
        const std::multiset<std::string> marks = marks_of(text_in(kLanguages.front(), id));
        for (const Language language : kLanguages) {
            EXPECT_FALSE(text_in(language, id).empty());
            EXPECT_EQ(marks_of(text_in(language, id)), marks);
        }
    }
}

TEST(Texts, EnglishHoldsNoChineseCharacterButTheNameOfChinese) {
    for (std::size_t i = 0; i < kTextCount; ++i) {
        const auto id = static_cast<Text>(i);
        SCOPED_TRACE(name_of(id));
        EXPECT_FALSE(has_chinese_character(text_in(Language::english, id)));
    }
    // Checks the check itself: the Chinese name of Chinese must be detected, or the English loop
    // above would pass for nothing.
    EXPECT_TRUE(has_chinese_character(text_in(Language::chinese, Text::language_name)));
}

TEST(Texts, AMenuCaptionKeepsItsOneAccessKeyInEveryLanguage) {
    for (const Language language : kLanguages) {
        SCOPED_TRACE(std::string(text_in(language, Text::language_name)));
        const std::string_view quit = text_in(language, Text::menu_quit);
        // Exactly one & marks the access key, so a translation can neither lose it nor add a
        // second.
        EXPECT_EQ(std::count(quit.begin(), quit.end(), '&'), 1);
    }
}

TEST(Texts, FollowTheLanguageTheyAreSetTo) {
    Texts texts(Language::chinese);
    EXPECT_EQ(texts(Text::menu_pause), "暂停运行");
    // The trailing space is part of the text and must come back unchanged.
    EXPECT_EQ(texts(Text::settings_compulsory), "以强制方式执行休息 ");
    texts.set_language(Language::english);
    EXPECT_EQ(texts.language(), Language::english);
    EXPECT_EQ(texts(Text::menu_pause), "Pause");
}

TEST(Texts, FormatPutsEachValueWhereItsMarkStands) {
    struct Case {
        const char* text;
        std::initializer_list<std::string_view> values;
        std::string expected;
    };
    // Replacement is done in one pass: a value containing {1} is not expanded again, and a mark
    // with no value stays as written. Bad marks and a lone brace at the end are left alone.
    const Case cases[] = {
        {"{0} and {1}", {"a", "b"}, "a and b"},
        {"{1} before {0}", {"a", "b"}, "b before a"},
        {"{0}{0}", {"x"}, "xx"},
        {"a value with a mark in it stays: {0}", {"{1}"}, "a value with a mark in it stays: {1}"},
        {"a mark without a value stays: {2}", {"a"}, "a mark without a value stays: {2}"},
        {"no marks: {x} {} {10 {", {"a"}, "no marks: {x} {} {10 {"},
        {"ends with a brace {", {"a"}, "ends with a brace {"},
        {"", {"a"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fill_in(c.text, c.values), c.expected);
    }
    const Texts chinese(Language::chinese);
    // Both values go into the Chinese text, with the path after the CRLF.
    EXPECT_EQ(chinese.format(Text::file_entries_left_out, {"3", "C:\\Vistrel.dat"}),
              "数据文件中有3项已损坏，已略去！\r\nC:\\Vistrel.dat");
}

}  // namespace
}  // namespace vistrel
