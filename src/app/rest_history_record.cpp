#include "app/rest_history_record.h"

namespace vistrel::app {

void RestHistoryRecord::record(const RestRecordRow& row) {
    file_.record(row);
    if (on_row) {
        on_row(row);
    }
}

}  // namespace vistrel::app
