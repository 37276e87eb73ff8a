/*
 * Drives the settings page of a window built by MainWindowTest the way a user would, then checks
 * what each action writes under the settings key and the Run key, which global hot keys are held,
 * and what the window shows. Values are stored with set_registry_integer before make_window, and
 * the window built afterwards shows them. Tests that loop over cases call SetUp again and reset
 * the form, so each round starts afresh. Keys reach a hot-key box through the thread's keyboard
 * state around WM_KEYDOWN and WM_KEYUP, and hot keys are fired by sending WM_HOTKEY.
 * OtherProgram's take is checked against keys this program holds.
 */
#include "app/settings_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/task_page.h"
#include "app/timetable_menu.h"
#include "components/Zqinfodlg.h"
#include "framework/application.h"
#include "main_window_fixture.h"
#include "test_support.h"

namespace vistrel::app {
namespace {

constexpr KeyValue kCtrlAltQ = 0x0351;
constexpr KeyValue kCtrlAltW = 0x0357;
// Worked through press: 1914 >> 8 is 7, which goes into the modifier word, and 1914 & 0xFF is 122,
// which goes into the key word.
constexpr KeyValue kCallUp = 1914;       // Shift+Ctrl+Alt+F11
constexpr KeyValue kScreenSaver = 1915;  // Shift+Ctrl+Alt+F12

using testing_support::pump_messages;
using testing_support::pump_until;

class SettingsPageTest : public MainWindowTest {
protected:
    SettingsPage& page() { return form->settings_page(); }

