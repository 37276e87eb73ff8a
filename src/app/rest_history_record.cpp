/*
 * Writes each row to the file, passes waiting rows to the guard, then calls on_row.
 */
#include "app/rest_history_record.h"

namespace vistrel::app {

void RestHistoryRecord::record(const RestRecordRow& row) {
    file_.record(row);
    guard_.keep_waiting_rows(file_.waiting());
    if (on_row) {
        on_row(row);
    }
}

}  // namespace vistrel::app
