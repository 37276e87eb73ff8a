#pragma once

#include <span>
#include <string>

#include "engine/desktop.h"
#include "engine/key_value_store.h"
#include "engine/rest_record.h"
#include "engine/scheduler_events.h"

namespace vistrel::app {

/// Value under the settings key that is 1 while a compulsory rest keeps the task bars and the desktop hidden.
inline constexpr char kRestHidesDesktopValue[] = "RestHidesDesktop";
/// Value under the settings key beside it: the record's line for that rest, should it never reach its end.
inline constexpr char kRestUnderWayValue[] = "RestUnderWay";
/// And the record's lines that wait for its file (a spreadsheet holds it), one a line, should the program end first.
inline constexpr char kRowsWaitingValue[] = "RecordRowsWaiting";

/// Makes sure that a compulsory rest never leaves the task bars and the desktop hidden for good: a running rest is
/// marked in the settings key, so that the next start brings them back after a copy that was killed mid-rest, and a
/// crash brings them back before the process goes. The mark carries the rest's row for the record of rests, which
/// the next start writes as cut short. Beside it the guard keeps the record's rows that wait for its file, which the
/// next start records first, so that the program's end loses none of them.
class DesktopGuard final : public SchedulerEvents {
public:
    DesktopGuard(KeyValueStore& store, Desktop& desktop) : store_(store), desktop_(desktop) {}

    /// Shows the task bars and the desktop when the last copy ended during a compulsory rest, records that rest as
    /// cut short in record (when there is one), and clears the mark.
    void recover_from_last_run(RestRecord* record);
    /// Keeps the row of the compulsory rest under way with the mark, until the rest ends.
    void keep_cut_row(const RestRecordRow& if_cut);
    /// Keeps the lines of the record's rows that wait for its file, or clears them when none wait.
    void keep_waiting_rows(std::span<const std::string> lines);
    /// From here on an unhandled exception during a compulsory rest shows the task bars and the desktop it hid before
    /// the process ends.
    static void install_crash_filter();

    void rest_begin(const TimerEntry& entry) override;
    void rest_end() override;

private:
    void mark(bool hidden);

    KeyValueStore& store_;
    Desktop& desktop_;
};

}  // namespace vistrel::app
