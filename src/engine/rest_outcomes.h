#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/rest_record.h"
#include "engine/settings.h"
#include "engine/timetable.h"

namespace vistrel {

// The rules that tell what became of a rest, kept apart from the scheduler that applies them.

/// Input in a rest's first seconds is the user letting go of the keyboard and the mouse, not work.
inline constexpr std::uint32_t kRestSettleMs = 5000;

/// A rest that began and whose outcome is not known yet.
struct GivenRest {
    std::optional<TDateTime> due;  // none for a rest on demand
    TDateTime start = 0.0;
    std::uint32_t start_tick = 0;
    std::uint32_t minutes = 0;
    std::int32_t mode = 0;
    bool compulsory = false;
    bool input_seen = false;  // a reading taken before its end (at a sleep) already found input within it

    std::uint32_t length_ms() const { return minutes * 60000u; }
};

/// Whether the last input, at last_input_tick, came within the rest: after its first seconds and not after its end.
/// Input after the end belongs to what came next: a key that woke the computer, or a touch just before a late tick.
bool input_within(const GivenRest& rest, std::uint32_t last_input_tick);
/// Whether the rest has lasted its length at now_tick.
bool rest_lasted(const GivenRest& rest, std::uint32_t now_tick);

/// A rest that ran its length (or until another rest took over from it): worked when input came within it.
RestOutcome outcome_at_end(const GivenRest& rest, std::uint32_t last_input_tick);
/// A rest cut short by a pause or the program's end: a compulsory rest is ended; one that is not compulsory was
/// worked through when input came, else it ended with the program or the pause.
RestOutcome outcome_when_cut(const GivenRest& rest, std::uint32_t last_input_tick);

/// The row of a rest that ran, up to end (none when nobody saw its end).
RestRecordRow given_row(const GivenRest& rest, std::optional<TDateTime> end, RestOutcome outcome);
/// The row of a rest that was not given, with the settings in force.
RestRecordRow missed_row(TDateTime due, std::uint32_t minutes, const Settings& settings, RestOutcome outcome);
/// The rest mode as the record keeps it: any mode but dialog and display off starts the screen saver.
std::int32_t recorded_mode(std::int32_t rest_mode);

/// One time a rest of the timetable falls due.
struct RestOccurrence {
    TDateTime due = 0.0;
    const TimerEntry* entry = nullptr;
};
/// The times the rests of the timetable fall due from from (included) until to (left out), in order: the every-day
/// rests on each day of the span, the dated ones on their date.
std::vector<RestOccurrence> rests_due_between(const TimerList& rests, TDateTime from, TDateTime to);

}  // namespace vistrel
