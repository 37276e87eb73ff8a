// The tool's commands run in-process at a chosen time.

#include "schedule_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace vistrel::tool {
namespace {

namespace fs = std::filesystem;

// Adds reminders through the tool at a fixed now of 08:00:00, then lists the file. A dated time is
// refused only when it is before now to the second, while a time with no date is always accepted.
// The listing holds just the three accepted entries, the daily one first.
TEST(ScheduleToolClock, ADatedTaskInTheCurrentSecondIsAcceptedAndOneSecondEarlierIsNot) {
    std::random_device random;
    // A random name keeps runs that share the temp directory from using the same file.
    const fs::path file = fs::temp_directory_path() / ("vistrel-clock-" + std::to_string(random()) + ".dat");
    const TDateTime now = encode_time(38490, 8, 0, 0, 0);  // 2005-05-18 08:00:00
    struct Case {
        const char* time;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"2005-05-18 07:59:59", kExitFailure, "您指定的时间已经过期！"},
        {"2005-05-17 23:00:00", kExitFailure, "您指定的时间已经过期！"},
        {"2005-05-18 08:00:00", kExitOk, ""},
        {"2005-05-18 08:00:01", kExitOk, ""},
        {"07:00:00", kExitOk, ""},  // every day: never too late
    };
    const Texts chinese(Language::chinese);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(run_schedule_tool({"add-reminder", file.string(), c.time, "x"}, now, chinese, out, err), c.status);
        // For accepted times the message is empty, and finding an empty string returns 0, so only
        // the status is checked.
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
    std::ostringstream shown;
    std::ostringstream err;
    EXPECT_EQ(run_schedule_tool({"show", file.string()}, now, chinese, shown, err), kExitOk);
    EXPECT_EQ(shown.str(),
              "reminder\t07:00:00\tx\n"
              "reminder\t2005-05-18 08:00:00\tx\n"
              "reminder\t2005-05-18 08:00:01\tx\n");
    fs::remove(file);
}

TEST(ScheduleToolClock, HistoryPrintsEachOfTheLastDaysUpToTodayOldestFirst) {
    std::random_device random;
    const fs::path file = fs::temp_directory_path() / ("vistrel-history-" + std::to_string(random()) + ".csv");
    {
        std::ofstream out(file, std::ios::binary);
        out << "\xEF\xBB\xBF"
               "due,start,end,minutes,mode,compulsory,outcome\r\n"
               "2005-05-16 09:00:00,2005-05-16 09:00:00,2005-05-16 09:05:00,5,0,1,rested\r\n"
               "2005-05-16 10:00:00,2005-05-16 10:00:00,2005-05-16 10:05:00,5,0,1,worked\r\n"
               "2005-05-18 07:00:00,,,5,0,1,paused\r\n"
               ",2005-05-18 07:30:00,2005-05-18 07:40:00,10,0,1,rested\r\n";
    }
    const TDateTime now = encode_time(38490, 8, 0, 0, 0);  // 2005-05-18 08:00:00
    const Texts english(Language::english);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run_schedule_tool({"history", file.string(), "--days", "3"}, now, english, out, err), kExitOk);
    // Three days back from 2005-05-18 gives the 16th, 17th and 18th, and the empty 17th is still
    // printed. Traced through the data, the fields read as entries, rested, worked, paused and
    // rested minutes. The 16th has one rested and one worked row of 5 minutes each, yet only 5 is
    // shown. The 18th counts the paused row and the row with no due time, which falls on its start
    // day, for 10 minutes.
    EXPECT_EQ(out.str(),
              "2005-05-16\t2\t1\t1\t0\t5\n"
              "2005-05-17\t0\t0\t0\t0\t0\n"
              "2005-05-18\t2\t1\t0\t1\t10\n");
    EXPECT_EQ(err.str(), "");

    // 0 and 401 fall outside 1-400. x and 3x are not whole numbers, so a trailing letter is
    // refused too.
    for (const char* days : {"0", "401", "x", "3x"}) {
        SCOPED_TRACE(days);
        std::ostringstream refused;
        EXPECT_EQ(run_schedule_tool({"history", file.string(), "--days", days}, now, english, out, refused),
                  kExitUsage);
        EXPECT_NE(refused.str().find("invalid value for --days '" + std::string(days) + "': expected 1-400"),
                  std::string::npos)
            << refused.str();
    }
    fs::remove(file);
}

}  // namespace
}  // namespace vistrel::tool
