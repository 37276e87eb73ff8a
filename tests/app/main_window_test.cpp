#include "app/Unit1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/form_style.h"
#include "app/rest_page.h"
#include "app/settings_page.h"
#include "app/timetable_changes.h"
#include "app/timetable_menu.h"
#include "components/Zqinfodlg.h"
#include "engine/date_time.h"
#include "engine/schedule_file.h"
#include "engine/schedule_state.h"
#include "framework/application.h"
#include "main_window_fixture.h"
#include "schedule_bytes.h"
#include "test_support.h"
#include "win32/schedule_location.h"
#include "win32/unique_handle.h"
#include "win32/wide_text.h"

namespace vistrel::app {
namespace {

using testing_support::pump_until;

// Windows of the classes that the shell's task bars (one on each of two more monitors) and desktop have and wine has
// not, for a rest to hide.
class StandInShell {
public:
    StandInShell()
        : windows_{make(L"Shell_TrayWnd"), make(L"Shell_SecondaryTrayWnd"), make(L"Shell_SecondaryTrayWnd"),
                   make(L"Progman")} {}

    bool shown() const {
        return std::all_of(windows_.begin(), windows_.end(),
                           [](const UniqueHwnd& w) { return IsWindowVisible(w.get()); });
    }
    bool hidden() const {
        return std::none_of(windows_.begin(), windows_.end(),
                            [](const UniqueHwnd& w) { return IsWindowVisible(w.get()); });
    }
    /// As a copy of the program killed during a rest leaves them.
    void hide() {
        for (const UniqueHwnd& window : windows_) {
            ShowWindow(window.get(), SW_HIDE);
        }
    }

private:
    static UniqueHwnd make(const wchar_t* class_name) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = class_name;
        RegisterClassW(&wc);  // fails harmlessly when an earlier test registered it
        HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, class_name, class_name, WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                      wc.hInstance, nullptr);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        return UniqueHwnd(window);
    }

    std::array<UniqueHwnd, 4> windows_;
};

// Every way out of a compulsory rest that is not its end must still bring back the task bars and the desktop.
class RestWayOutTest : public MainWindowTest {
protected:
    // A compulsory rest (the stored default) due a second from now, waited for.
    void start_compulsory_rest() {
        make_window();
        const TDateTime due = add_time(form->clock().now(), 1, TimePart::seconds);
        ASSERT_NE(insert_rest(form->schedule().rest_list, due - static_cast<double>(day_part(due)), 1), nullptr);
        form->scheduler().rebuild_due_chain();
        ASSERT_TRUE(pump_until([&] { return form->scheduler().rest_in_progress(); }));
        ASSERT_TRUE(shell.hidden());
        ASSERT_EQ(registry_values(kSettingsPath).count(L"RestHidesDesktop"), 1u);
    }
    bool rest_mark_cleared() const { return registry_values(kSettingsPath).count(L"RestHidesDesktop") == 0; }

    StandInShell shell;
};

TEST_F(RestWayOutTest, AnErrorShownDuringTheRestBringsTheDesktopBackBeforeItWaitsForTheUser) {
    start_compulsory_rest();
    // An error escaping a timer tick, as any handler's would, goes to the application's error display.
    TTimer failing(nullptr);
    failing.OnTimer = [](TObject*) { throw std::runtime_error("磁盘已满"); };
    bool answered = false;
    testing_support::when_dialog_opens([&](HWND dialog) {
        wchar_t text[64]{};
        GetDlgItemTextW(dialog, 0xFFFF, text, 64);  // the message box's text
        EXPECT_STREQ(text, L"磁盘已满");
        EXPECT_TRUE(shell.shown());
        EXPECT_FALSE(form->scheduler().rest_in_progress());
        EXPECT_TRUE(rest_mark_cleared());
        failing.SetEnabled(false);  // no second error once this one is answered
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        answered = true;
    });
    failing.SetInterval(10);
    failing.SetEnabled(true);
    EXPECT_TRUE(pump_until([&] { return answered; }));
}

TEST_F(RestWayOutTest, QuittingThroughTheConfirmationDuringTheRestBringsTheDesktopBack) {
    start_compulsory_rest();
    Application().SetMainForm(form.get());
    testing_support::later([] {
        ASSERT_TRUE(zqInfo.Showing);
        EXPECT_EQ(zqInfo.Text, L"您确定要退出'Vistrel'吗？");
        click(*zqInfo.Buttons[1]);  // 确定
    });
    form->N5Click(nullptr);
    Application().SetMainForm(nullptr);
    MSG quit{};
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the message loop is told to end";
    form.reset();  // as the program's window goes once its message loop has ended
    EXPECT_TRUE(shell.shown());
    EXPECT_TRUE(rest_mark_cleared());
}

