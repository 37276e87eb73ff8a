#pragma once

#include <windows.h>

#include "engine/busy_state.h"
#include "win32/unique_handle.h"

namespace vistrel {

using UniqueWinEventHook = UniqueResource<HWINEVENTHOOK, &UnhookWinEvent>;

/// Busy is what the shell reports (a presentation, a full-screen Direct3D program, its busy full-screen state), or
/// a foreground window of another program that covers its whole monitor and is not the desktop or a shell window.
/// The end of busy is noticed from the foreground and window-location events, with a slow check beside them for
/// what sends none (the shell's presentation state). One instance waits at a time in a process.
class Win32BusyState final : public BusyState {
public:
    /// Windows of the process own_process (this one by default) never count as busy.
    explicit Win32BusyState(DWORD own_process = GetCurrentProcessId()) : own_process_(own_process) {}
    Win32BusyState(const Win32BusyState&) = delete;
    Win32BusyState& operator=(const Win32BusyState&) = delete;
    ~Win32BusyState() override;

    bool busy() override;
    void wait_until_not_busy(std::function<void()> ended) override;
    void stop_waiting() override;

    /// Milliseconds between the slow checks while waiting.
    static constexpr UINT kCheckInterval = 2000;

private:
    static void CALLBACK on_window_event(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD);
    static void CALLBACK on_check(HWND, UINT, UINT_PTR, DWORD);
    void check();
    bool covers_its_monitor(HWND window) const;

    DWORD own_process_;
    std::function<void()> ended_;
    UniqueWinEventHook foreground_hook_;
    UniqueWinEventHook location_hook_;
    UINT_PTR check_timer_ = 0;
};

}  // namespace vistrel
