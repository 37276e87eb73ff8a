/*
 * Decides whether the user should not be interrupted and, while waiting, notices when that ends.
 * busy() asks the shell first and then tests whether the foreground window of another process
 * fills its monitor. wait_until_not_busy installs two out-of-context window-event hooks and a
 * thread timer, all routed to static callbacks that reach the instance through the file-level
 * pointer `waiting`. Each callback runs check(), which calls the stored function once busy() turns
 * false. stop_waiting() undoes all of this, and it does so only for the instance that is waiting.
 */
#include "win32/win32_busy_state.h"

#include <shellapi.h>

#include <array>
#include <cassert>
#include <string_view>

namespace vistrel {
namespace {

// The one instance that waits: window-event and timer callbacks carry no pointer of ours.
Win32BusyState* waiting = nullptr;

// A failed query counts as not busy from the shell, so the foreground-window test in busy() alone
// decides.
bool shell_reports_busy() {
    QUERY_USER_NOTIFICATION_STATE state{};
    if (FAILED(SHQueryUserNotificationState(&state))) {
        return false;
    }
    return state == QUNS_BUSY || state == QUNS_RUNNING_D3D_FULL_SCREEN || state == QUNS_PRESENTATION_MODE;
}

// The desktop and the task bars cover a monitor, or lie along it, without the user working full screen.
bool is_shell_window(HWND window) {
    if (window == GetDesktopWindow() || window == GetShellWindow()) {
        return true;
    }
    std::array<wchar_t, 64> name{};
    // Names longer than 63 characters are cut short but stay terminated; a failed call leaves the
    // buffer all zeros, so the empty name matches no shell class.
    GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    const std::wstring_view class_name(name.data());
    return class_name == L"Progman" || class_name == L"WorkerW" || class_name == L"Shell_TrayWnd" ||
           class_name == L"Shell_SecondaryTrayWnd";
}

}  // namespace

Win32BusyState::~Win32BusyState() {
    stop_waiting();
}

bool Win32BusyState::busy() {
    HWND foreground = GetForegroundWindow();
    // Both tests run on every call; nothing is cached between the event, timer and direct calls.
    return shell_reports_busy() || (foreground != nullptr && covers_its_monitor(foreground));
}

bool Win32BusyState::covers_its_monitor(HWND window) const {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // Windows of the own process are rejected first, as are hidden or minimized windows and the
    // desktop or task bars, before any geometry is asked for.
    if (process == own_process_ || !IsWindowVisible(window) || IsIconic(window) || is_shell_window(window)) {
        return false;
    }
    RECT bounds{};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetWindowRect(window, &bounds) ||
        !GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        // A window whose rectangle or monitor cannot be read never counts as covering.
        return false;
    }
    const RECT& screen = monitor.rcMonitor;
    // Every edge must reach or pass the monitor's: a window at (0,0)-(1920,1080) on a 1920×1080
    // monitor counts, and one at (0,0)-(1920,1040) does not.
    return bounds.left <= screen.left && bounds.top <= screen.top && bounds.right >= screen.right &&
           bounds.bottom >= screen.bottom;
}

void Win32BusyState::wait_until_not_busy(std::function<void()> ended) {
    assert(waiting == nullptr || waiting == this);
    // Removes the hooks and timer of an earlier wait by this instance, so a second call replaces
    // the wait instead of doubling the callbacks.
    stop_waiting();
    ended_ = std::move(ended);
    waiting = this;
    constexpr DWORD kFlags = WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS;
    foreground_hook_.reset(
        SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, &on_window_event, 0, 0, kFlags));
    location_hook_.reset(SetWinEventHook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, nullptr,
                                         &on_window_event, 0, 0, kFlags));
    // With no window, SetTimer returns a fresh id, and the callback, like the out-of-context
    // hooks, arrives only through this thread's message loop.
    check_timer_ = SetTimer(nullptr, 0, kCheckInterval, &on_check);
}

void Win32BusyState::stop_waiting() {
    if (waiting != this) {
        return;
    }
    waiting = nullptr;
    foreground_hook_.reset();
    location_hook_.reset();
    if (check_timer_ != 0) {
        KillTimer(nullptr, check_timer_);
        check_timer_ = 0;
    }
    ended_ = nullptr;
}

void CALLBACK
Win32BusyState::on_window_event(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
    // The cursor moving sends location events too; only windows' own changes can end a full-screen state.
    if (waiting != nullptr && window != nullptr && object == OBJID_WINDOW && child == CHILDID_SELF) {
        waiting->check();
    }
}

void CALLBACK Win32BusyState::on_check(HWND, UINT, UINT_PTR, DWORD) {
    if (waiting != nullptr) {
        waiting->check();
    }
}

void Win32BusyState::check() {
    if (busy()) {
        return;
    }
    // Taken out before stop_waiting, which clears ended_; the callback then runs with the wait
    // fully torn down, so it may start a new wait.
    std::function<void()> ended = std::move(ended_);
    stop_waiting();
    if (ended) {
        ended();
    }
}

}  // namespace vistrel
