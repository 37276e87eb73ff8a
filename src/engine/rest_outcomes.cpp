/*
 * Decides what became of a rest from tick arithmetic on its start and the last input, then builds
 * the record rows for rests given or missed. It also lists when the timetable's rests fall due
 * within a span, every-day entries once for each day the span touches.
 */
#include "engine/rest_outcomes.h"

#include <algorithm>

namespace vistrel {

// For a 10-minute rest with start_tick 1000: input at tick 4000 gives 3000, inside the settling
// time, so it is not within; input at 900 wraps far above the length; input at 601000 gives
// exactly the length and is within.
bool input_within(const GivenRest& rest, std::uint32_t last_input_tick) {
    // Unsigned: input before the start wraps round to far more than any length, and the tick count's wrap is kept.
    const std::uint32_t into_rest = last_input_tick - rest.start_tick;
    return into_rest > kRestSettleMs && into_rest <= rest.length_ms();
}

bool rest_lasted(const GivenRest& rest, std::uint32_t now_tick) {
    // Unsigned subtraction keeps this right when the tick count wraps during the rest.
    return now_tick - rest.start_tick >= rest.length_ms();
}

RestOutcome outcome_at_end(const GivenRest& rest, std::uint32_t last_input_tick) {
    return rest.input_seen || input_within(rest, last_input_tick) ? RestOutcome::worked : RestOutcome::rested;
}

RestOutcome outcome_when_cut(const GivenRest& rest, std::uint32_t last_input_tick) {
    if (rest.compulsory) {
        return RestOutcome::ended;
    }
    return outcome_at_end(rest, last_input_tick) == RestOutcome::worked ? RestOutcome::worked : RestOutcome::ended;
}

// Every mode other than 0 and 1 is recorded as 2.
std::int32_t recorded_mode(std::int32_t rest_mode) {
    return rest_mode == 0 || rest_mode == 1 ? rest_mode : 2;
}

RestRecordRow given_row(const GivenRest& rest, std::optional<TDateTime> end, RestOutcome outcome) {
    return RestRecordRow{rest.due, rest.start, end, rest.minutes, rest.mode, rest.compulsory, outcome};
}

RestRecordRow missed_row(TDateTime due, std::uint32_t minutes, const Settings& settings, RestOutcome outcome) {
    return RestRecordRow{
        due, std::nullopt, std::nullopt, minutes, recorded_mode(settings.RestMode), settings.CompulsoryRest, outcome};
}

std::vector<RestOccurrence> rests_due_between(const TimerList& rests, TDateTime from, TDateTime to) {
    std::vector<RestOccurrence> due;
    // An empty or reversed span gives no times, and so does a NaN bound, since the comparison is
    // false.
    if (!(from < to)) {
        return due;
    }
    const auto inside = [&](TDateTime t) { return t >= from && t < to; };
    for (const TimerEntry& entry : rests) {
        if (day_part(entry.time) != 0) {
            if (inside(entry.time)) {
                due.push_back({entry.time, &entry});
            }
            continue;
        }
        // From 100.9 to 101.1, entry 0.95 gives 100.95 (inside) and 101.95 (not); entry 0.05 gives
        // 101.05 only.
        for (std::int64_t day = day_part(from); day <= day_part(to); ++day) {
            const TDateTime t = static_cast<double>(day) + entry.time;
            if (inside(t)) {
                due.push_back({t, &entry});
            }
        }
    }
    // A stable sort keeps the timetable's order among equal times. Each entry pointer points into
    // rests, so rests must outlive the result.
    std::stable_sort(due.begin(), due.end(),
                     [](const RestOccurrence& a, const RestOccurrence& b) { return a.due < b.due; });
    return due;
}

}  // namespace vistrel
