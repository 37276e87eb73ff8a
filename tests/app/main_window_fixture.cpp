/*
 * Shared setup and helpers for the main-window tests. SetUp wipes the program's registry tree and
 * Run value, then writes the few settings a test needs and an empty schedule, and removes the
 * history record. Each test thus starts as a first start, and make_window then builds a TForm1
 * from that state. The helpers read and write HKEY_CURRENT_USER values, and click controls or tabs
 * by posting input and pumping messages until the effect shows. OtherProgram holds a hot key in a
 * window of its own, so that a key can be shown as taken.
 */
#include "main_window_fixture.h"

#include "engine/schedule_file.h"
#include "test_support.h"
#include "win32/schedule_location.h"

namespace vistrel::app {

RegistryValues registry_values(const wchar_t* path) {
    RegistryValues values;
    HKEY key = nullptr;
    // A key that cannot be opened yields an empty map, the same as a key with no values.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return values;
    }
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD name_size = 256;
        BYTE data[1024];
        DWORD data_size = sizeof(data);
        DWORD type = 0;
        // The walk ends at the first index that does not succeed, which is normally the end of the
        // values.
        if (RegEnumValueW(key, index, name, &name_size, nullptr, &type, data, &data_size) != ERROR_SUCCESS) {
            break;
        }
        // Only REG_DWORD becomes "integer:"; every other type is read as a wide string and given
        // "text:".
        values[name] = type == REG_DWORD ? integer_value(*reinterpret_cast<const DWORD*>(data))
                                         : L"text:" + std::wstring(reinterpret_cast<const wchar_t*>(data));
    }
    RegCloseKey(key);
    return values;
}

std::wstring integer_value(DWORD value) {
    return L"integer:" + std::to_wstring(value);
}

void set_registry_integer(const wchar_t* name, DWORD value) {
    RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsPath, name, REG_DWORD, &value, sizeof(value));
}

void delete_registry_value(const wchar_t* path, const wchar_t* name) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, path, name);
}

void MainWindowTest::SetUp() {
    // Deleting the whole tree leaves no setting, rest mark or kept rows from an earlier test.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"SOFTWARE\\Tarnwick");
    delete_registry_value(kRunPath, L"Vistrel");
    set_registry_integer(L"AutoMinimize", 0);  // the window stays shown
    set_registry_integer(L"Language", 1);      // Chinese, whatever the display language of the host
    const auto location = schedule_location();
    ASSERT_TRUE(location.has_value());
    std::filesystem::create_directories(std::filesystem::path(location->user_file).parent_path());
    // The folder may not exist on a fresh prefix, so it is made before the empty schedule is
    // saved.
    ASSERT_EQ(save_schedule(location->user_file, Schedule{}).result, SaveResult::saved);
    std::filesystem::remove(std::filesystem::path(location->user_file).replace_filename("history.csv"));
}

void MainWindowTest::TearDown() {
    // The form goes first, and the pump then handles messages still queued for its windows before
    // the next test's SetUp.
    form.reset();
    testing_support::pump_messages(50);
}

void MainWindowTest::make_window() {
    form = std::make_unique<TForm1>(nullptr);
    form->Show();
    testing_support::pump_messages(100);
}

void MainWindowTest::click(TWinControl& control) {
    SendMessageW(control.Handle(), BM_CLICK, 0, 0);
}

void MainWindowTest::click(TControl& control) {
    auto* parent = control.Parent();
    // Left and Top are in the parent's client coordinates, so the click lands at the control's
    // centre in the parent's window.
    testing_support::post_click(parent->Handle(),
                                {control.Left() + control.Width() / 2, control.Top() + control.Height() / 2});
    testing_support::pump_messages(50);
}

void MainWindowTest::select_page(TTabSheet* page) {
    TzqPageControl& pages = *form->zqPageControl_main;
    // A page not held by the control is ignored, and nothing is clicked.
    for (int tab = 0; tab < pages.PageCount(); ++tab) {
        if (pages.Pages(tab) == page) {
            const RECT rect = pages.TabRect(tab);
            testing_support::post_click(pages.Handle(), {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
            testing_support::pump_until([&] { return pages.ActivePage() == page; });
            return;
        }
    }
}

OtherProgram::OtherProgram()
    : window_([this](UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(window_.handle(), m, w, l); }) {}

OtherProgram::~OtherProgram() {
    UnregisterHotKey(window_.handle(), 1);
}

bool OtherProgram::take(KeyValue value) {
    // Id 1 is freed first, so a second take replaces the held key. A value such as 0x0241
    // registers modifiers 0x02 with key 0x41. The result is false when the key is already held
    // elsewhere.
    UnregisterHotKey(window_.handle(), 1);
    return RegisterHotKey(window_.handle(), 1, value >> 8, value & 0xFFu) != FALSE;
}

}  // namespace vistrel::app
