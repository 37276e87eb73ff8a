/*
 * Builds the history tab's controls in code and fills them from a HistoryOverview of the record
 * file. The overview is rebuilt from the file only while this tab is the active page, on a page
 * change or a new day. A row written meanwhile is added to the overview in place. Every change
 * ends in show_overview, which refreshes today's line, the chart, the legend and the list's row
 * count. The list is virtual, so its cells are fetched through cell_text from the overview's last
 * rests.
 */
#include "app/history_page.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>

#include "app/form_style.h"
#include "engine/date_time.h"
#include "engine/rest_history.h"
#include "win32/system_message.h"
#include "win32/wide_text.h"

namespace vistrel::app {
namespace {

// The page, 462 wide: today's line across the top, the chart below it, then the list of rests on the left and, on
// its right, the legend above the button.
constexpr int kEdge = 6;
constexpr int kPageWidth = 462;
// SetBounds receives these RECT fields as left, top, width and height, so the width is 462 - 16 =
// 446, running from x 8 to 454.
constexpr RECT kTodayBounds{8, 7, kPageWidth - 2 * 8, 14};
constexpr RECT kChartBounds{8, 26, kPageWidth - 2 * 8, 142};
// The lower band runs from y 174 to 278, which makes it 104 pixels high.
constexpr int kLowerTop = 174;
constexpr int kLowerBottom = 278;
constexpr int kSideWidth = 128;  // the legend's and the button's column
// 462 - 6 - 128 = 328, so the side column spans x 328 to 456 and keeps kEdge clear of the page's
// right edge.
constexpr int kSideLeft = kPageWidth - kEdge - kSideWidth;
constexpr int kButtonHeight = 24;
// Room a list column leaves around its text.
constexpr int kColumnPadding = 16;
// The length column is sized to fit the text of this many minutes.
constexpr std::uint32_t kLongestRestMinutes = 60;

std::string number(std::uint32_t value) {
    return std::to_string(value);
}

}  // namespace

// overview_ starts with no rows and today's day, so the page shows zeros until read_record reads
// the file.
HistoryPage::HistoryPage(TComponent& owner,
                         TTabSheet& sheet,
                         TPageControl& pages,
                         NativePath record,
                         FileOpener& opener,
                         MessageService& messages,
                         const Clock& clock,
                         const Texts& texts)
    : owner_(owner),
      sheet_(sheet),
      pages_(pages),
      record_(std::move(record)),
      opener_(opener),
      messages_(messages),
      clock_(clock),
      texts_(texts),
      overview_({}, day_part(clock.now())) {
    StaticText_today = new TStaticText(&owner);
    StaticText_today->SetParent(&sheet);
    StaticText_today->SetBounds(kTodayBounds.left, kTodayBounds.top, kTodayBounds.right, kTodayBounds.bottom);
    HistoryChart = new THistoryChart(&owner, texts);
    HistoryChart->SetParent(&sheet);
    HistoryChart->SetBounds(kChartBounds.left, kChartBounds.top, kChartBounds.right, kChartBounds.bottom);
    create_list(sheet);
    HistoryLegend = new THistoryLegend(&owner, texts);
    HistoryLegend->SetParent(&sheet);
    // The height is 104 - 24 - 6 = 74, which leaves kEdge between the legend and the button below
    // it.
    HistoryLegend->SetBounds(kSideLeft, kLowerTop, kSideWidth, kLowerBottom - kLowerTop - kButtonHeight - kEdge);
    zqButton_open_record = new TzqButton(&owner);
    zqButton_open_record->SetParent(&sheet);
    // The button's top is 278 - 24 = 254, so its bottom lines up with the list's bottom.
    zqButton_open_record->SetBounds(kSideLeft, kLowerBottom - kButtonHeight, kSideWidth, kButtonHeight);
    zqButton_open_record->OnClick = [this](TObject* sender) { zqButton_open_recordClick(sender); };
    // Every control exists by this point, which show_overview needs because it writes to all of
    // them.
    show_overview();
}

void HistoryPage::create_list(TTabSheet& sheet) {
    ListView_history = new TListView(&owner_);
    ListView_history->SetParent(&sheet);
    // The list is 328 - 12 = 316 wide, from x 6 to 322, leaving kEdge before the side column.
    ListView_history->SetBounds(kEdge, kLowerTop, kSideLeft - 2 * kEdge, kLowerBottom - kLowerTop);
    ListView_history->SetRowSelect(true);
    ListView_history->SetFlatScrollBars(true);
    ListView_history->SetReadOnly(true);
    // The rows are made as they show: a page that opens on a long list costs what a short one does.
    ListView_history->SetOwnerData(true);
    ListView_history->OnData = [this](int row, int column) { return cell_text(row, column); };
    // The time and the length are as wide as their widest value; the outcome, in words, takes what is left.
    ListView_history->Columns().Add();
    ListView_history->Columns().Add();
    ListView_history->Columns().Add()->SetAutoSize(true);
}

// The first two columns each get max(caption width, widest value width) + 16. For the time, "12-31
// 23:59" stands in as the widest value. relabel calls this after setting the captions, because the
// captions take part in the widths.
void HistoryPage::size_columns() {
    const auto width_of = [this](int column, const std::wstring& widest_value) {
        TListView& list = *ListView_history;
        return std::max(list.StringWidth(list.Columns()[column]->Caption()), list.StringWidth(widest_value)) +
               kColumnPadding;
    };
    ListView_history->Columns()[0]->SetWidth(width_of(0, L"12-31 23:59"));
    ListView_history->Columns()[1]->SetWidth(
        width_of(1, to_wide(texts_.format(Text::history_minutes, {number(kLongestRestMinutes)}))));
}

// show_overview runs again because today's line and the chart's and legend's texts are built from
// texts_ as well.
void HistoryPage::relabel() {
    const std::pair<int, Text> columns[] = {
        {0, Text::history_column_time}, {1, Text::history_column_length}, {2, Text::history_column_outcome}};
    for (const auto& [column, id] : columns) {
        ListView_history->Columns()[column]->SetCaption(wide(texts_, id));
    }
    size_columns();
    zqButton_open_record->SetCaption(wide(texts_, Text::history_open_file));
    show_overview();
}

bool HistoryPage::shown() const {
    return pages_.ActivePage() == &sheet_;
}

void HistoryPage::read_record() {
    // While the page is hidden nothing is read; the page change that shows it calls this again.
    // today is taken once, so the read and the overview agree on the day.
    if (shown()) {
        const std::int64_t today = day_part(clock_.now());
        overview_ = HistoryOverview(read_recent_history(record_, today), today);
        show_overview();
    }
}

void HistoryPage::zqPageControl_mainChange(TObject*) {
    read_record();
}

void HistoryPage::day_changed() {
    read_record();
}

void HistoryPage::row_written(const RestRecordRow& row) {
    // A row written while the page is hidden is skipped, because the whole record is read anew
    // when the page is shown.
    if (shown()) {
        overview_.add(row, day_part(clock_.now()));
        show_overview();
    }
}

void HistoryPage::show_overview() {
    const DayTally& today = overview_.today();
    StaticText_today->SetCaption(
        to_wide(texts_.format(Text::history_today, {number(today.due), number(today.rested), number(today.worked),
                                                    number(today.missed), number(today.minutes_rested)})));
    HistoryChart->SetDays(overview_.days());
    HistoryLegend->SetDays(overview_.days());
    show_rows();
}

void HistoryPage::show_rows() {
    // Only the count is set; the list then pulls each visible cell through OnData and cell_text.
    ListView_history->SetItemCount(static_cast<int>(overview_.last_rests().size()));
}

// A row outside the last rests gives empty text. Column 2 and any higher column show the outcome.
std::wstring HistoryPage::cell_text(int row, int column) const {
    const auto rests = overview_.last_rests();
    if (row < 0 || static_cast<std::size_t>(row) >= rests.size()) {
        return {};
    }
    const RestRecordRow& rest = rests[static_cast<std::size_t>(row)];
    switch (column) {
        case 0:
            return to_wide(listed_time(rest));
        case 1:
            return to_wide(texts_.format(Text::history_minutes, {number(rest.minutes)}));
        default:
            return outcome_words(rest.outcome);
    }
}

// Each outcome has its own text; a value outside the listed enumerators falls through to an empty
// string.
std::wstring HistoryPage::outcome_words(RestOutcome outcome) const {
    switch (outcome) {
        case RestOutcome::rested:
            return wide(texts_, Text::history_rested);
        case RestOutcome::worked:
            return wide(texts_, Text::history_worked);
        case RestOutcome::ended:
            return wide(texts_, Text::history_ended);
        case RestOutcome::paused:
            return wide(texts_, Text::history_paused);
        case RestOutcome::asleep:
            return wide(texts_, Text::history_asleep);
        case RestOutcome::grace:
            return wide(texts_, Text::history_grace);
        case RestOutcome::joined:
            return wide(texts_, Text::history_joined);
    }
    return {};
}

void HistoryPage::zqButton_open_recordClick(TObject*) {
    const std::string path = to_utf8(record_);
    // Checking for the file first gives a plain notice that names the path, rather than a system
    // error.
    if (!path_exists(record_)) {
        messages_.MessageDlg(texts_.format(Text::history_no_file, {path}), texts_(Text::notice_caption),
                             MessageService::kPlain);
        return;
    }
    const unsigned long error = opener_.open(record_);
    // Zero means the file opened. ERROR_CANCELLED is the Windows code for an operation the user
    // cancelled, so it is not reported either.
    if (error != 0 && error != ERROR_CANCELLED) {
        messages_.MessageDlg(texts_.format(Text::history_cannot_open, {path, system_message(error, texts_)}),
                             texts_(Text::notice_caption), MessageService::kWarning);
    }
}

}  // namespace vistrel::app
