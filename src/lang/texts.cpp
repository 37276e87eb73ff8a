/*
 * Looks up a text in its language's table by the numeric value of its id. It also replaces
 * numbered marks in a text with the values given.
 */
#include "lang/texts.h"

#include "lang/text_table.h"

namespace vistrel {
namespace {

const TextTable& table_of(Language language) {
    switch (language) {
        case Language::chinese:
            return chinese_texts();
        case Language::english:
            // Any language other than Chinese reads the English table.
            break;
    }
    return english_texts();
}

}  // namespace

std::string_view text_in(Language language, Text id) {
    // Relies on entry i of a table holding the Text whose value is i.
    return table_of(language)[static_cast<std::size_t>(id)].text;
}

std::string Texts::format(Text id, std::initializer_list<std::string_view> values) const {
    return fill_in((*this)(id), values);
}

std::string fill_in(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A mark is exactly three characters: a brace, one digit and a brace, so only {0} to {9}
        // are filled.
        const bool mark =
            text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}';
        // Text that is not a mark gets an index past the values, so it is copied as it is.
        const auto index = mark ? static_cast<std::size_t>(text[i + 1] - '0') : values.size();
        if (index < values.size()) {
            filled += values.begin()[index];
            // Skips the digit and the closing brace; "{1} of {0}" with "a" and "b" gives "b of a",
            // while "{5}" with two values stays as it is.
            i += 2;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

}  // namespace vistrel
