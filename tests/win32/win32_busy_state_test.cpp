/*
 * Checks Win32BusyState, which calls the foreground window busy when it covers its monitor, unless
 * it is a shell window or belongs to the process it was given. It also checks a wait that calls
 * back once the window stops being busy. The tests make real top-level windows, bring them to the
 * front, and pump messages so that the periodic checks can run. A wait that is given up must never
 * call back.
 */
#include "win32/win32_busy_state.h"

#include <gtest/gtest.h>

#include "win32/unique_handle.h"

namespace vistrel {
namespace {

// A shown, active top-level window of a class of its own, at a place and size of the primary monitor.
UniqueHwnd shown_window(const wchar_t* class_name, int width, int height) {
    WNDCLASSEXW description{};
    description.cbSize = sizeof(description);
    description.lpfnWndProc = DefWindowProcW;
    description.hInstance = GetModuleHandleW(nullptr);
    description.lpszClassName = class_name;
    // The result is ignored: if the class is already registered, CreateWindowExW still finds it by
    // name.
    RegisterClassExW(&description);
    UniqueHwnd window(CreateWindowExW(0, class_name, L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr));
    // Busy judges the foreground window, so the new window must become it.
    SetForegroundWindow(window.get());
    return window;
}

int screen_width() {
    return GetSystemMetrics(SM_CXSCREEN);
}
int screen_height() {
    return GetSystemMetrics(SM_CYSCREEN);
}

// Handles messages until done holds or about the seconds given have passed.
template <typename Done>
bool pump_until(Done done, DWORD timeout_ms) {
    const DWORD start = GetTickCount();
    // Unsigned subtraction keeps the elapsed time right across a wrap of the tick counter.
    while (!done() && GetTickCount() - start < timeout_ms) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
        // Sleeps up to 50 ms or until a message arrives, so the loop neither spins nor misses a
        // timer.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    // Gives the final state, false on timeout, so a caller can assert on it.
    return done();
}

TEST(Win32BusyState, AForegroundWindowCoveringItsMonitorIsBusyUnlessItIsTheShellsOrOurOwn) {
    struct Case {
        const char* name;
        const wchar_t* class_name;
        bool full_size;
        bool counts_own_windows;
        bool busy;
    };
    // Progman and Shell_SecondaryTrayWnd are shell class names: full size, yet never busy.
    const Case cases[] = {
        {"another program full screen", L"VistrelTestFullScreen", true, true, true},
        {"another program's smaller window", L"VistrelTestWindowed", false, true, false},
        {"our own window full screen", L"VistrelTestOwn", true, false, false},
        {"the desktop", L"Progman", true, true, false},
        {"a task bar", L"Shell_SecondaryTrayWnd", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Process 0 is no process: then this test's windows stand for another program's.
        Win32BusyState state(c.counts_own_windows ? 0 : GetCurrentProcessId());
        // Half the screen in each direction, so the window cannot cover the monitor.
        const UniqueHwnd window = shown_window(c.class_name, c.full_size ? screen_width() : screen_width() / 2,
                                               c.full_size ? screen_height() : screen_height() / 2);
        ASSERT_TRUE(window);
        EXPECT_EQ(state.busy(), c.busy);
    }
}

TEST(Win32BusyState, TheWaitEndsSoonAfterTheFullScreenWindowShrinksAndOnlyOnce) {
    Win32BusyState state(0);
    const UniqueHwnd window = shown_window(L"VistrelTestFullScreenWait", screen_width(), screen_height());
    ASSERT_TRUE(state.busy());
    int ended = 0;
    state.wait_until_not_busy([&] { ++ended; });
    // 300 ms of pumping while the window still fills the screen; the callback must not run yet.
    pump_until([] { return false; }, 300);
    EXPECT_EQ(ended, 0) << "still full screen";

    SetWindowPos(window.get(), nullptr, 0, 0, screen_width() / 2, screen_height() / 2, SWP_NOZORDER);
    // Allows two check intervals plus a second for a periodic check to see the shrink.
    EXPECT_TRUE(pump_until([&] { return ended > 0; }, 2 * Win32BusyState::kCheckInterval + 1000));
    // One more interval, to show the callback does not run a second time.
    pump_until([] { return false; }, Win32BusyState::kCheckInterval + 500);
    EXPECT_EQ(ended, 1);
}

TEST(Win32BusyState, AWaitGivenUpNeverEnds) {
    Win32BusyState state(0);
    UniqueHwnd window = shown_window(L"VistrelTestFullScreenGiveUp", screen_width(), screen_height());
    bool ended = false;
    state.wait_until_not_busy([&] { ended = true; });
    // Stopped before the window goes, so the next check would find nothing busy. Even so, the
    // callback must not run.
    state.stop_waiting();
    window.reset();
    pump_until([] { return false; }, Win32BusyState::kCheckInterval + 500);
    EXPECT_FALSE(ended);
}

}  // namespace
}  // namespace vistrel
