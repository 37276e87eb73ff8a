#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/date_time.h"

namespace vistrel {

/// What became of a rest.
enum class RestOutcome : std::uint8_t {
    rested,  // it ran its length and the user left keyboard and mouse alone after its first seconds
    worked,  // it ran, but the user went on working
    ended,   // a compulsory rest cut short: quit, log-off, pause, or found cut at the next start
    paused,  // due while the schedule was paused
    asleep,  // due while the computer slept
    grace,   // due in the first minutes after the computer started
    joined,  // due while another rest was held, and given with it
};

/// The outcome's name in the record ("rested", ...).
std::string_view outcome_name(RestOutcome outcome);
/// The outcome of a name; nothing for a name the record does not use.
std::optional<RestOutcome> outcome_of(std::string_view name);

/// One rest as the record keeps it; times are local.
struct RestRecordRow {
    std::optional<TDateTime> due;    // the timetable time it fell due; none for a rest on demand
    std::optional<TDateTime> start;  // when it really began; none when it did not run
    std::optional<TDateTime> end;    // when it really ended; none when it did not run
    std::uint32_t minutes = 0;       // its length
    std::int32_t mode = 0;           // 0 dialog, 1 display off, 2 screen saver
    bool compulsory = false;
    RestOutcome outcome = RestOutcome::rested;

    friend bool operator==(const RestRecordRow&, const RestRecordRow&) = default;
};

/// Where the engine keeps the fate of each rest once it is known.
class RestRecord {
public:
    virtual ~RestRecord() = default;
    virtual void record(const RestRecordRow& row) = 0;
    /// A compulsory rest began: if_cut is its row should the program never see its end (it was killed), to be
    /// recorded at the next start.
    virtual void rest_under_way(const RestRecordRow& /*if_cut*/) {}
};

}  // namespace vistrel
