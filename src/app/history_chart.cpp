/*
 * Draws a fortnight of day tallies as a hand-painted bar chart, with a separate legend control
 * beside it. THistoryChart keeps its own copy of the days and asks lay_out_chart for the bars'
 * geometry whenever the days or its size change. Paint then draws straight from that layout,
 * pairing bar i with day i. Moving the pointer maps its x to a bar through bar_under and swaps the
 * control's hint for that day's figures. THistoryLegend only adds up the rested, worked and missed
 * counts of the days it is given and prints them beside colour swatches.
 */
#include "app/history_chart.h"

#include <algorithm>
#include <string>

#include "components/history_overview.h"
#include "framework/application.h"
#include "win32/wide_text.h"

namespace vistrel::app {
namespace {

// Above each bar its count, below it two lines: the day of the month and the weekday.
constexpr int kLineHeight = 13;
// The count sits one text line plus a pixel above its bar, so paint_bar draws it at missed_top -
// kCountRoom.
constexpr int kCountRoom = kLineHeight + 1;
// Two label lines plus two pixels below the base line, matching the top of base + 2 used in
// paint_labels.
constexpr int kLabelRoom = 2 * kLineHeight + 2;
constexpr TColor kOutlineColor = 0x404040;
constexpr TColor kBaseLineColor = 0x606060;
constexpr int kSwatchSize = 10;
constexpr int kLegendRow = 17;

// Indexed by the result of weekday(), so that result has to lie in 0..6, with 0 picking the Sunday
// text.
constexpr Text kWeekdays[] = {Text::history_sunday,    Text::history_monday,   Text::history_tuesday,
                              Text::history_wednesday, Text::history_thursday, Text::history_friday,
                              Text::history_saturday};

struct Part {
    Text name;
    TColor color;
};
// Matched by position with the counts array in THistoryLegend::Paint (rested, worked, missed) and
// drawn in this order as the legend's rows.
constexpr Part kParts[] = {
    {Text::history_rested, kRestedColor},
    {Text::history_worked, kWorkedColor},
    {Text::history_missed, kMissedColor},
};

// Leaves the brush solid and coloured, so callers that write text afterwards switch it back to
// bsClear themselves.
void fill(TCanvas& canvas, const RECT& rect, TColor color) {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(color);
    canvas.FillRect(rect);
}

void text_centred(TCanvas& canvas, int left, int right, int top, const std::wstring& text) {
    RECT rect{left, top, right, top + kLineHeight};
    // DT_NOCLIP lets a label wider than its slot spill past the slot instead of being cut.
    // DT_NOPREFIX keeps an ampersand as written.
    canvas.DrawText(text, rect, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
}

std::string number(std::uint32_t value) {
    return std::to_string(value);
}

}  // namespace

// ParentColor makes the background that Paint fills match the page. ShowHint lets the Hint set in
// hover actually appear.
THistoryChart::THistoryChart(TComponent* owner, const Texts& texts) : TGraphicControl(owner), texts_(texts) {
    SetParentColor(true);
    ShowHint = true;
}

// Copies the span so the days outlive the caller's storage. The layout is rebuilt before
// Invalidate, so the next Paint finds one bar per day. hover(-1) drops a hovered index that a
// shorter list could leave pointing past the end.
void THistoryChart::SetDays(std::span<const DayTally> days) {
    days_.assign(days.begin(), days.end());
    lay_out();
    hover(-1);
    Invalidate();
}

// Passes the control's full size together with the room reserved above the bars for counts and
// below them for labels.
void THistoryChart::lay_out() {
    layout_ = lay_out_chart(days_, {Width(), Height(), kCountRoom, kLabelRoom});
}

// Only a resize changes the bars' geometry; a plain move keeps the current layout.
void THistoryChart::BoundsChanged(bool resized) {
    TGraphicControl::BoundsChanged(resized);
    if (resized) {
        lay_out();
    }
}

// at() makes an index outside the days throw instead of reading past the vector.
std::wstring THistoryChart::DayHint(int index) const {
    const DayTally& day = days_.at(static_cast<std::size_t>(index));
    const std::string date = day_date(day.day) + " " + std::string(texts_(kWeekdays[weekday(day.day)]));
    return to_wide(texts_.format(Text::history_bar_hint,
                                 {date, number(day.due), number(day.rested), number(day.worked), number(day.missed)}));
}

void THistoryChart::MouseMove(TShiftState shift, int x, int y) {
    // Looks up the column under the pointer on every move; hover returns early while it stays the
    // same, and it treats a negative index as no column.
    hover(bar_under(layout_, x));
    TGraphicControl::MouseMove(shift, x, y);
}

void THistoryChart::MouseLeave() {
    hover(-1);
    TGraphicControl::MouseLeave();
}

// hovered_ starts at -1, so the first move onto a column always passes this test and sets a hint.
void THistoryChart::hover(int index) {
    if (index == hovered_) {
        return;
    }
    hovered_ = index;
    Hint = index >= 0 ? DayHint(index) : std::wstring();
    // Another day under the pointer is another hint: it shows after the usual pause, in its own place.
    Application().CancelHint();
    if (index >= 0) {
        Application().HintMouseMessage(this, nullptr);
    }
}

// The base line is drawn after the bars so it lies over their bottom edges, and the empty-chart
// message comes last.
void THistoryChart::Paint() {
    TCanvas& canvas = Canvas();
    fill(canvas, ClientRect(), Color());
    canvas.Font().Assign(Font());
    canvas.Brush().SetStyle(bsClear);
    // days_ is indexed with the layout's own counter, which relies on lay_out having made exactly
    // one bar per day. i + 1 == size picks out the last day, today.
    for (std::size_t i = 0; i < layout_.bars.size(); ++i) {
        paint_bar(canvas, layout_.bars[i], days_[i]);
        paint_labels(canvas, layout_.bars[i], days_[i], i + 1 == days_.size());
    }
    canvas.Pen().SetColor(kBaseLineColor);
    canvas.MoveTo(0, layout_.base);
    canvas.LineTo(Width(), layout_.base);
    // all_of is true for an empty list too, so no days at all also shows the nothing-yet text.
    if (std::all_of(days_.begin(), days_.end(), [](const DayTally& day) { return day.due == 0; })) {
        RECT plot{0, layout_.plot_top, Width(), layout_.base};
        canvas.DrawText(to_wide(texts_(Text::history_nothing_yet)), plot,
                        DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

// The bar is stacked from the base upward: rested, then worked, then missed, each segment running
// from its own top down to the one beneath. A part with a count of zero gives an empty rectangle.
// Days with nothing due get no bar and no count.
void THistoryChart::paint_bar(TCanvas& canvas, const ChartBar& bar, const DayTally& day) {
    if (day.due == 0) {
        return;
    }
    fill(canvas, {bar.left, bar.rested_top, bar.right, layout_.base}, kRestedColor);
    fill(canvas, {bar.left, bar.worked_top, bar.right, bar.rested_top}, kWorkedColor);
    fill(canvas, {bar.left, bar.missed_top, bar.right, bar.worked_top}, kMissedColor);
    // FrameRect draws with the brush colour, so the outline colour goes on the brush, which is
    // then cleared for the count text.
    canvas.Brush().SetColor(kOutlineColor);
    canvas.FrameRect({bar.left, bar.missed_top, bar.right, layout_.base});
    canvas.Brush().SetStyle(bsClear);
    text_centred(canvas, bar.slot_left, bar.slot_right, bar.missed_top - kCountRoom, std::to_wstring(day.due));
}

void THistoryChart::paint_labels(TCanvas& canvas, const ChartBar& bar, const DayTally& day, bool today) {
    // Today's day stands out, so that the fortnight reads from its end.
    canvas.Font().SetStyle(today ? fsBold : 0);
    const int top = layout_.base + 2;
    text_centred(canvas, bar.slot_left, bar.slot_right, top, to_wide(day_of_month(day.day)));
    text_centred(canvas, bar.slot_left, bar.slot_right, top + kLineHeight,
                 to_wide(texts_(kWeekdays[weekday(day.day)])));
    // Resets the style so the next column's labels are not bold.
    canvas.Font().SetStyle(0);
}

THistoryLegend::THistoryLegend(TComponent* owner, const Texts& texts) : TGraphicControl(owner), texts_(texts) {
    SetParentColor(true);
}

// Only the three parts are summed and due stays zero. For example, two days with 2 and 3 rested
// give a rested total of 5.
void THistoryLegend::SetDays(std::span<const DayTally> days) {
    totals_ = DayTally{};
    for (const DayTally& day : days) {
        totals_.rested += day.rested;
        totals_.worked += day.worked;
        totals_.missed += day.missed;
    }
    Invalidate();
}

void THistoryLegend::Paint() {
    TCanvas& canvas = Canvas();
    fill(canvas, ClientRect(), Color());
    canvas.Font().Assign(Font());
    canvas.Brush().SetStyle(bsClear);
    canvas.TextOut(0, 0, to_wide(texts_(Text::history_fortnight)));
    const std::uint32_t counts[] = {totals_.rested, totals_.worked, totals_.missed};
    for (std::size_t i = 0; i < std::size(kParts); ++i) {
        // The title takes row 0, and each part sits kLegendRow lower than the last: tops of 17, 34
        // and 51. Its name starts 4 pixels after the swatch, and its count is right-aligned across
        // the full width.
        const int top = kLegendRow * static_cast<int>(i + 1);
        const RECT swatch{0, top + 1, kSwatchSize, top + 1 + kSwatchSize};
        fill(canvas, swatch, kParts[i].color);
        canvas.Brush().SetColor(kOutlineColor);
        canvas.FrameRect(swatch);
        canvas.Brush().SetStyle(bsClear);
        canvas.TextOut(kSwatchSize + 4, top, to_wide(texts_(kParts[i].name)));
        RECT count{0, top, Width(), top + kLineHeight};
        canvas.DrawText(std::to_wstring(counts[i]), count, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
    }
}

}  // namespace vistrel::app
