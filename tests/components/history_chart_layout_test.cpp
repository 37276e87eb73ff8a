/*
 * Checks lay_out_chart and bar_under against one fixed chart area. It covers how each day's
 * rested, worked and missed counts stack into a bar scaled to the tallest day, the floor on that
 * scale, the minimum visible height of a count, and which column a pointer's x falls in.
 */
#include "components/history_chart_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace vistrel {
namespace {

// 14 columns of 30 pixels; bars stand at y 100 and reach y 20 at full scale.
constexpr ChartArea kArea{420, 130, 20, 30};

DayTally day(std::uint32_t rested, std::uint32_t worked, std::uint32_t missed) {
    // The fields in order are the day, all rests, rested, worked, missed, and 5 minutes per rested
    // rest.
    return {0, rested + worked + missed, rested, worked, missed, 5 * rested};
}

TEST(HistoryChartLayout, BarsStackRestedWorkedAndMissedToTheTallestDaysHeight) {
    std::vector<DayTally> days(14);
    days[0] = day(4, 2, 2);   // the tallest: 8 rests over 80 pixels
    days[1] = day(1, 0, 3);   // missed right on rested
    days[13] = day(0, 0, 0);  // a day without rests
    const ChartLayout layout = lay_out_chart(days, kArea);
    EXPECT_EQ(layout.base, 100);
    EXPECT_EQ(layout.plot_top, 20);
    EXPECT_EQ(layout.scale, 8);
    ASSERT_EQ(layout.bars.size(), 14u);
    // A scale of 8 over 80 pixels is 10 per rest: 4 rested rise from 100 to 60, 2 worked to 40 and
    // 2 missed to 20. Each bar is its 30-pixel column inset 5 on each side.
    EXPECT_EQ(layout.bars[0], (ChartBar{0, 30, 5, 25, 60, 40, 20}));
    // 1 rested reaches 90, no worked stays at 90, and 3 missed reach 60.
    EXPECT_EQ(layout.bars[1], (ChartBar{30, 60, 35, 55, 90, 90, 60}));
    EXPECT_EQ(layout.bars[13], (ChartBar{390, 420, 395, 415, 100, 100, 100}));
}

TEST(HistoryChartLayout, AFewRestsDoNotFillTheChartAndEveryRestShows) {
    struct Case {
        const char* name;
        std::vector<DayTally> days;
        int scale;
        ChartBar first;
    };
    // A lone day takes the whole 420-pixel width, inset 70 on each side. One rest still scales by
    // 4, so it reaches 100 - 20 = 80. With 601 rests, the 600 rested round to the full 80 pixels,
    // and the single missed rest still gets one pixel, at 19 above plot_top.
    const Case cases[] = {
        {"one rest is a quarter of the height", {day(1, 0, 0)}, 4, {0, 420, 70, 350, 80, 80, 80}},
        {"one rest among hundreds keeps a pixel", {day(600, 0, 1)}, 601, {0, 420, 70, 350, 20, 20, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChartLayout layout = lay_out_chart(c.days, kArea);
        EXPECT_EQ(layout.scale, c.scale);
        ASSERT_EQ(layout.bars.size(), 1u);
        EXPECT_EQ(layout.bars[0], c.first);
    }
}

TEST(HistoryChartLayout, TheColumnUnderThePointerIsItsDays) {
    const ChartLayout layout = lay_out_chart(std::vector<DayTally>(14), kArea);
    struct Case {
        int x;
        int bar;
    };
    // Columns are half-open: 0 to 29 is column 0 and 30 starts column 1. Outside 0 to 419 no
    // column is found.
    const Case cases[] = {{-1, -1}, {0, 0}, {29, 0}, {30, 1}, {419, 13}, {420, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(bar_under(layout, c.x), c.bar);
    }
    // With no days, nothing is under the pointer.
    EXPECT_EQ(bar_under(lay_out_chart({}, kArea), 10), -1);
}

}  // namespace
}  // namespace vistrel
