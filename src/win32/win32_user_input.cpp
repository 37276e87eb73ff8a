#include "win32/win32_user_input.h"

#include <windows.h>

namespace vistrel {

std::uint32_t Win32UserInput::last_input_tick() {
    LASTINPUTINFO info{};
    info.cbSize = sizeof(info);
    // Should the system not say, the input counts as just now: a rest is then taken as worked through, never
    // claimed as rested.
    return GetLastInputInfo(&info) ? info.dwTime : GetTickCount();
}

}  // namespace vistrel
