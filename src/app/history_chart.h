#pragma once

#include <span>
#include <string>
#include <vector>

#include "components/history_chart_layout.h"
#include "framework/graphic_control.h"
#include "lang/texts.h"

namespace vistrel::app {

/// The colours of the three kinds of rest, told apart by hue and by lightness, so that eyes blind to red and green
/// and a grey print tell them apart too: blue and orange of the Okabe-Ito palette and a mid grey.
inline constexpr TColor kRestedColor = 0xB27200;  // RGB 0, 114, 178
inline constexpr TColor kWorkedColor = 0x009FE6;  // RGB 230, 159, 0
inline constexpr TColor kMissedColor = 0x969696;  // RGB 150, 150, 150

/// The history page's chart: a stacked bar for each day, the day's count above it and its day of the month and
/// weekday below it; hovering over a day's column shows its figures in a hint.
class THistoryChart : public TGraphicControl {
public:
    THistoryChart(TComponent* owner, const Texts& texts);

    /// The days to show, oldest first; the last one is today.
    void SetDays(std::span<const DayTally> days);
    const ChartLayout& Layout() const { return layout_; }
    /// The hint of a day's column: its date and its figures.
    std::wstring DayHint(int index) const;

protected:
    void Paint() override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseLeave() override;
    bool WantsMouseLeave() const override { return true; }
    void BoundsChanged(bool resized) override;

private:
    void lay_out();
    void hover(int index);
    void paint_bar(TCanvas& canvas, const ChartBar& bar, const DayTally& day);
    void paint_labels(TCanvas& canvas, const ChartBar& bar, const DayTally& day, bool today);

    const Texts& texts_;
    std::vector<DayTally> days_;
    ChartLayout layout_;
    int hovered_ = -1;
};

/// The chart's legend: each kind of rest in its colour, with its count over the days the chart shows.
class THistoryLegend : public TGraphicControl {
public:
    THistoryLegend(TComponent* owner, const Texts& texts);

    void SetDays(std::span<const DayTally> days);

protected:
    void Paint() override;

private:
    const Texts& texts_;
    DayTally totals_;
};

}  // namespace vistrel::app
