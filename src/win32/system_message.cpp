/*
 * Turns a Windows error code into UTF-8 text, trimmed of the trailing line break the system
 * appends. When the system has no text, the caller gets a numbered fallback instead.
 */
#include "win32/system_message.h"

#include <windows.h>

#include <iterator>

#include "win32/wide_text.h"

namespace vistrel {

std::optional<std::string> system_words(unsigned long error) {
    wchar_t text[512] = {};
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                  static_cast<DWORD>(std::size(text)), nullptr);
    // For example, "Access is denied.\r\n" is trimmed to 17 characters, so it fits mid-sentence in
    // texts such as "cannot read '{0}': {1}".
    while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' ')) {
        --length;
    }
    if (length == 0) {
        return std::nullopt;
    }
    return to_utf8(std::wstring_view(text, length));
}

// value_or takes its argument by value, so the fallback is formatted on every call.
std::string system_message(unsigned long error, const Texts& texts) {
    // A code the system has no text for is still worth naming.
    return system_words(error).value_or(texts.format(Text::system_error, {std::to_string(error)}));
}

}  // namespace vistrel
