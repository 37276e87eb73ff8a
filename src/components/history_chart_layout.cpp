#include "components/history_chart_layout.h"

#include <algorithm>

namespace vistrel {
namespace {

// A day of one or two rests does not fill the chart as if it were a full day.
constexpr int kSmallestScale = 4;
// Room between neighbouring bars: a third of a column, at least a pixel on each side.
constexpr int kGapDivisor = 3;

// The y that `count` rests reach.
int height_of(int count, const ChartLayout& layout) {
    const int room = layout.base - layout.plot_top;
    return layout.base - (count * room + layout.scale / 2) / layout.scale;
}

// The top of a part stacked on `below`: at least a pixel high when it holds a rest, so that no count is hidden.
int part_top(int count, int total, int below, const ChartLayout& layout) {
    const int top = height_of(total, layout);
    return count > 0 ? std::min(top, below - 1) : below;
}

}  // namespace

ChartLayout lay_out_chart(std::span<const DayTally> days, const ChartArea& area) {
    ChartLayout layout;
    layout.plot_top = area.count_room;
    layout.base = std::max(area.height - area.label_room, layout.plot_top);
    layout.scale = kSmallestScale;
    for (const DayTally& day : days) {
        layout.scale = std::max(layout.scale, static_cast<int>(day.due));
    }
    if (days.empty()) {
        return layout;
    }
    const int count = static_cast<int>(days.size());
    for (int i = 0; i < count; ++i) {
        const DayTally& day = days[static_cast<std::size_t>(i)];
        ChartBar bar;
        bar.slot_left = i * area.width / count;
        bar.slot_right = (i + 1) * area.width / count;
        const int gap = std::max(1, (bar.slot_right - bar.slot_left) / (2 * kGapDivisor));
        bar.left = bar.slot_left + gap;
        bar.right = std::max(bar.left + 1, bar.slot_right - gap);
        const auto rested = static_cast<int>(day.rested);
        const auto worked = static_cast<int>(day.worked);
        const auto missed = static_cast<int>(day.missed);
        bar.rested_top = part_top(rested, rested, layout.base, layout);
        bar.worked_top = part_top(worked, rested + worked, bar.rested_top, layout);
        bar.missed_top = part_top(missed, rested + worked + missed, bar.worked_top, layout);
        layout.bars.push_back(bar);
    }
    return layout;
}

int bar_under(const ChartLayout& layout, int x) {
    for (std::size_t i = 0; i < layout.bars.size(); ++i) {
        if (x >= layout.bars[i].slot_left && x < layout.bars[i].slot_right) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace vistrel
