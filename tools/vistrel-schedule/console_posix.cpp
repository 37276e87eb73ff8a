/*
 * POSIX console helpers: argv is taken as it stands, the language comes from the locale variables,
 * and the console needs no setup.
 */
#include "console.h"

#include <cstdlib>

#include "schedule_tool.h"

namespace vistrel::tool {

std::vector<std::string> utf8_arguments(int argc, char** argv) {
    // With argc 0 both ends are argv, so the list is empty.
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

Language user_language() {
    return language_of_locale(messages_locale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));
}

void use_utf8_console() {
    // Terminals take UTF-8 as it comes.
}

}  // namespace vistrel::tool
