// The mark a compulsory rest leaves in the settings key: what the next start finds after a copy killed mid-rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop_guard.h"
#include "engine/memory_store.h"
#include "engine/rest_history.h"
#include "engine/settings.h"
#include "engine/silent_ports.h"

namespace vistrel::app {
namespace {

class RowsRecorded final : public RestRecord {
public:
    void record(const RestRecordRow& row) override { lines.push_back(history_line(row)); }

    std::vector<std::string> lines;
};

TEST(DesktopGuard, ARestCutShortByAKilledCopyIsRecordedOnceAtTheNextStart) {
    const RestRecordRow cut{44000.5, 44000.5, std::nullopt, 5, 0, true, RestOutcome::ended};
    struct Case {
        const char* name;
        bool rest_ended;  // the rest reached its end (or was cut and recorded) before the copy went
        std::vector<std::string> recorded;
    };
    const Case cases[] = {
        {"killed during the rest", false, {history_line(cut)}},
        {"ended as it should", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStore store;
        SilentDesktop desktop;
        {
            DesktopGuard guard(store, desktop);
            guard.rest_begin(TimerEntry{});
            guard.keep_cut_row(cut);
            if (c.rest_ended) {
                guard.rest_end();
            }
        }
        DesktopGuard next_start(store, desktop);
        RowsRecorded record;
        next_start.recover_from_last_run(&record);
        next_start.recover_from_last_run(&record);
        EXPECT_EQ(record.lines, c.recorded);
        EXPECT_FALSE(store.open_key(kSettingsKey)->value_exists(kRestUnderWayValue));
    }
}

}  // namespace
}  // namespace vistrel::app