    // Holds modifiers (VK_ codes) in the keyboard state and presses a key in a hot-key box, as the user does.
    static void capture(TEdit& box, std::initializer_list<int> modifiers, WORD key) {
        // Filled from GetKeyboardState before the modifiers are set, so keys the test does not
        // touch keep their current state.
        BYTE state[256]{};
        GetKeyboardState(state);
        for (const int modifier : modifiers) {
            // The high bit marks a key as down. SetKeyboardState changes only this thread's state,
            // and that is what GetKeyState reports to a handler running on the same thread.
            state[modifier] = 0x80;
        }
        SetKeyboardState(state);
        SendMessageW(box.Handle(), WM_KEYDOWN, key, 0);
        // The modifiers are released before the key-up, so the key-up arrives as a bare key.
        for (const int modifier : modifiers) {
            state[modifier] = 0;
        }
        SetKeyboardState(state);
        SendMessageW(box.Handle(), WM_KEYUP, key, 0);
    }
    void press(KeyValue value) {
        // WM_HOTKEY carries the modifiers in the low word of lParam and the key in the high word.
        // The message is sent straight to the hot-key component, so it does not depend on any
        // registration.
        SendMessageW(form->zqHotKey1->Handle(), WM_HOTKEY, 0, MAKELPARAM(value >> 8, value & 0xFF));
    }
    THotKeyListItem& hot_key(int item) { return form->zqHotKey1->KeyList().GetItem(item); }
};

TEST_F(SettingsPageTest, EachOptionIsWrittenWhenClickedAndNothingElse) {
    make_window();
    form->zqPageControl_main->SetActivePage(form->TabSheet_settings);
    pump_messages(100);
    testing_support::save_screenshot(form->Handle(), "settings-page-in-process");
    EXPECT_EQ(page().CSpinEdit9->Value(), 0) << "the boot grace in force, not the stored form's 15";

    struct Case {
        const char* name;
        std::function<TWinControl*()> control;
        const wchar_t* value_name;
        DWORD written;
    };
    // The cases run in order on one window, so each starts from the state the previous one left.
    // Compulsory rests start ticked, because unticking them writes 0. The "once more" cases click
    // a radio button that is already checked, and expect the same value to be written again.
    const Case cases[] = {
        {"untick compulsory rests", [&] { return page().CheckBox_Compulsory; }, L"CompulsoryRest", 0},
        {"tick them again", [&] { return page().CheckBox_Compulsory; }, L"CompulsoryRest", 1},
        {"tick the pre-reminder", [&] { return page().CheckBox_Premind; }, L"CompulsoryPremind", 1},
        {"tick minimise at start", [&] { return page().CheckBox_AutoMinimize; }, L"AutoMinimize", 1},
        {"untick minimise at start", [&] { return page().CheckBox_AutoMinimize; }, L"AutoMinimize", 0},
        {"dialog reminder", [&] { return page().RadioButton_Restmode0; }, L"RestMode", 0},
        {"dialog reminder once more", [&] { return page().RadioButton_Restmode0; }, L"RestMode", 0},
        {"monitor off", [&] { return page().RadioButton_Restmode1; }, L"RestMode", 1},
        {"screen saver", [&] { return page().RadioButton_Restmode2; }, L"RestMode", 2},
        {"screen saver once more", [&] { return page().RadioButton_Restmode2; }, L"RestMode", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken away first, so that writing the value it had shows too.
        delete_registry_value(kSettingsPath, c.value_name);
        // Every other value under the settings key must be left exactly as it was.
        RegistryValues expected = registry_values(kSettingsPath);
        expected[c.value_name] = integer_value(c.written);
        const RegistryValues run = registry_values(kRunPath);
        click(*c.control());
        EXPECT_EQ(registry_values(kSettingsPath), expected);
        // An option click must never touch the Run key.
        EXPECT_EQ(registry_values(kRunPath), run);
    }
    // The cases end with compulsory rests ticked again, so the pre-reminder is enabled again.
    EXPECT_TRUE(page().CheckBox_Premind->Enabled());
}

TEST_F(SettingsPageTest, ThePreReminderWaitsWithItsValueWhileRestsAreNotCompulsory) {
    set_registry_integer(L"CompulsoryPremind", 1);
    make_window();
    // Unticking compulsory rests disables the pre-reminder but leaves its tick, its setting and
    // its stored value as they were.
    click(*page().CheckBox_Compulsory);
    EXPECT_FALSE(page().CheckBox_Premind->Enabled());
    EXPECT_TRUE(page().CheckBox_Premind->Checked());
    EXPECT_TRUE(form->settings().CompulsoryPremind);
    click(*page().CheckBox_Compulsory);
    EXPECT_TRUE(page().CheckBox_Premind->Enabled());
    EXPECT_TRUE(page().CheckBox_Premind->Checked());
    EXPECT_EQ(registry_values(kSettingsPath)[L"CompulsoryPremind"], integer_value(1));
}

TEST_F(SettingsPageTest, StartWithWindowsTwiceReturnsTheRegistryToItsFirstState) {
    for (const bool auto_run : {true, false}) {
        SCOPED_TRACE(auto_run ? "on at first" : "off at first");
        // Runs the fixture's set-up again so the second round does not start from what the first
        // round left.
        SetUp();
        set_registry_integer(L"AutoRun", auto_run ? 1 : 0);
        make_window();
        const RegistryValues settings = registry_values(kSettingsPath);
        const RegistryValues run = registry_values(kRunPath);
        // The Run key holds a "Vistrel" value exactly when AutoRun was stored as 1.
        EXPECT_EQ(run.count(L"Vistrel"), auto_run ? 1u : 0u);

        click(*page().CheckBox_Autorun);
        EXPECT_EQ(registry_values(kRunPath).count(L"Vistrel"), auto_run ? 0u : 1u);
        EXPECT_EQ(registry_values(kSettingsPath)[L"AutoRun"], integer_value(auto_run ? 0 : 1));
        click(*page().CheckBox_Autorun);
        // A second click must undo both writes, leaving both keys as they were.
        EXPECT_EQ(registry_values(kRunPath), run);
        EXPECT_EQ(registry_values(kSettingsPath), settings);
        form.reset();
    }
}

TEST_F(SettingsPageTest, TheBootGraceShowsTheStoredValueAndIsWrittenOnEveryKeystroke) {
    set_registry_integer(L"StartDummyTime", 7);
    make_window();
    TSpinEdit& field = *page().CSpinEdit9;
    EXPECT_EQ(field.Value(), 7);
    EXPECT_EQ(registry_values(kSettingsPath)[L"StartDummyTime"], integer_value(7));

    // The user selects the field's text and types 3, then 0.
    field.SetFocus();
    // With all the text selected, '3' replaces it, giving 3. Then '0' is appended, giving 30. The
    // value is written after each keystroke, not when the field loses focus.
    field.SelectAll();
    SendMessageW(field.Handle(), WM_CHAR, L'3', 0);
    EXPECT_EQ(registry_values(kSettingsPath)[L"StartDummyTime"], integer_value(3));
    EXPECT_EQ(form->settings().StartDummyTime, 3);
    SendMessageW(field.Handle(), WM_CHAR, L'0', 0);
    EXPECT_EQ(registry_values(kSettingsPath)[L"StartDummyTime"], integer_value(30));
    EXPECT_EQ(form->settings().StartDummyTime, 30);
}

TEST_F(SettingsPageTest, StoredValuesOutsideWhatThePageOffersShowAsTheValuesInForce) {
    struct Case {
        const char* name;
        const wchar_t* value_name;
        DWORD stored;
        int boot_grace;
        // A pointer to the member that names which rest-mode button should be checked; it is
        // applied to page() below with .* on each round.
        TRadioButton* SettingsPage::*rest_mode;
        const wchar_t* call_up_key;
    };
    // The out-of-range stored values show what is in force. 100000 shows as 60, -3 as 0, and rest
    // mode 7 checks the screen-saver button. A call-up key without Ctrl or Alt falls back to
    // Shift+Ctrl+Alt+F11.
    const Case cases[] = {
        {"a boot grace of 69 days", L"StartDummyTime", 100000, 60, &SettingsPage::RadioButton_Restmode2,
         L"Shift+Ctrl+Alt+F11"},
        {"a negative boot grace", L"StartDummyTime", static_cast<DWORD>(-3), 0, &SettingsPage::RadioButton_Restmode2,
         L"Shift+Ctrl+Alt+F11"},
        {"a rest mode the page does not have", L"RestMode", 7, 0, &SettingsPage::RadioButton_Restmode2,
         L"Shift+Ctrl+Alt+F11"},
        {"dialog reminder", L"RestMode", 0, 0, &SettingsPage::RadioButton_Restmode0, L"Shift+Ctrl+Alt+F11"},
        {"a bare letter as the call-up key", L"HotKey0", 'A', 0, &SettingsPage::RadioButton_Restmode2,
         L"Shift+Ctrl+Alt+F11"},
        {"Shift and a function key", L"HotKey0", 0x0474, 0, &SettingsPage::RadioButton_Restmode2,
         L"Shift+Ctrl+Alt+F11"},
        {"Ctrl+Alt+Q", L"HotKey0", kCtrlAltQ, 0, &SettingsPage::RadioButton_Restmode2, L"Ctrl+Alt+Q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        set_registry_integer(c.value_name, c.stored);
        make_window();
        EXPECT_EQ(page().CSpinEdit9->Value(), c.boot_grace);
        EXPECT_EQ(form->settings().StartDummyTime, c.boot_grace);
        EXPECT_TRUE((page().*c.rest_mode)->Checked());
        EXPECT_EQ(page().Edit_hotkey_0->Text(), c.call_up_key);
        EXPECT_TRUE(hot_key(0).Enabled());
        OtherProgram other;
        // A failed take shows that this program holds the key the box displays.
        EXPECT_FALSE(other.take(hot_key(0).KeyValue())) << "the key shown is the key in force";
        EXPECT_TRUE(other.take(0x0041)) << "a bare letter is left to the other programs";
        form.reset();
    }
}

TEST_F(SettingsPageTest, AKeyWithoutCtrlOrAltIsRefusedInTheBox) {
    make_window();
    form->zqPageControl_main->SetActivePage(form->TabSheet_settings);
    struct Case {
        const char* name;
        std::initializer_list<int> modifiers;
        WORD key;
    };
    const Case cases[] = {
        {"a bare letter", {}, 'A'},
        {"Shift and a letter", {VK_SHIFT}, 'B'},
        {"Shift and a function key", {VK_SHIFT}, VK_F5},
        {"a bare function key", {}, VK_F8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool told = false;
        // The checks run inside the callback, which fires while the refusal dialog is up. The
        // callback closes the dialog with its first button. told records that the dialog was
        // showing when the callback ran.
        testing_support::later([&] {
            told = zqInfo.Showing;
            // ASSERT leaves only the callback, so the dialog's button is not clicked when no
            // dialog is showing.
            ASSERT_TRUE(zqInfo.Showing);
            EXPECT_EQ(zqInfo.TextLabel->Caption(), L"热键必须包含Ctrl键或Alt键，否则其他程序将无法使用这个键！");
            EXPECT_EQ(zqInfo.Frame->Caption(), L"提示");
            EXPECT_EQ(zqInfo.DlgType, 48u);
            EXPECT_EQ(page().Edit_hotkey_0->Text(), L"Shift+Ctrl+Alt+F11") << "the box shows the key in force";
            if (c.key == 'A') {
                pump_messages(150);
                testing_support::save_screenshot(zqInfo.Form->Handle(), "hot-key-refused-in-process");
            }
            click(*zqInfo.Buttons[0]);
        });
        capture(*page().Edit_hotkey_0, c.modifiers, c.key);
        EXPECT_TRUE(told);
        // A refused key changes nothing pending, so the pending value stays on the key in force.
        EXPECT_EQ(hot_key(0).PendingValue(), kCallUp);
    }
    const RegistryValues before = registry_values(kSettingsPath);
    // Saving after every refusal stores and registers the key that was already in force, so the
    // refused keys never reach the registry.
    click(*page().zqBtn_update_hotkey);
    EXPECT_EQ(registry_values(kSettingsPath)[L"HotKey0"], integer_value(kCallUp));
    EXPECT_EQ(hot_key(0).KeyValue(), kCallUp);
    OtherProgram other;
    EXPECT_TRUE(other.take(0x0041));
    EXPECT_FALSE(other.take(kCallUp));
}

TEST_F(SettingsPageTest, TheBoxesShowTheKeysInForceAndDropWhatWasNotSaved) {
    set_registry_integer(L"HotKey1", kCtrlAltW);
    make_window();
    EXPECT_EQ(page().Edit_hotkey_0->Text(), L"Shift+Ctrl+Alt+F11");
    EXPECT_EQ(page().Edit_hotkey_1->Text(), L"Ctrl+Alt+W");
    // The box is read-only, so it receives keys only as keystrokes, never as typed text.
    EXPECT_TRUE(page().Edit_hotkey_0->ReadOnly());

    capture(*page().Edit_hotkey_0, {VK_CONTROL, VK_MENU}, 'Q');
    EXPECT_EQ(page().Edit_hotkey_0->Text(), L"Ctrl+Alt+Q");
    // Restoring from the tray puts the registered key back in the box and drops the captured
    // Ctrl+Alt+Q, which was never saved.
    form->TrayIcon1->OnRestore(form->TrayIcon1);  // the window comes back from the tray
    EXPECT_EQ(page().Edit_hotkey_0->Text(), L"Shift+Ctrl+Alt+F11");
    OtherProgram other;
    // The unsaved capture registered nothing: the old key is still held, and Ctrl+Alt+Q is still
    // free.
    EXPECT_FALSE(other.take(kCallUp)) << "the old key stays in force";
    EXPECT_TRUE(other.take(kCtrlAltQ));
}

TEST_F(SettingsPageTest, SavingRegistersAndStoresTheCapturedKeys) {
    make_window();
    capture(*page().Edit_hotkey_0, {VK_CONTROL, VK_MENU}, 'Q');
    const RegistryValues before = registry_values(kSettingsPath);
    click(*page().zqBtn_update_hotkey);

    RegistryValues expected = before;
    expected[L"HotKey0"] = integer_value(kCtrlAltQ);
    // Saving writes both boxes, so HotKey1 appears with the screen-saver key even though only the
    // first box was changed.
    expected[L"HotKey1"] = integer_value(kScreenSaver);
    EXPECT_EQ(registry_values(kSettingsPath), expected);
    EXPECT_TRUE(hot_key(0).Enabled());
    OtherProgram other;
    EXPECT_FALSE(other.take(kCtrlAltQ));
    EXPECT_TRUE(other.take(kCallUp)) << "the old key is free again";
}

TEST_F(SettingsPageTest, AKeyHeldByAnotherProgramStaysInactiveAndIsNotStored) {
    set_registry_integer(L"HotKey0", kCtrlAltW);
    OtherProgram other;
    // Another program already holds Ctrl+Alt+Q, so registering it here must fail when the page
    // saves.
    ASSERT_TRUE(other.take(kCtrlAltQ));
    make_window();
    ASSERT_TRUE(hot_key(0).Enabled());

    capture(*page().Edit_hotkey_0, {VK_CONTROL, VK_MENU}, 'Q');
    click(*page().zqBtn_update_hotkey);
    EXPECT_FALSE(hot_key(0).Enabled());
    // A key that failed to register is not stored; the stored Ctrl+Alt+W stays.
    EXPECT_EQ(registry_values(kSettingsPath)[L"HotKey0"], integer_value(kCtrlAltW));
    EXPECT_EQ(registry_values(kSettingsPath)[L"HotKey1"], integer_value(kScreenSaver));

    const bool shown = IsWindowVisible(form->Handle()) != FALSE;
    // The message reaches the component even though registration failed, so this checks that a
    // disabled item does nothing when fired.
    press(kCtrlAltQ);
    pump_messages(200);
    EXPECT_EQ(IsWindowVisible(form->Handle()) != FALSE, shown) << "an inactive key does nothing";
}

TEST_F(SettingsPageTest, TheCallUpKeyHidesAndShowsTheWindowUnlessTheTrayIconIsHidden) {
    make_window();
    HWND application = Application().Handle();
    ASSERT_FALSE(IsIconic(application));

    // With the tray icon hidden, the call-up key must leave the application window as it is.
    form->TrayIcon1->SetVisible(false);  // as during a compulsory rest
    press(kCallUp);
    pump_messages(200);
    EXPECT_FALSE(IsIconic(application));

    form->TrayIcon1->SetVisible(true);
    press(kCallUp);
    // The window changes after the message is handled, so the state is polled with pump_until and
    // is not read at once.
    EXPECT_TRUE(pump_until([&] { return IsIconic(application) != FALSE; }));
    press(kCallUp);
    EXPECT_TRUE(pump_until([&] { return IsIconic(application) == FALSE; }));
}

// What the window shows in the language it speaks: its tabs, the tray menu, the pause button, the lists' menu, a
// task row and the dialogs' buttons.
std::vector<std::wstring> shown_words(TForm1& form) {
    // The words are collected in a fixed order, which the expected lists in the language test
    // follow.
    std::vector<std::wstring> words;
    for (TTabSheet* tab : {form.TabSheet_rest, form.TabSheet_task, form.TabSheet_settings, form.TabSheet_about}) {
        words.push_back(tab->Caption());
    }
    for (const TMenuItem* item : {form.Menu_change_window, form.Menu_run_or_pause, form.N5, form.timetable_menu().N1,
                                  form.timetable_menu().Menu_delete_all}) {
        words.push_back(item->Caption);
    }
    words.push_back(form.zqBtn_Ctl->Caption());
    words.push_back(form.zqBtn_Ctl->Hint);
    words.push_back(form.TrayIcon1->Hint());
    // Reads the first task row's first sub-item, so the list must hold a task before this is
    // called.
    words.push_back(form.task_page().ListView_TaskTimer->Items()[0]->SubItems()[0]);
    words.push_back(zqInfo.ButtonCaptions.cancel);
    return words;
}

TEST_F(SettingsPageTest, ALanguageChosenIsStoredAndTheWindowSpeaksItAtOnceKeepingWhatIsOpen) {
    make_window();
    // A task to show in the list, a text being written, and the settings page open.
    click(*form->task_page().RadioButton_task_date1);
    form->task_page().Edit_remind_info->SetText(L"喝水");
    click(*form->task_page().zqButton_add_task);
    form->task_page().Edit_remind_info->SetText(L"还没写完");
    select_page(form->TabSheet_settings);
    TComboBox& choice = *page().ComboBox_language;
    ASSERT_EQ(choice.Items().Count(), 3);
    EXPECT_EQ(choice.Items()[0], L"自动");
    EXPECT_EQ(choice.Items()[1], L"中文");
    EXPECT_EQ(choice.Items()[2], L"English");
    // Index 1 is 中文, the language in force at the start.
    EXPECT_EQ(choice.ItemIndex(), 1);
    const std::vector<std::wstring> chinese = {L"休息时间表",
                                               L"定时任务表",
                                               L"高级设置",
                                               L"关于...",
                                               L"隐藏窗口",
                                               L"暂停运行",
                                               L"退出(&Q)",
                                               L"刷新",
                                               L"全部删除",
                                               L"  暂停运行",
                                               L"当前处于运行状态，点击这里暂停程序运行",
                                               L"Vistrel",
                                               L"消息提醒：喝水",
                                               L"取消"};
    EXPECT_EQ(shown_words(*form), chinese);

    const auto choose = [&](WORD key) {
        choice.SetFocus();
        // The key is posted, not sent, so the language changes only once the queue is pumped; the
        // checks wait for it with pump_until.
        testing_support::post_key(choice.Handle(), key);
    };
    choose(VK_DOWN);
    ASSERT_TRUE(pump_until([&] { return form->texts().language() == Language::english; }));
    // The stored Language value is the index chosen in the combo box: 2 for English here, then 1
    // and 0 below.
    EXPECT_EQ(registry_values(kSettingsPath)[L"Language"], integer_value(2));
    const std::vector<std::wstring> english = {L"Rest times",
                                               L"Timed tasks",
                                               L"Settings",
                                               L"About",
                                               L"Hide window",
                                               L"Pause",
                                               L"&Quit",
                                               L"Refresh",
                                               L"Delete all",
                                               L"  Pause",
                                               L"Running. Click here to pause.",
                                               L"Vistrel",
                                               L"Message: 喝水",
                                               L"Cancel"};
    EXPECT_EQ(shown_words(*form), english);
    EXPECT_EQ(choice.Items()[0], L"Automatic");
    // Only the first item is translated; each language keeps its own name.
    EXPECT_EQ(choice.Items()[1], L"中文");  // each language by its own name
    EXPECT_EQ(choice.ItemIndex(), 2);
    EXPECT_EQ(form->Font().Name(), L"Tahoma");
    EXPECT_EQ(page().CheckBox_Autorun->Font().Name(), L"Tahoma");
    EXPECT_EQ(form->zqMenu1->MenuTextFont().Name(), L"Tahoma");
    EXPECT_EQ(zqInfo.Font.Name(), L"Tahoma");
    // Switching language keeps the open page, the text being written, and the hot key shown in the
    // box.
    EXPECT_EQ(form->zqPageControl_main->ActivePage(), form->TabSheet_settings);
    EXPECT_EQ(form->task_page().Edit_remind_info->Text(), L"还没写完");
    EXPECT_EQ(page().Edit_hotkey_0->Text(), L"Shift+Ctrl+Alt+F11");
    testing_support::save_screenshot(form->Handle(), "settings-page-chosen-english");

    choose(VK_UP);
    ASSERT_TRUE(pump_until([&] { return form->texts().language() == Language::chinese; }));
    EXPECT_EQ(registry_values(kSettingsPath)[L"Language"], integer_value(1));
    EXPECT_EQ(shown_words(*form), chinese);
    EXPECT_EQ(form->Font().Name(), L"宋体");

    choose(VK_HOME);
    ASSERT_TRUE(pump_until([&] { return choice.ItemIndex() == 0; }));
    EXPECT_EQ(registry_values(kSettingsPath)[L"Language"], integer_value(0));
    // The automatic choice asks language_for which language the system's user interface language
    // maps to.
    EXPECT_EQ(form->texts().language(), language_for(kAutomaticLanguage, GetUserDefaultUILanguage()));
}

TEST_F(SettingsPageTest, AStoredLanguageNoPageOffersFollowsTheSystem) {
    // 9 matches no item, so the window treats it as the automatic choice and selects index 0.
    set_registry_integer(L"Language", 9);
    make_window();
    EXPECT_EQ(form->texts().language(), language_for(kAutomaticLanguage, GetUserDefaultUILanguage()));
    EXPECT_EQ(page().ComboBox_language->ItemIndex(), 0);
    // Reading an out-of-range value does not rewrite it.
    EXPECT_EQ(registry_values(kSettingsPath)[L"Language"], integer_value(9)) << "the stored value stays";
}

}  // namespace
}  // namespace vistrel::app
