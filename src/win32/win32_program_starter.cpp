/*
 * Checks program paths and starts programs for the engine, turning each system failure into a text
 * through system_message with the stored Texts.
 */
#include "win32/win32_program_starter.h"

#include <windows.h>

#include <string>

#include "win32/system_message.h"
#include "win32/unique_handle.h"
#include "win32/wide_text.h"

namespace vistrel {

ProgramFailure Win32ProgramStarter::missing_file(std::string_view path) {
    const DWORD attributes = GetFileAttributesW(to_wide(path).c_str());
    // The error left by the failed lookup, such as file or path not found, is what the user is
    // told.
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return system_message(GetLastError(), texts_);
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return system_message(ERROR_FILE_NOT_FOUND, texts_);  // a folder, and no file of that name
    }
    return std::nullopt;
}

ProgramFailure Win32ProgramStarter::start(std::string_view command_line, int show_command) {
    std::wstring command = to_wide(command_line);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(show_command);
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it gets the mutable buffer of a local
    // copy.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return system_message(GetLastError(), texts_);
    }
    // Both handles are closed when the function returns; the started program is neither waited for
    // nor kept.
    UniqueHandle thread(process.hThread);
    UniqueHandle started(process.hProcess);
    return std::nullopt;
}

}  // namespace vistrel
