// What the guard keeps in the settings key for the next start: the mark of a compulsory rest under way, found after a
// copy killed mid-rest, and the record's rows that waited for their file when the program ended.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/desktop_guard.h"
#include "app/rest_history_record.h"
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

TEST(DesktopGuard, RowsWaitingForTheRecordsFileWhenTheProgramEndsAreRecordedAtTheNextStart) {
    namespace fs = std::filesystem;
    const RestRecordRow paused{44000.375, std::nullopt, std::nullopt, 5, 2, false, RestOutcome::paused};
    const RestRecordRow asleep{44000.5, std::nullopt, std::nullopt, 5, 2, false, RestOutcome::asleep};
    const fs::path dir = fs::temp_directory_path() / ("vistrel-guard-" + std::to_string(std::random_device()()));
    const fs::path path = dir / "history.csv";  // no folder yet: the file cannot be written, as when it is locked
    for (const bool writable_at_next_start : {true, false}) {
        SCOPED_TRACE(writable_at_next_start ? "the file can be written at the next start" : "it still cannot be");
        MemoryStore store;
        SilentDesktop desktop;
        {
            DesktopGuard guard(store, desktop);
            RestHistoryRecord record(path.native(), guard);
            record.record(paused);
            record.record(asleep);
        }
        if (writable_at_next_start) {
            fs::create_directories(dir);
        }
        DesktopGuard next_start(store, desktop);
        RestHistoryRecord record(path.native(), next_start);
        next_start.recover_from_last_run(&record);

        const std::vector<RestRecordRow> expected{paused, asleep};
        EXPECT_EQ(read_history(path.native()), writable_at_next_start ? expected : std::vector<RestRecordRow>());
        const auto kept = store.open_key(kSettingsKey)->read_string(kRowsWaitingValue);
        EXPECT_EQ(kept.has_value(), !writable_at_next_start);
        if (kept) {
            EXPECT_EQ(parse_history(*kept), expected);
        }
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace vistrel::app
