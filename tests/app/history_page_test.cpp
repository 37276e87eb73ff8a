/*
 * Tests the history tab against a record file written here the way the program writes it.
 * kFortnight and row_of build a fixed set of rests relative to today, and write_record turns them
 * into a file. The tests then compare the day tallies, the chart bars, the list rows and the hint
 * with what those rows yield. The first two tests run on the full main window. The rest run
 * HistoryPage on a bare form with a fake opener, logged messages and a virtual clock, so that the
 * open button and the change of day can be driven directly.
 */
#include "app/history_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../engine/engine_fakes.h"
#include "engine/date_time.h"
#include "engine/rest_history.h"
#include "engine/virtual_clock.h"
#include "framework/application.h"
#include "framework/form.h"
#include "main_window_fixture.h"
#include "test_support.h"
#include "win32/schedule_location.h"
#include "win32/system_message.h"
#include "win32/wide_text.h"

namespace vistrel::app {
namespace {

namespace fs = std::filesystem;
using testing_support::pump_until;

// The record sits beside the user's schedule file, under the name that MainWindowTest::SetUp
// removes before each test.
fs::path record_path() {
    return fs::path(schedule_location()->user_file).replace_filename("history.csv");
}

// One rest of a written record: how many days before today it fell due, at what hour, its length and its fate.
struct WrittenRest {
    int days_ago;
    unsigned hour;
    unsigned minute;
    std::uint32_t minutes;
    RestOutcome outcome;
};

// A fortnight of varied rests, in the order they were written; today's are the last.
const WrittenRest kFortnight[] = {
    {14, 9, 0, 5, RestOutcome::rested},  // a day before the chart's first
    {13, 9, 0, 5, RestOutcome::rested},  {13, 10, 0, 5, RestOutcome::rested}, {13, 11, 0, 10, RestOutcome::worked},
    {7, 14, 0, 5, RestOutcome::paused},  {1, 9, 0, 5, RestOutcome::asleep},   {1, 10, 0, 5, RestOutcome::ended},
    {1, 11, 0, 20, RestOutcome::rested}, {0, 7, 0, 5, RestOutcome::grace},    {0, 8, 0, 5, RestOutcome::rested},
    {0, 9, 0, 10, RestOutcome::rested},  {0, 10, 0, 5, RestOutcome::worked},  {0, 11, 0, 5, RestOutcome::paused},
    {0, 11, 30, 5, RestOutcome::joined},
};

RestRecordRow row_of(const WrittenRest& rest, std::int64_t today) {
    // The day is a whole day number and the hour and minute its time, so {1, 10, 0, …} falls due
    // at 10:00 yesterday.
    const TDateTime due = encode_time(static_cast<std::uint32_t>(today - rest.days_ago), rest.hour, rest.minute, 0, 0);
    RestRecordRow row{due, std::nullopt, std::nullopt, rest.minutes, 0, true, rest.outcome};
    // Only these three outcomes get a start and an end; every other row keeps both empty, as a
    // rest that never ran.
    if (rest.outcome == RestOutcome::rested || rest.outcome == RestOutcome::worked ||
        rest.outcome == RestOutcome::ended) {
        row.start = due;
        row.end = add_minutes(due, rest.minutes);
    }
    return row;
}

// Writes the record as the program does: a byte-order mark, the header, a line per rest.
void write_record(const fs::path& path, std::int64_t today) {
    // Binary, so the "\r\n" written below reaches the file unchanged instead of gaining a second
    // carriage return.
    std::ofstream out(path, std::ios::binary);
    out << "\xEF\xBB\xBF" << kHistoryHeader << "\r\n";
    for (const WrittenRest& rest : kFortnight) {
        out << history_line(row_of(rest, today)) << "\r\n";
    }
}

// The cells of a row as the list shows them.
std::vector<std::wstring> row_texts(TListView& list, int row) {
    // Reads the first three columns through the control's own message; a cell longer than 63
    // characters would come back cut short.
    std::vector<std::wstring> texts;
    for (int column = 0; column < 3; ++column) {
        wchar_t text[64]{};
        LVITEMW cell{};
        cell.iSubItem = column;
        cell.pszText = text;
        cell.cchTextMax = 64;
        SendMessageW(list.Handle(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
        texts.emplace_back(text);
    }
    return texts;
}

int row_count(TListView& list) {
    return static_cast<int>(SendMessageW(list.Handle(), LVM_GETITEMCOUNT, 0, 0));
}

class HistoryPageTest : public MainWindowTest {
protected:
    HistoryPage& page() { return form->history_page(); }
    std::int64_t today() { return day_part(form->clock().now()); }
};

// The expected tallies follow from kFortnight. Thirteen days ago: two rested rests of 5 minutes
// and one worked rest give {3, 2, 1, 0, 10}, with the worked 10 minutes not added. Yesterday:
// asleep, ended and a 20-minute rest give {3, 1, 0, 2, 20}, since the ended rest counts as missed
// and adds no minutes. Today: six rows give five due, and 5 + 10 = 15 minutes rested, the worked
// row's 5 not added. The row fourteen days ago lies before the first of the fourteen bars.
TEST_F(HistoryPageTest, TheFifthTabShowsTheRecordsFiguresAsTheFileHasThem) {
    make_window();
    TzqPageControl& pages = *form->zqPageControl_main;
    ASSERT_GE(pages.PageCount(), 5);
    EXPECT_EQ(pages.Pages(2), form->TabSheet_settings);
    EXPECT_EQ(pages.Pages(3), form->TabSheet_history);
    EXPECT_EQ(pages.Pages(4), form->TabSheet_about);
    EXPECT_EQ(form->TabSheet_history->Caption(), L"休息记录");

    write_record(record_path(), today());
    select_page(form->TabSheet_history);
    EXPECT_EQ(page().StaticText_today->Caption(), L"今天：应休息5次，已休息2次，继续工作1次，错过2次，共休息15分钟");
    const auto days = page().overview().days();
    ASSERT_EQ(days.size(), 14u);
    EXPECT_EQ(days[0], (DayTally{today() - 13, 3, 2, 1, 0, 10}));
    EXPECT_EQ(days[6], (DayTally{today() - 7, 1, 0, 0, 1, 0}));
    EXPECT_EQ(days[12], (DayTally{today() - 1, 3, 1, 0, 2, 20}));
    EXPECT_EQ(days[13], (DayTally{today(), 5, 2, 1, 2, 15}));
    EXPECT_EQ(page().HistoryChart->Layout().bars.size(), 14u);

    // Every rest written is listed, the last first, with its length and its fate in words.
    TListView& list = *page().ListView_history;
    // The list is newest first: row 0 is today 11:30 (joined), row 5 today 7:00 (grace), row 6
    // yesterday's 20-minute rest, row 10 the worked rest of thirteen days ago.
    ASSERT_EQ(row_count(list), static_cast<int>(std::size(kFortnight)));
    const std::wstring today_date = to_wide(timestamp_text(static_cast<TDateTime>(today())).substr(5, 5));
    EXPECT_EQ(row_texts(list, 0), (std::vector<std::wstring>{today_date + L" 11:30", L"5分钟", L"并入另一次"}));
    EXPECT_EQ(row_texts(list, 1), (std::vector<std::wstring>{today_date + L" 11:00", L"5分钟", L"暂停时错过"}));
    EXPECT_EQ(row_texts(list, 5)[2], L"开机时免除");
    EXPECT_EQ(row_texts(list, 6)[1], L"20分钟");
    EXPECT_EQ(row_texts(list, 7)[2], L"中途结束");
    EXPECT_EQ(row_texts(list, 8)[2], L"睡眠时错过");
    EXPECT_EQ(row_texts(list, 10)[2], L"继续工作");
    testing_support::save_screenshot(form->Handle(), "history-page-in-process");

    // Resting the pointer on today's bar shows its day's figures.
    const ChartBar& bar = page().HistoryChart->Layout().bars.back();
    THistoryChart& chart = *page().HistoryChart;
    // The centre of the bar across, and one pixel below the top of its rested part, in the tab
    // sheet's coordinates, since the chart's position is added to the bar's.
    const POINT over_bar{chart.Left() + (bar.left + bar.right) / 2, chart.Top() + bar.rested_top + 1};
    PostMessageW(form->TabSheet_history->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(over_bar.x, over_bar.y));
    ASSERT_TRUE(pump_until([] { return Application().HintWindow().Showing(); }));
    // The weekday string starts with Sunday, so weekday() indexes it directly; unlike the caption,
    // the hint leaves out the minutes.
    EXPECT_EQ(Application().HintWindow().Text(), to_wide(day_date(today())) + L" " +
                                                     L"日一二三四五六"[weekday(today())] +
                                                     L"：应休息5次，已休息2次，继续工作1次，错过2次");
}

TEST_F(HistoryPageTest, RowsWrittenWhileThePageShowsAreAddedAndTheFileIsReadAgainWhenItShowsAgain) {
    make_window();
    select_page(form->TabSheet_history);
    // SetUp removed the record, so the page starts empty, and today's tally has only its day.
    EXPECT_EQ(row_count(*page().ListView_history), 0);
    EXPECT_EQ(page().overview().today(), (DayTally{today()}));

    // Recorded as the engine records a rest: the record tells the page.
    const RestRecordRow rested = row_of({0, 0, 1, 7, RestOutcome::rested}, today());
    ASSERT_NE(form->rest_history(), nullptr);
    form->rest_history()->record(rested);
    EXPECT_EQ(page().StaticText_today->Caption(), L"今天：应休息1次，已休息1次，继续工作0次，错过0次，共休息7分钟");
    EXPECT_EQ(row_count(*page().ListView_history), 1);
    EXPECT_EQ(page().overview().days().back().rested, 1u);

    // Away from the page nothing is added: the file is read when the page shows again.
    select_page(form->TabSheet_rest);
    // Sent straight to the page while another tab shows; the count staying at 1 proves such rows
    // are dropped, not queued.
    page().row_written(row_of({0, 0, 2, 5, RestOutcome::worked}, today()));
    EXPECT_EQ(row_count(*page().ListView_history), 1);
    // Rewriting truncates the file, so after the tab is shown again the list holds exactly the
    // fourteen written rows and not the earlier one as well.
    write_record(record_path(), today());
    select_page(form->TabSheet_history);
    EXPECT_EQ(row_count(*page().ListView_history), static_cast<int>(std::size(kFortnight)));
    EXPECT_EQ(page().overview().today(), (DayTally{today(), 5, 2, 1, 2, 15}));
}

// The page on a bare form of its own, with fakes for what it asks of the system.
class FakeOpener final : public FileOpener {
public:
    // Records each path asked for and returns `answer` as the system's error code, where 0 is
    // success.
    unsigned long open(const NativePath& path) override {
        opened.push_back(path);
        return answer;
    }
    std::vector<NativePath> opened;
    unsigned long answer = 0;
};

struct BarePage {
    // The page gets references to the members declared above it; declared last, it is destroyed
    // first, before the form, fakes and clock it refers to.
    explicit BarePage(const fs::path& record) {
        pages->SetParent(&form);
        sheet->SetPageControl(pages);
        page = std::make_unique<HistoryPage>(form, *sheet, *pages, record.native(), opener, messages, clock, texts);
    }

    TForm form{nullptr};
    TPageControl* pages = new TPageControl(&form);
    TTabSheet* sheet = new TTabSheet(&form);
    FakeOpener opener;
    testing_fakes::CallLog log;
    testing_fakes::FakeMessages messages{log};
    // A fixed noon, so the day is known and a change of day can be stepped to with set_now.
    VirtualClock clock{encode_time(46367, 12, 0, 0, 0)};
    const Texts texts{Language::chinese};
    std::unique_ptr<HistoryPage> page;
};

TEST(HistoryPageOpenButton, OpensTheRecordWithItsProgramOrSaysWhyNot) {
    const fs::path folder = fs::temp_directory_path() / "vistrel-history-page-test";
    fs::create_directories(folder);
    const fs::path record = folder / "history.csv";
    struct Case {
        const char* name;
        bool file_exists;
        unsigned long answer;
        bool asked;
        std::vector<std::string> messages;
    };
    const std::string path = to_utf8(record.native());
    // ERROR_CANCELLED means the user closed the choice of program, so it brings no message. Any
    // other error is shown with the system's words for it. A missing file is told without asking
    // the opener at all.
    const Case cases[] = {
        {"a program is started for the file", true, 0, true, {}},
        {"the user closed the system's choice of a program", true, ERROR_CANCELLED, true, {}},
        {"no program opens it",
         true,
         ERROR_FILE_NOT_FOUND,
         true,
         {"MessageDlg(无法打开“" + path + "”：" + *system_words(ERROR_FILE_NOT_FOUND) + "|提示|48|modal)"}},
        {"nothing recorded yet",
         false,
         0,
         false,
         {"MessageDlg(还没有休息记录：第一次休息之后才会写入“" + path + "”。|提示|0|modal)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the file, and only those that need one write a record holding
        // just the byte-order mark and the header.
        fs::remove(record);
        if (c.file_exists) {
            std::ofstream(record, std::ios::binary) << "\xEF\xBB\xBF" << kHistoryHeader << "\r\n";
        }
        BarePage bare(record);
        bare.opener.answer = c.answer;
        bare.page->zqButton_open_recordClick(nullptr);
        EXPECT_EQ(bare.opener.opened, c.asked ? std::vector<NativePath>{record.native()} : std::vector<NativePath>{});
        EXPECT_EQ(bare.log, c.messages);
    }
    fs::remove_all(folder);
}

TEST(HistoryPageDay, ANewDayIsShownAtOnceWhileThePageShows) {
    const fs::path folder = fs::temp_directory_path() / "vistrel-history-day-test";
    fs::create_directories(folder);
    const fs::path record = folder / "history.csv";
    BarePage bare(record);
    const std::int64_t day = day_part(bare.clock.now());
    write_record(record, day);
    // One second before midnight, so the next step crosses into the next day.
    bare.clock.set_now(encode_time(static_cast<std::uint32_t>(day), 23, 59, 59, 0));
    bare.pages->SetActivePage(bare.sheet);
    // The bare form sends no change event, so the handler is called by hand after making the sheet
    // active.
    bare.page->zqPageControl_mainChange(nullptr);
    EXPECT_EQ(bare.page->overview().today(), (DayTally{day, 5, 2, 1, 2, 15}));

    // Two seconds later it is already tomorrow; day_changed must rebuild the page without the page
    // being shown again.
    bare.clock.set_now(encode_time(static_cast<std::uint32_t>(day + 1), 0, 0, 1, 0));
    bare.page->day_changed();
    EXPECT_EQ(bare.page->StaticText_today->Caption(), L"今天：应休息0次，已休息0次，继续工作0次，错过0次，共休息0分钟");
    const auto days = bare.page->overview().days();
    ASSERT_EQ(days.size(), 14u);
    EXPECT_EQ(days[12], (DayTally{day, 5, 2, 1, 2, 15})) << "yesterday moves one bar to the left";
    EXPECT_EQ(days[13], (DayTally{day + 1}));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace vistrel::app
