#pragma once

#include <span>
#include <vector>

#include "engine/rest_history.h"

namespace vistrel {

/// The room the history chart has, in pixels: its size, the strip above the bars for their counts and the strip
/// below them for the days' labels.
struct ChartArea {
    int width = 0;
    int height = 0;
    int count_room = 0;
    int label_room = 0;
};

/// One day's stacked bar: rested at the foot, worked through above it, missed on top. Each part runs from the
/// y of the part below (the base for the first) up to its own top; a part of no rests has its top where it starts.
struct ChartBar {
    int slot_left = 0;  // the day's column, which hovering and the label take
    int slot_right = 0;
    int left = 0;  // the bar itself, centred in its column
    int right = 0;
    int rested_top = 0;
    int worked_top = 0;
    int missed_top = 0;

    friend bool operator==(const ChartBar&, const ChartBar&) = default;
};

struct ChartLayout {
    int base = 0;      // the y where the bars stand
    int plot_top = 0;  // the y a bar of `scale` rests reaches
    int scale = 0;     // the number of rests of a bar of full height
    std::vector<ChartBar> bars;
};

/// The bars of the days in the area, left to right: the tallest day, or a few rests at least, fills the height.
ChartLayout lay_out_chart(std::span<const DayTally> days, const ChartArea& area);

/// The index of the day whose column holds x; -1 for none.
int bar_under(const ChartLayout& layout, int x);

}  // namespace vistrel
