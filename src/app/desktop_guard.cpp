#include "app/desktop_guard.h"

#include <windows.h>

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/settings.h"

namespace vistrel::app {
namespace {

LPTOP_LEVEL_EXCEPTION_FILTER previous_filter = nullptr;

// Runs in a dying process: only plain system calls, nothing that allocates or takes locks of ours. Every window of
// each class is found before any is shown, since showing one may move it in the order the search walks.
LONG WINAPI show_desktop_on_crash(EXCEPTION_POINTERS* exception) {
    for (const wchar_t* class_name : {L"Shell_TrayWnd", L"Shell_SecondaryTrayWnd", L"ProgMan"}) {
        std::array<HWND, 16> windows{};
        std::size_t found = 0;
        for (HWND window = FindWindowExW(nullptr, nullptr, class_name, nullptr);
             window != nullptr && found < windows.size();
             window = FindWindowExW(nullptr, window, class_name, nullptr)) {
            windows[found++] = window;
        }
        for (std::size_t i = 0; i < found; ++i) {
            ShowWindow(windows[i], SW_SHOW);
        }
    }
    return previous_filter != nullptr ? previous_filter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void DesktopGuard::recover_from_last_run() {
    auto key = store_.open_key(kSettingsKey);
    if (!key || !key->value_exists(kRestHidesDesktopValue)) {
        return;
    }
    for (const std::string_view class_name : {kTaskBarClass, kSecondaryTaskBarClass, kDesktopClass}) {
        desktop_.show_shell_window(class_name, true);
    }
    key->delete_value(kRestHidesDesktopValue);
}

void DesktopGuard::install_crash_filter() {
    previous_filter = SetUnhandledExceptionFilter(&show_desktop_on_crash);
}

void DesktopGuard::rest_begin(const TimerEntry&) {
    mark(true);
}

void DesktopGuard::rest_end() {
    mark(false);
}

void DesktopGuard::mark(bool hidden) {
    auto key = store_.open_key(kSettingsKey);
    if (!key) {
        return;
    }
    if (hidden) {
        key->write_integer(kRestHidesDesktopValue, 1);
    } else {
        key->delete_value(kRestHidesDesktopValue);
    }
}

}  // namespace vistrel::app