TEST_F(RestWayOutTest, AStartAfterACopyKilledDuringARestBringsBackEveryTaskBarAndTheDesktop) {
    set_registry_integer(L"RestHidesDesktop", 1);
    shell.hide();
    make_window();
    EXPECT_TRUE(shell.shown());
    EXPECT_TRUE(rest_mark_cleared());
}

std::vector<std::wstring> captions_of(const TMenuItem& parent) {
    std::vector<std::wstring> captions;
    captions.reserve(static_cast<std::size_t>(parent.Count()));
    for (int i = 0; i < parent.Count(); ++i) {
        captions.push_back(parent.Items(i)->Caption);
    }
    return captions;
}

std::vector<std::wstring> captions_of(TPopupMenu& menu) {
    return captions_of(menu.Items());
}

TEST_F(MainWindowTest, InEnglishTheMenusButtonAndQuitQuestionSpeakEnglishInEveryState) {
    set_registry_integer(L"Language", 2);
    make_window();
    using Captions = std::vector<std::wstring>;
    form->TrayPopupMenuPopup(nullptr);
    EXPECT_EQ(captions_of(*form->TrayPopupMenu),
              (Captions{L"Hide window", L"Pause", L"Pause for", L"Rest now", L"-", L"&Quit"}));
    EXPECT_EQ(captions_of(*form->Menu_pause_for), (Captions{L"30 minutes", L"1 hour", L"2 hours", L"Until tomorrow"}));
    EXPECT_EQ(form->zqBtn_Ctl->Caption(), L"  Pause");
    EXPECT_EQ(form->zqBtn_Ctl->Hint, L"Running. Click here to pause.");
    form->change_run_or_pause(nullptr);
    form->TrayPopupMenuPopup(nullptr);
    EXPECT_EQ(captions_of(*form->TrayPopupMenu),
              (Captions{L"Hide window", L"Resume", L"Pause for", L"Rest now", L"-", L"&Quit"}));
    EXPECT_EQ(form->zqBtn_Ctl->Caption(), L"  Resume");
    EXPECT_EQ(form->zqBtn_Ctl->Hint, L"Paused. Click here to resume.");
    Application().Minimize();
    ASSERT_TRUE(pump_until([] { return IsIconic(Application().Handle()) != FALSE; }));
    form->TrayPopupMenuPopup(nullptr);
    EXPECT_EQ(captions_of(*form->TrayPopupMenu),
              (Captions{L"Show window", L"Resume", L"Pause for", L"Rest now", L"-", L"&Quit"}));
    Application().Restore();
    EXPECT_EQ(captions_of(*form->PopupMenu1), (Captions{L"Refresh", L"-", L"Delete", L"Delete all"}));
    EXPECT_EQ(form->TrayIcon1->Hint(), L"Vistrel\nPaused");
    EXPECT_EQ(form->zqForm1->Caption(), L"**Vistrel**");
    EXPECT_EQ(form->zqForm1->SystemButton(2).Hint, L"Minimize");

    testing_support::later([] {
        ASSERT_TRUE(zqInfo.Showing);
        EXPECT_EQ(zqInfo.Text, L"Are you sure you want to quit Vistrel?");
        EXPECT_EQ(zqInfo.Frame->Caption(), L"Vistrel");
        EXPECT_EQ(zqInfo.Frame->SystemButton(0).Hint, L"Close");
        EXPECT_EQ(zqInfo.Buttons[0]->Caption(), L"Cancel");
        EXPECT_EQ(zqInfo.Buttons[1]->Caption(), L"OK");
        EXPECT_EQ(zqInfo.TextLabel->Font().Name(), L"Tahoma");
        testing_support::save_screenshot(zqInfo.Form->Handle(), "quit-question-english");
        click(*zqInfo.Buttons[0]);
    });
    form->N5Click(nullptr);
    EXPECT_FALSE(zqInfo.Showing);
}

// The tray menu's pauses and rest now, with the state each leaves on the tray hint and the status line.
class ScheduleStateShownTest : public MainWindowTest {
protected:
    std::wstring hint() const { return form->TrayIcon1->Hint(); }
    std::wstring status_line() const { return form->StaticText_state->Caption(); }
    // "hh:mm" of a moment.
    static std::wstring minute_of(TDateTime t) {
        return to_wide(entry_time_text(t - static_cast<double>(day_part(t))).substr(0, 5));
    }
};

