/*
 * Tests the main window end to end, through the registry, the schedule file and real windows.
 * StandInShell creates windows of the shell's task-bar and desktop classes, so that a compulsory
 * rest has something to hide and each way out can be checked for showing them again.
 * RestWayOutTest starts such a rest and then ends it through an error, through quitting, or
 * through a later start after a killed copy. The English test walks the tray menu and the quit
 * question through the running, paused and minimized states. StartWithDataFileTest starts from a
 * damaged, foreign or write-locked schedule file and checks what is told and what is kept.
 */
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

#include "app/rest_page.h"
#include "app/timetable_changes.h"
#include "app/timetable_menu.h"
#include "components/Zqinfodlg.h"
#include "engine/date_time.h"
#include "engine/schedule_file.h"
#include "framework/application.h"
#include "main_window_fixture.h"
#include "schedule_bytes.h"
#include "test_support.h"
#include "win32/schedule_location.h"
#include "win32/unique_handle.h"

namespace vistrel::app {
namespace {

using testing_support::pump_until;

// Windows of the classes that the shell's task bars (one on each of two more monitors) and desktop have and wine has
// not, for a rest to hide.
class StandInShell {
public:
    // Two windows of Shell_SecondaryTrayWnd check that every window of a class is hidden and
    // shown, not only the first one found.
    StandInShell()
        : windows_{make(L"Shell_TrayWnd"), make(L"Shell_SecondaryTrayWnd"), make(L"Shell_SecondaryTrayWnd"),
                   make(L"Progman")} {}

    // shown() and hidden() are both false while only some of the windows are visible.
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
        // Tool windows of one pixel, shown without activation, so they take neither the focus nor
        // the foreground from the form under test.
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
        // insert_rest takes the time of day as a day fraction, so the day part is subtracted: a
        // due time of 46367.5 becomes 0.5.
        const TDateTime due = add_time(form->clock().now(), 1, TimePart::seconds);
        ASSERT_NE(insert_rest(form->schedule().rest_list, due - static_cast<double>(day_part(due)), 1), nullptr);
        // The scheduler is told to rebuild its due chain so that it picks up the rest just
        // inserted.
        form->scheduler().rebuild_due_chain();
        ASSERT_TRUE(pump_until([&] { return form->scheduler().rest_in_progress(); }));
        ASSERT_TRUE(shell.hidden());
        // The registry mark is what a later start reads to show the shell again after a killed
        // copy.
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
    // The checks run while the message box is still open, proving that the desktop came back
    // before the program waited for the user.
    testing_support::when_dialog_opens([&](HWND dialog) {
        wchar_t text[64]{};
        GetDlgItemTextW(dialog, 0xFFFF, text, 64);  // the message box's text
        EXPECT_STREQ(text, L"磁盘已满");
        EXPECT_TRUE(shell.shown());
        EXPECT_FALSE(form->scheduler().rest_in_progress());
        EXPECT_TRUE(rest_mark_cleared());
        // The timer keeps firing every 10 ms; disabling it first keeps a second error from opening
        // another box after this one is answered.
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
    // With the form as the main form, confirming the quit posts WM_QUIT; it is unset afterwards so
    // the test's own message pumps keep running.
    Application().SetMainForm(form.get());
    testing_support::later([] {
        ASSERT_TRUE(zqInfo.Showing);
        EXPECT_EQ(zqInfo.Text, L"您确定要退出'Vistrel'吗？");
        click(*zqInfo.Buttons[1]);  // 确定
    });
    form->N5Click(nullptr);
    Application().SetMainForm(nullptr);
    MSG quit{};
    // Removing WM_QUIT here also keeps it from ending a later pump or test.
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the message loop is told to end";
    form.reset();  // as the program's window goes once its message loop has ended
    EXPECT_TRUE(shell.shown());
    EXPECT_TRUE(rest_mark_cleared());
}

TEST_F(RestWayOutTest, AStartAfterACopyKilledDuringARestBringsBackEveryTaskBarAndTheDesktop) {
    // The mark and the hidden windows are set up before the window exists, as a copy killed
    // mid-rest leaves them.
    set_registry_integer(L"RestHidesDesktop", 1);
    shell.hide();
    make_window();
    EXPECT_TRUE(shell.shown());
    EXPECT_TRUE(rest_mark_cleared());
}

std::vector<std::wstring> captions_of(TPopupMenu& menu) {
    std::vector<std::wstring> captions;
    for (int i = 0; i < menu.Items().Count(); ++i) {
        captions.push_back(menu.Items().Items(i)->Caption);
    }
    return captions;
}

TEST_F(MainWindowTest, InEnglishTheMenusButtonAndQuitQuestionSpeakEnglishInEveryState) {
    set_registry_integer(L"Language", 2);
    make_window();
    using Captions = std::vector<std::wstring>;
    form->TrayPopupMenuPopup(nullptr);
    EXPECT_EQ(captions_of(*form->TrayPopupMenu), (Captions{L"Hide window", L"Pause", L"-", L"&Quit"}));
    EXPECT_EQ(form->zqBtn_Ctl->Caption(), L"  Pause");
    EXPECT_EQ(form->zqBtn_Ctl->Hint, L"Running. Click here to pause.");
    // Toggles to paused, so the second menu shows Resume; it stays paused for the minimized case.
    form->change_run_or_pause(nullptr);
    form->TrayPopupMenuPopup(nullptr);
    EXPECT_EQ(captions_of(*form->TrayPopupMenu), (Captions{L"Hide window", L"Resume", L"-", L"&Quit"}));
    EXPECT_EQ(form->zqBtn_Ctl->Caption(), L"  Resume");
    EXPECT_EQ(form->zqBtn_Ctl->Hint, L"Paused. Click here to resume.");
    Application().Minimize();
    // The minimize takes effect through messages, so the test waits for the application window to
    // become iconic before reading the menu.
    ASSERT_TRUE(pump_until([] { return IsIconic(Application().Handle()) != FALSE; }));
    form->TrayPopupMenuPopup(nullptr);
    EXPECT_EQ(captions_of(*form->TrayPopupMenu), (Captions{L"Show window", L"Resume", L"-", L"&Quit"}));
    Application().Restore();
    EXPECT_EQ(captions_of(*form->PopupMenu1), (Captions{L"Refresh", L"-", L"Delete", L"Delete all"}));
    EXPECT_EQ(form->TrayIcon1->Hint(), L"Vistrel");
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
        // Cancel keeps the program running, and N5Click returns once the modal question closes, so
        // zqInfo no longer shows.
        click(*zqInfo.Buttons[0]);
    });
    form->N5Click(nullptr);
    EXPECT_FALSE(zqInfo.Showing);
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
        // Every test works on the real user schedule file; its ".bad" copy from any earlier run is
        // removed, so kept() shows only what this start made.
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
        // Runs from the message loop during Show and the pump; with no dialog open it leaves the
        // message empty, so a quiet start returns "".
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
        // Had a second dialog opened, nothing would answer it, so it would still be showing here.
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
    // The header claims three rests; only 12:00:00, the 0.5 of a day, survives, so the rests at
    // 0.25 and 0.75 of a day are the two left out.
    const Bytes damaged = concat({standard_header(3, 0), rest_record(le_double(0.25), 200),
                                  rest_record(le_double(0.5), 5), rest_record(le_double(0.75), 0)});
    write(path_, damaged);
    EXPECT_EQ(make_window_told(), L"数据文件中有2项已损坏，已略去！\r\n" + path_.wstring());
    EXPECT_EQ(rest_times(), std::vector<std::wstring>{L"12:00:00"});
    // The damaged file is not copied at start; the copy waits for the first save.
    EXPECT_FALSE(fs::exists(kept()));

