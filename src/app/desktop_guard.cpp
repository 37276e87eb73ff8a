#include "app/desktop_guard.h"

#include <windows.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/rest_history.h"
#include "engine/settings.h"
#include "win32/wide_text.h"

namespace vistrel::app {
namespace {

LPTOP_LEVEL_EXCEPTION_FILTER previous_filter = nullptr;

// The shell's windows that showed as the compulsory rest under way began: the ones it hides, and so the ones a crash
// during it shows again (a task bar kept hidden before, as wine keeps one, stays hidden). Plain storage, read by the
// crash filter in a dying process.
std::array<HWND, 16> shown_before_rest{};
std::size_t shown_before_rest_count = 0;

void remember_shown_shell_windows() {
    shown_before_rest_count = 0;
    for (const std::string_view class_name : kHiddenShellWindows) {
        const std::wstring name = to_wide(class_name);
        for (HWND window = FindWindowExW(nullptr, nullptr, name.c_str(), nullptr);
             window != nullptr && shown_before_rest_count < shown_before_rest.size();
             window = FindWindowExW(nullptr, window, name.c_str(), nullptr)) {
            if (IsWindowVisible(window)) {
                shown_before_rest[shown_before_rest_count++] = window;
            }
        }
    }
}

// Runs in a dying process: only plain system calls, nothing that allocates or takes locks of ours.
LONG WINAPI show_desktop_on_crash(EXCEPTION_POINTERS* exception) {
    for (std::size_t i = 0; i < shown_before_rest_count; ++i) {
        ShowWindow(shown_before_rest[i], SW_SHOW);
    }
    return previous_filter != nullptr ? previous_filter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void DesktopGuard::recover_from_last_run(RestRecord* record) {
    auto key = store_.open_key(kSettingsKey);
    if (!key) {
        return;
    }
    if (key->value_exists(kRestHidesDesktopValue)) {
        for (const std::string_view class_name : kHiddenShellWindows) {
            desktop_.show_shell_window(class_name, true);
        }
        key->delete_value(kRestHidesDesktopValue);
    }
    if (const auto lines = key->read_string(kRowsWaitingValue)) {
        key->delete_value(kRowsWaitingValue);  // before recording: rows that still cannot be written are kept anew
        if (record) {
            for (const RestRecordRow& row : parse_history(*lines)) {
                record->record(row);
            }
        }
    }
    if (const auto line = key->read_string(kRestUnderWayValue)) {
        const auto row = parse_history_line(*line);
        if (row && record) {
            record->record(*row);
        }
        key->delete_value(kRestUnderWayValue);
    }
}

void DesktopGuard::keep_cut_row(const RestRecordRow& if_cut) {
    if (auto key = store_.open_key(kSettingsKey)) {
        key->write_string(kRestUnderWayValue, history_line(if_cut));
    }
}

void DesktopGuard::keep_waiting_rows(std::span<const std::string> lines) {
    auto key = store_.open_key(kSettingsKey);
    if (!key) {
        return;
    }
    if (lines.empty()) {
        key->delete_value(kRowsWaitingValue);
    } else {
        std::string text;
        for (const std::string& line : lines) {
            text += line;
            text += '\n';
        }
        key->write_string(kRowsWaitingValue, text);
    }
}

void DesktopGuard::install_crash_filter() {
    previous_filter = SetUnhandledExceptionFilter(&show_desktop_on_crash);
}

void DesktopGuard::rest_begin(const TimerEntry&) {
    remember_shown_shell_windows();
    mark(true);
}

void DesktopGuard::rest_end() {
    shown_before_rest_count = 0;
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
        key->delete_value(kRestUnderWayValue);  // the rest reached its end, or its row was recorded when cut
    }
}

}  // namespace vistrel::app
