#pragma once

#include <string>
#include <vector>

#include "lang/language.h"

namespace vistrel::tool {

/// The command-line arguments after the program name, as UTF-8 texts.
std::vector<std::string> utf8_arguments(int argc, char** argv);

/// The language of the user's messages: Chinese when the environment's messages locale (LC_ALL, LC_MESSAGES,
/// LANG) is Chinese, else English; where none is set on Windows, the user's display language decides.
Language user_language();

/// Lets a console show the UTF-8 text the tool writes, for as long as the tool runs.
void use_utf8_console();

}  // namespace vistrel::tool
