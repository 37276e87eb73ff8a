// The state in the words of the tray hint and the status line.
#include "engine/schedule_state.h"

#include <gtest/gtest.h>

#include <string>

#include "engine_rig.h"

namespace vistrel {
namespace {

using testing_fakes::date_time;
using Kind = ScheduleState::Kind;

// Each state is formatted in both languages: the next rest with its time of day and minutes,
// paused until a time to the minute, a held rest and resting with the minutes left, and nothing
// due as an empty string.
TEST(ScheduleStateText, TellsEachStateInEveryLanguage) {
    struct Case {
        const char* name;
        ScheduleState state;
        const char* chinese;
        const char* english;
    };
    const TDateTime day = date_time(2024, 5, 18);
    // A time 1e-10 of a day before 10:00 is shown as 10:00:00, while paused_until's 14:30:59 is
    // cut to 14:30; a date a day ahead shows only its time of day.
    const Case cases[] = {
        {"next rest",
         {Kind::next_rest, day + encode_time(0, 14, 0, 1, 0), 5},
         "下次休息 14:00:01（5 分钟）",
         "Next rest 14:00:01 (5 min)"},
        {"next rest tomorrow shows its time of day",
         {Kind::next_rest, day + 1 + encode_time(0, 0, 0, 1, 0), 60},
         "下次休息 00:00:01（60 分钟）",
         "Next rest 00:00:01 (60 min)"},
        {"a time a hair before a whole second",
         {Kind::next_rest, day + encode_time(0, 10, 0, 0, 0) - 1e-10, 1},
         "下次休息 10:00:00（1 分钟）",
         "Next rest 10:00:00 (1 min)"},
        {"paused", {Kind::paused}, "已暂停", "Paused"},
        {"paused until, to the minute",
         {Kind::paused_until, day + encode_time(0, 14, 30, 59, 0)},
         "暂停至 14:30",
         "Paused until 14:30"},
        {"paused until midnight", {Kind::paused_until, day + 1}, "暂停至 00:00", "Paused until 00:00"},
        {"rest held",
         {Kind::rest_held, day + encode_time(0, 14, 0, 1, 0), 5},
         "休息已推迟（全屏）",
         "Rest held (full screen)"},
        {"resting", {Kind::resting, 0.0, 3}, "休息中，还剩 3 分钟", "Resting, 3 min left"},
        {"nothing due", {Kind::nothing_due}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(state_text(c.state, Texts(Language::chinese)), c.chinese);
        EXPECT_EQ(state_text(c.state, Texts(Language::english)), c.english);
    }
}

}  // namespace
}  // namespace vistrel
