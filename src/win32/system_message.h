#pragma once

#include <optional>
#include <string>

#include "lang/texts.h"

namespace vistrel {

/// The system's text for an error code (GetLastError), in the system's language, without the line end (UTF-8);
/// nothing when the system has no text for it.
std::optional<std::string> system_words(unsigned long error);

/// The system's text for an error code, or, when it has none, the code named in the user's language.
std::string system_message(unsigned long error, const Texts& texts);

}  // namespace vistrel
