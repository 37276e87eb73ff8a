/*
 * Entry point of vistrel-schedule: it sets the console to UTF-8, chooses the user's language, and
 * runs the tool on the UTF-8 arguments at local time. Any std::exception that escapes becomes a
 * message on stderr and kExitFailure.
 */
#include "console.h"
#include "schedule_tool.h"

#include <iostream>

int main(int argc, char** argv) {
    vistrel::tool::use_utf8_console();
    const vistrel::Texts texts(vistrel::tool::user_language());
    try {
        return vistrel::tool::run_schedule_tool(vistrel::tool::utf8_arguments(argc, argv), vistrel::tool::local_now(),
                                                texts, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "vistrel-schedule: " << error.what() << "\n";
        return vistrel::tool::kExitFailure;
    }
}
