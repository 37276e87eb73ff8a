#pragma once

#include <cstdint>
#include <functional>

#include "app/desktop_guard.h"
#include "engine/rest_history.h"

namespace vistrel::app {

/// The record of rests as the program keeps it: each row the engine records is appended to history.csv and then
/// told to whoever shows the record; the row of a compulsory rest under way goes with the desktop guard's mark, so
/// that the next start records a rest that a killed copy cut short. A file that cannot be written never stops the
/// schedule: its rows wait (see HistoryFile).
class RestHistoryRecord final : public RestRecord {
public:
    RestHistoryRecord(NativePath path, DesktopGuard& guard) : file_(std::move(path)), guard_(guard) {}

    void record(const RestRecordRow& row) override;
    void rest_under_way(const RestRecordRow& if_cut) override { guard_.keep_cut_row(if_cut); }

    /// Drops the rows older than the record keeps, counted back from today.
    void drop_old_rows(std::int64_t today) { file_.drop_before(today - kHistoryKeptDays); }

    /// Where the record is.
    const NativePath& path() const { return file_.path(); }
    /// Called with each row once it is recorded (in the file, or waiting for it); empty: nobody listens.
    std::function<void(const RestRecordRow&)> on_row;

private:
    HistoryFile file_;
    DesktopGuard& guard_;
};

}  // namespace vistrel::app