TEST_F(ScheduleStateShownTest, TheMenuPausesAndRestsAndTheHintAndStatusLineTellEachState) {
    set_registry_integer(L"HoldWhenBusy", 0);
    make_window();
    EXPECT_FALSE(form->settings_page().CheckBox_HoldWhenBusy->Checked()) << "the stored option shows";
    EXPECT_EQ(hint(), L"Vistrel") << "no rest in the timetable: nothing more to tell";
    EXPECT_EQ(status_line(), L"");

    // A rest of 7 minutes an hour from now (tomorrow's, should that be past midnight).
    const TDateTime rest = form->clock().now() + 1.0 / 24;
    const TDateTime rest_of_day = rest - static_cast<double>(day_part(rest));
    ASSERT_NE(insert_rest(form->schedule().rest_list, rest_of_day, 7), nullptr);
    form->scheduler().rebuild_due_chain();
    const std::wstring next = L"下次休息 " + to_wide(entry_time_text(rest_of_day)) + L"（7 分钟）";
    EXPECT_EQ(hint(), L"Vistrel\n" + next);
    EXPECT_EQ(status_line(), next);

    TMenuItem& pauses = *form->Menu_pause_for;
    struct Case {
        const char* name;
        int pause;           // the item of the submenu chosen
        double until_hours;  // from now; negative for the next midnight
    };
    const Case cases[] = {{"30 minutes", 0, 0.5}, {"1 hour", 1, 1}, {"2 hours", 2, 2}, {"until tomorrow", 3, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TDateTime now = form->clock().now();
        form->TrayPopupMenuPopup(nullptr);
        ASSERT_TRUE(form->Menu_rest_now->Enabled);
        pauses.Items(c.pause)->Click();
        EXPECT_FALSE(form->scheduler().running());
        const ScheduleState state = form->scheduler().state();
        ASSERT_EQ(state.kind, ScheduleState::Kind::paused_until);
        const TDateTime until = c.until_hours < 0 ? static_cast<double>(day_part(now) + 1) : now + c.until_hours / 24;
        EXPECT_NEAR(state.time, until, 2.0 / 86400) << "within two seconds";
        EXPECT_EQ(hint(), L"Vistrel\n暂停至 " + minute_of(state.time));
        EXPECT_EQ(status_line(), L"暂停至 " + minute_of(state.time));
        EXPECT_EQ(form->zqBtn_Ctl->Caption(), L"  恢复运行");
        form->TrayPopupMenuPopup(nullptr);
        EXPECT_FALSE(form->Menu_rest_now->Enabled) << "paused: the user resumes first";
        form->Menu_run_or_pause->Click();  // resume ends the timed pause
        EXPECT_TRUE(form->scheduler().running());
        EXPECT_EQ(status_line(), next);
    }

    form->Menu_run_or_pause->Click();
    EXPECT_EQ(hint(), L"Vistrel\n已暂停");
    EXPECT_EQ(status_line(), L"已暂停");
    form->Menu_run_or_pause->Click();

    // Compulsory, as stored by default: as long as the timetable's next rest.
    form->Menu_rest_now->Click();
    EXPECT_TRUE(form->scheduler().rest_in_progress());
    EXPECT_EQ(hint(), L"Vistrel\n休息中，还剩 7 分钟");
    EXPECT_EQ(status_line(), L"休息中，还剩 7 分钟");
    form->change_run_or_pause(nullptr);  // a pause ends the rest
    EXPECT_FALSE(form->scheduler().rest_in_progress());
    EXPECT_EQ(status_line(), L"已暂停");
}

TEST_F(ScheduleStateShownTest, ATimedPauseEndingByItselfPutsTheButtonAndTrayImageBackToRunning) {
    make_window();
    form->scheduler().pause_for(form->clock().now() + 1.0 / 86400);
    EXPECT_EQ(form->zqBtn_Ctl->Caption(), L"  恢复运行");
    ASSERT_TRUE(pump_until([&] { return form->scheduler().running(); }));
    EXPECT_EQ(form->zqBtn_Ctl->Caption(), L"  暂停运行");
    EXPECT_EQ(form->TrayIcon1->IconIndex(), 0);
    EXPECT_EQ(hint(), L"Vistrel");
}

// The status line holds the longest state of every language whole, beside the pause button.
TEST_F(ScheduleStateShownTest, TheStatusLineHasRoomForEveryStateInEveryLanguage) {
    using Kind = ScheduleState::Kind;
    const ScheduleState longest[] = {{Kind::next_rest, 23.0 / 24 + 59.0 / 1440 + 59.0 / 86400, 60},
                                     {Kind::paused},
                                     {Kind::paused_until, 23.0 / 24},
                                     {Kind::rest_held},
                                     {Kind::resting, 0.0, 60}};
    for (const Language language : kLanguages) {
        SCOPED_TRACE(std::string(text_in(language, Text::language_name)));
        set_registry_integer(L"Language", static_cast<DWORD>(choice_of(language)));
        make_window();
        TStaticText& line = *form->StaticText_state;
        EXPECT_LE(line.Left() + line.Width(), form->zqBtn_Ctl->Left()) << "beside the pause button, not under it";
        EXPECT_GE(line.Top(), form->zqPageControl_main->Top() + form->zqPageControl_main->Height());
        for (const ScheduleState& state : longest) {
            const std::wstring text = to_wide(state_text(state, form->texts()));
            SCOPED_TRACE(to_utf8(text));
            EXPECT_LE(text_width(line, text), line.Width());
        }
        form.reset();
    }
}

namespace fs = std::filesystem;
using testing_support::Bytes;
using testing_support::concat;
using testing_support::le_double;
using testing_support::rest_record;
using testing_support::standard_header;

// The start with a data file that is damaged, no schedule at all, or cannot be written.
class StartWithDataFileTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        path_ = schedule_location()->user_file;
        fs::remove(kept());
    }

    fs::path kept() const { return path_.wstring() + L".bad"; }
    static void write(const fs::path& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static Bytes read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Builds and shows the window as make_window does, answering the message its start shows from the message loop;
    // returns that message (empty when there was none).
    std::wstring make_window_told() {
        form = std::make_unique<TForm1>(nullptr);
        std::wstring message;
        testing_support::later([&] {
            if (!zqInfo.Showing) {
                return;
            }
            EXPECT_EQ(zqInfo.Frame->Caption(), L"提示");
            EXPECT_EQ(zqInfo.DlgType, 48u);
            message = zqInfo.TextLabel->Caption();
            testing_support::save_screenshot(zqInfo.Form->Handle(), "start_with_damaged_data_file");
            PostMessageW(zqInfo.Buttons[0]->Handle(), BM_CLICK, 0, 0);
        });
        form->Show();
        testing_support::pump_messages(300);
        EXPECT_FALSE(zqInfo.Showing) << "told once";
        return message;
    }

    std::vector<std::wstring> rest_times() {
        TListView& list = *form->rest_page().ListView_RestTimer;
        std::vector<std::wstring> times;
        times.reserve(static_cast<std::size_t>(list.Items().Count()));
        for (int i = 0; i < list.Items().Count(); ++i) {
            times.push_back(list.Items()[i]->Caption());
        }
        return times;
    }

    fs::path path_;
};

