#pragma once

#include <array>
#include <string_view>

#include "lang/text.h"

namespace vistrel {

/// One text of a language: UTF-8, as the program shows it.
struct TextEntry {
    Text id;
    std::string_view text;
};

/// A language's texts, entry i holding the Text of value i.
using TextTable = std::array<TextEntry, kTextCount>;

/// The build's check of a table: every text once, in the order of Text. A text left out leaves an entry at the end
/// without its id; one too many does not compile.
consteval bool holds_every_text_in_order(const TextTable& table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (static_cast<std::size_t>(table[i].id) != i || table[i].text.empty()) {
            return false;
        }
    }
    return true;
}

/// The tables, one per language (texts_<language>.cpp).
const TextTable& chinese_texts();
const TextTable& english_texts();

}  // namespace vistrel
