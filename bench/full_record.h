#pragma once

#include <cstdint>
#include <ostream>

#include "engine/rest_history.h"

namespace vistrel::bench {

/// Rests a day in a full record: one every half hour through a long working day.
inline constexpr int kRestsPerDay = 30;

/// Writes a full record as the program writes it: 400 days of rests up to today, with a mix of outcomes.
inline void write_full_record(std::ostream& out, std::int64_t today) {
    out << "\xEF\xBB\xBF" << kHistoryHeader << "\r\n";
    constexpr RestOutcome kOutcomes[] = {RestOutcome::rested, RestOutcome::worked, RestOutcome::rested,
                                         RestOutcome::paused, RestOutcome::rested, RestOutcome::asleep};
    for (std::int64_t day = today - kHistoryKeptDays + 1; day <= today; ++day) {
        for (int i = 0; i < kRestsPerDay; ++i) {
            const TDateTime due = static_cast<double>(day) + (7.0 + i * 0.5) / 24.0;
            const RestOutcome outcome = kOutcomes[(day + i) % 6];
            const bool ran = outcome == RestOutcome::rested || outcome == RestOutcome::worked;
            RestRecordRow row{due, std::nullopt, std::nullopt, 5, 0, true, outcome};
            if (ran) {
                row.start = due;
                row.end = add_minutes(due, 5);
            }
            out << history_line(row) << "\r\n";
        }
    }
}

}  // namespace vistrel::bench
