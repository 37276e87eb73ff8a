// A rest the user asks for, on the virtual clock.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scheduler.h"
#include "engine_rig.h"

namespace vistrel {
namespace {

using testing_fakes::carried_out;
using testing_fakes::clock_time;
using testing_fakes::date_time;
using testing_fakes::EngineRig;

const TDateTime kDay = date_time(2024, 5, 18);

// Each case sets up a timetable, runs the virtual clock to the request, calls rest_now, runs on to
// 12:00 and compares what was carried out. Where the expected length is derived, it is that of the
// next timetable rest: asked at 10:30 with rests at 10:00 (5 min) and 11:00 (10 min), the rest
// lasts 10 minutes.
TEST(SchedulerRestNow, GivesARestAsLongAsTheNextOneOfTheTimetable) {
    struct Case {
        const char* name;
        std::function<void(EngineRig&)> setup;
        TDateTime asked_at;
        bool given;
        std::vector<std::string> events;  // from the request on, up to 12:00
    };
    // Rests of 5 minutes at 10:00 and 10 minutes at 11:00, shared by most cases.
    const auto two_rests = [](EngineRig& rig) {
        rig.rest(clock_time(10, 0), 5);
        rig.rest(clock_time(11, 0), 10);
    };
    const Case cases[] = {
        {"as long as the next rest; that rest still comes at its time",
         two_rests,
         clock_time(10, 30),
         true,
         {"10:30:00.000 rest-now 10", "10:30:00.000 rest-begin 10", "10:40:00.000 rest-end",
          "11:00:00.000 rest-begin 10", "11:10:00.000 rest-end"}},
        {"a timetable rest within it is not given again; a task within it runs after it",
         [&](EngineRig& rig) {
             // Asked at 10:55, the 10-minute rest runs to 11:05 and spans the 11:00 rest, reported
             // as covered; the 10:58 reminder waits until the rest ends.
             two_rests(rig);
             rig.reminder(clock_time(10, 58), "tea");
         },
         clock_time(10, 55),
         true,
         {"10:55:00.000 rest-now 10", "10:55:00.000 rest-begin 10", "11:05:00.000 rest-end",
          "11:05:00.100 reminder tea", "11:05:00.200 covered 10"}},
        {"a timetable rest at its very end is not given again either",
         two_rests,
         clock_time(10, 50),
         true,
         {"10:50:00.000 rest-now 10", "10:50:00.000 rest-begin 10", "11:00:00.000 rest-end",
          "11:00:00.100 covered 10"}},
        {"after the day's last rest: as long as tomorrow's first",
         two_rests,
         clock_time(11, 30),
         true,
         {"11:30:00.000 rest-now 5", "11:30:00.000 rest-begin 5", "11:35:00.000 rest-end"}},
        {"no rest in the timetable: five minutes",
         [](EngineRig& rig) { rig.reminder(clock_time(10, 0), "tea"); },
         clock_time(9, 58),
         true,
         {"09:58:00.000 rest-now 5", "09:58:00.000 rest-begin 5", "10:03:00.000 rest-end",
          "10:03:00.100 reminder tea"}},
        {"in the warning's minute: the rest begins now and the warned one is not given again",
         [&](EngineRig& rig) {
             // 9:59:30 falls in the minute before the 10:00 rest, when the pre-reminder would be
             // shown.
             rig.settings.CompulsoryPremind = true;
             two_rests(rig);
         },
         clock_time(9, 59, 30),
         true,
         {"09:59:30.000 rest-now 5", "09:59:30.000 rest-begin 5", "10:04:30.000 rest-end", "10:04:30.100 covered 5",
          "10:59:00.000 pre-reminder", "11:00:00.000 rest-begin 10", "11:10:00.000 rest-end"}},
        {"not compulsory: the mode's action once, and a rest within its span is not given",
         [&](EngineRig& rig) {
             // With the rest not compulsory, mode 1 is reported once at 10:55, and the 11:00 rest
             // inside its 10 minutes is covered at 11:00 instead of given.
             rig.settings.CompulsoryRest = false;
             rig.settings.RestMode = 1;
             two_rests(rig);
         },
         clock_time(10, 55),
         true,
         {"10:55:00.000 rest-now 10", "10:55:00.000 rest 10 mode 1", "11:00:00.000 covered 10"}},
        {"within the boot grace: given, since the user asked",
         [&](EngineRig& rig) {
             // The 10:00 rest still falls in the grace and is skipped, but the request at 9:40 is
             // honoured.
             rig.settings.StartDummyTime = 60;
             two_rests(rig);
         },
         clock_time(9, 40),
         true,
         {"09:40:00.000 rest-now 5", "09:40:00.000 rest-begin 5", "09:45:00.000 rest-end", "10:00:00.000 rest-skipped",
          "11:00:00.000 rest-begin 10", "11:10:00.000 rest-end"}},
        {"while a rest waits: that rest is given now, the longer length",
         [&](EngineRig& rig) {
             // Busy from 9:50 to 10:45 holds the 15-minute 10:00 rest back; asking at 10:10 gives
             // that rest, at its 15 minutes, instead of the next rest's 10.
             rig.rest(clock_time(10, 0), 15);
             rig.rest(clock_time(11, 0), 10);
             rig.busy_between(clock_time(9, 50), clock_time(10, 45));
         },
         clock_time(10, 10),
         true,
         {"10:10:00.000 given 15", "10:10:00.000 rest-now 15", "10:10:00.000 rest-begin 15", "10:25:00.000 rest-end",
          "11:00:00.000 rest-begin 10", "11:10:00.000 rest-end"}},
        {"while a rest stands warned after busy: it begins now, without waiting out the minute",
         [&](EngineRig& rig) {
             // Busy until 10:10 leaves the 10:00 rest warned; asking 20 seconds later starts a
             // rest at once.
             rig.settings.CompulsoryPremind = true;
             two_rests(rig);
             rig.busy_between(clock_time(9, 50), clock_time(10, 10));
         },
         clock_time(10, 10, 20),
         true,
         {"10:10:20.000 rest-now 10", "10:10:20.000 rest-begin 10", "10:20:20.000 rest-end",
          "10:59:00.000 pre-reminder", "11:00:00.000 rest-begin 10", "11:10:00.000 rest-end"}},
        {"during a compulsory rest: nothing",
         two_rests,
         clock_time(10, 2),
         false,
         {"10:05:00.000 rest-end", "11:00:00.000 rest-begin 10", "11:10:00.000 rest-end"}},
    };
    // Each case gets a fresh rig, so nothing carries over between cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig(kDay + clock_time(9, 30), 60000u);
        c.setup(rig);
        rig.start();
        rig.run_to(c.asked_at);
        // Drops what happened before the request, so the expected list starts with it.
        rig.take_events();
        // The last case asks at 10:02, inside the running 10:00 rest, so false is expected and the
        // events go on as if nothing was asked.
        EXPECT_EQ(rig.scheduler.rest_now(), c.given);
        rig.run_to(clock_time(12, 0));
        EXPECT_EQ(carried_out(rig.take_events()), c.events);
        // Whatever the case, by 12:00 nothing waits on busy and the cursor, shell and tray are
        // back.
        EXPECT_FALSE(rig.busy.waiting());
        EXPECT_EQ(rig.desktop.cursor_count(), 0);
        EXPECT_TRUE(rig.desktop.shell_restored());
        EXPECT_TRUE(rig.tray.visible());
    }
}

TEST(SchedulerRestNow, WhilePausedNothingHappensAndThePauseStays) {
    // Both kinds of pause must survive the request.
    for (const bool timed : {false, true}) {
        SCOPED_TRACE(timed ? "a timed pause" : "an open-ended pause");
        EngineRig rig(kDay + clock_time(9, 30));
        rig.rest(clock_time(10, 0), 5);
        rig.start();
        if (timed) {
            // A timed pause ending at 10:30, so the 10:00 rest lies inside it.
            rig.scheduler.pause_for(kDay + clock_time(10, 30));
        } else {
            rig.scheduler.change_run_or_pause();
        }
        // Clears what the start and the pause produced, so only the request's own effects are
        // checked.
        rig.take_events();
        rig.take_calls();
        // The request is refused, the schedule stays paused and neither events nor calls are
        // produced.
        EXPECT_FALSE(rig.scheduler.rest_now());
        EXPECT_FALSE(rig.scheduler.running());
        EXPECT_TRUE(rig.take_events().empty());
        EXPECT_TRUE(rig.take_calls().empty());
    }
}

}  // namespace
}  // namespace vistrel