TEST_F(StartWithDataFileTest, EntriesLeftOutAreToldWithThePathAndKeptBeforeTheFirstSave) {
    const Bytes damaged = concat({standard_header(3, 0), rest_record(le_double(0.25), 200),
                                  rest_record(le_double(0.5), 5), rest_record(le_double(0.75), 0)});
    write(path_, damaged);
    EXPECT_EQ(make_window_told(), L"数据文件中有2项已损坏，已略去！\r\n" + path_.wstring());
    EXPECT_EQ(rest_times(), std::vector<std::wstring>{L"12:00:00"});
    EXPECT_FALSE(fs::exists(kept()));

    // A change that leaves the timetable as it is is still saved, as every change is.
    ASSERT_TRUE(form->timetable_changes().edit(form->schedule().rest_list, [](TimerList&) { return EditOutcome{}; }));
    EXPECT_EQ(read(kept()), damaged);
    Schedule saved;
    EXPECT_EQ(load_schedule(path_.wstring(), saved, LoadMode::read_only).left_out, 0u);
    EXPECT_EQ(saved.rest_list.size(), 1u);
}

TEST_F(StartWithDataFileTest, AFileThatIsNoScheduleIsToldAndTheStandardTimetableTakesItsPlace) {
    const Bytes foreign(300, 'X');
    write(path_, foreign);
    EXPECT_EQ(make_window_told(), L"数据文件已损坏，无法读取，已改用标准休息时间表！\r\n" + path_.wstring());
    const std::vector<std::wstring> times = rest_times();
    ASSERT_EQ(times.size(), 24u);
    EXPECT_EQ(times.front(), L"00:00:01");
    EXPECT_EQ(times.back(), L"23:00:01");
    EXPECT_EQ(read(kept()), foreign);
    Schedule saved;
    EXPECT_EQ(load_schedule(path_.wstring(), saved, LoadMode::read_only).result, LoadResult::loaded);
    EXPECT_EQ(saved.rest_list.size(), 24u);
}

// Here another program holds the file and lets no one write it; a read-only file or medium does the same.
TEST_F(StartWithDataFileTest, AFileThatCannotBeWrittenStartsTheProgramWithItsRests) {
    write(path_, concat({standard_header(2, 0), rest_record(le_double(0.5), 5), rest_record(le_double(0.75), 3)}));
    const UniqueHandle holder(CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_NE(holder.get(), INVALID_HANDLE_VALUE);
    EXPECT_EQ(make_window_told(), L"");
    EXPECT_EQ(rest_times(), (std::vector<std::wstring>{L"12:00:00", L"18:00:00"}));
    EXPECT_TRUE(form->scheduler().running());
}

}  // namespace
}  // namespace vistrel::app