    // A change that leaves the timetable as it is is still saved, as every change is.
    ASSERT_TRUE(form->timetable_changes().edit(form->schedule().rest_list, [](TimerList&) { return EditOutcome{}; }));
    // That first save first keeps the damaged bytes unchanged as the ".bad" copy, then writes a
    // file that loads with nothing left out.
    EXPECT_EQ(read(kept()), damaged);
    Schedule saved;
    EXPECT_EQ(load_schedule(path_.wstring(), saved, LoadMode::read_only).left_out, 0u);
    EXPECT_EQ(saved.rest_list.size(), 1u);
}

TEST_F(StartWithDataFileTest, AFileThatIsNoScheduleIsToldAndTheStandardTimetableTakesItsPlace) {
    const Bytes foreign(300, 'X');
    write(path_, foreign);
    // Unlike a partly damaged file, a foreign file is copied to ".bad" at start, as soon as the
    // standard timetable replaces it.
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
    // Sharing only reads makes every open for writing fail while the handle lives, which is until
    // the end of the test body, before TearDown.
    const UniqueHandle holder(CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_NE(holder.get(), INVALID_HANDLE_VALUE);
    // Not being able to write is not told at start, and the two rests at 0.5 and 0.75 of a day
    // still load and run.
    EXPECT_EQ(make_window_told(), L"");
    EXPECT_EQ(rest_times(), (std::vector<std::wstring>{L"12:00:00", L"18:00:00"}));
    EXPECT_TRUE(form->scheduler().running());
}

}  // namespace
}  // namespace vistrel::app
