#pragma once

#include <cstdint>

#include "engine/date_time.h"

namespace vistrel {

/// What the schedule is doing, as the tray hint and the main window's status line tell it.
struct ScheduleState {
    enum class Kind {
        next_rest,     // the next rest begins at time and lasts minutes
        paused,        // paused until the user resumes
        paused_until,  // paused until time
        rest_held,     // a rest of minutes, due at time, waits for the user's full-screen work to end
        resting,       // a compulsory rest runs, with minutes left (whole minutes, rounded up)
        nothing_due,   // running, with no rest in the timetable
    };

    Kind kind = Kind::nothing_due;
    TDateTime time = 0.0;
    std::uint32_t minutes = 0;

    friend bool operator==(const ScheduleState&, const ScheduleState&) = default;
};

}  // namespace vistrel
