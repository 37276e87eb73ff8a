#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "lang/language.h"
#include "lang/text.h"

namespace vistrel {

/// A text in a language, UTF-8.
std::string_view text_in(Language language, Text id);

/// The texts of the language the user reads: the one object through which everything the program shows is worded.
class Texts {
public:
    explicit Texts(Language language) : language_(language) {}

    Language language() const { return language_; }
    void set_language(Language language) { language_ = language; }

    /// A text as it stands (UTF-8).
    std::string_view operator()(Text id) const { return text_in(language_, id); }
    /// A text with {0}, {1}, ... replaced by the values given, in the order the language places them; a mark
    /// without a value stays as it is.
    std::string format(Text id, std::initializer_list<std::string_view> values) const;

private:
    Language language_;
};

/// The text with its {0}, {1}, ... replaced (the work of Texts::format, for any text).
std::string fill_in(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace vistrel
