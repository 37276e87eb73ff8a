// The record of rests: the row the scheduler writes for each rest, on the virtual clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/rest_outcomes.h"
#include "engine/scheduler.h"
#include "engine_rig.h"

namespace vistrel {
namespace {

using testing_fakes::clock_time;
using testing_fakes::date_time;
using testing_fakes::EngineRig;

// The record prints this date as 2024-05-18, and one day later (kDay + 1) as 2024-05-19.
const TDateTime kDay = date_time(2024, 5, 18);

// One step of a case: run the rig to the time of day t, then do what.
struct Step {
    // This is a time of day on kDay. The step runs the clock to it with run_until before calling
    // what.
    TDateTime t;
    // A step may act on the rig or check the record as it stands at that moment.
    std::function<void(EngineRig&)> what;
};

// The steps must be in order of their times, since each runs the clock forward to its own time.
struct RecordCase {
    const char* name;
    std::function<void(EngineRig&)> setup;  // timetable and settings, before the start at 09:00
    std::vector<Step> steps;
    TDateTime until;                // the clock then runs to this time of day (of the first day, or later)
    // Each row holds, in order: the due time, the start, the end, the length in minutes, two
    // setting fields and the outcome. A field is left empty where the rest had no such time.
    std::vector<std::string> rows;  // the record's lines, in order
};

// The helper does not call suspended(), so a case that needs the sleep notice calls it first. The
// clock is moved to the wake before resumed() is called.
void sleep_until(EngineRig& rig, TDateTime t) {
    rig.clock.sleep_until(kDay + t);
    rig.clock.run_for(0);
    rig.scheduler.resumed();
}

void input_between(EngineRig& rig, TDateTime from, TDateTime to) {
    // A span whose two ends are equal stands for one input at an instant, as the click helper
    // builds.
    rig.input.add_span(kDay + from, kDay + to);
}

// Each case runs on a fresh rig that keeps a record, started at 09:00. StartDummyTime is zeroed
// before setup, so no boot grace refuses rests unless a case's setup sets it again, as the grace
// case does.
void run_cases(const std::vector<RecordCase>& cases) {
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig(testing_fakes::kWithRecord, kDay + clock_time(9, 0));
        rig.settings.StartDummyTime = 0;
        c.setup(rig);
        rig.start();
        for (const Step& step : c.steps) {
            rig.clock.run_until(kDay + step.t);
            step.what(rig);
        }
        rig.clock.run_until(kDay + c.until);
        // The rows of the rests that ended or were not given are compared, and only those that
        // were written.
        EXPECT_EQ(rig.record.lines, c.rows);
    }
}

// The settings of a rest that is not compulsory, in dialog mode.
void dialog_rests(EngineRig& rig) {
    rig.settings.CompulsoryRest = false;
    // These rests give the rows the setting fields "0,0", where compulsory rests give "2,1".
    rig.settings.RestMode = 0;
}

TEST(SchedulerRecord, ARestThatRanIsRestedUnlessInputCameAfterItsFirstSeconds) {
    const auto compulsory_at_ten = [](EngineRig& rig) { rig.rest(clock_time(10, 0), 5); };
    const auto dialog_at_ten = [](EngineRig& rig) {
        dialog_rests(rig);
        rig.rest(clock_time(10, 0), 5);
    };
    // The due time and the start are equal here because the rest began on time. The end is ten
    // o'clock plus the 5 minutes.
    const std::string rested = "2024-05-18 10:00:00,2024-05-18 10:00:00,2024-05-18 10:05:00,5,2,1,rested";
    const std::string worked = "2024-05-18 10:00:00,2024-05-18 10:00:00,2024-05-18 10:05:00,5,2,1,worked";
    const std::string dialog_rested = "2024-05-18 10:00:00,2024-05-18 10:00:00,2024-05-18 10:05:00,5,0,0,rested";
    const std::string dialog_worked = "2024-05-18 10:00:00,2024-05-18 10:00:00,2024-05-18 10:05:00,5,0,0,worked";
    run_cases({
        {"no input at all", compulsory_at_ten, {}, clock_time(11, 0), {rested}},
        {"input before it and in its first five seconds only",
         [&](EngineRig& rig) {
             compulsory_at_ten(rig);
             // The input ends exactly at 10:00:05, which still falls within the first five
             // seconds, so the rest counts as rested.
             input_between(rig, clock_time(9, 30), clock_time(10, 0, 5));
         },
         {},
         clock_time(11, 0),
         {rested}},
        {"input just after its first five seconds",
         [&](EngineRig& rig) {
             compulsory_at_ten(rig);
             // The fourth argument is milliseconds: 10:00:05.001 is the first instant past the
             // five seconds, and it is enough to make the rest worked.
             input_between(rig, clock_time(10, 0, 5, 1), clock_time(10, 0, 6));
         },
         {},
         clock_time(11, 0),
         {worked}},
        {"input in its last second",
         [&](EngineRig& rig) {
             compulsory_at_ten(rig);
             input_between(rig, clock_time(10, 4, 59), clock_time(10, 5));
         },
         {},
         clock_time(11, 0),
         {worked}},
        {"input only after it",
         [&](EngineRig& rig) {
             compulsory_at_ten(rig);
             // The input starts half a second after the rest ended at 10:05, so it is not counted
             // against it.
             input_between(rig, clock_time(10, 5, 0, 500), clock_time(10, 30));
         },
         {},
         clock_time(11, 0),
         {rested}},
        {"not compulsory: judged at its planned end, by Timer1",
         [&](EngineRig& rig) {
             dialog_at_ten(rig);
             // A dialog rest is judged at its planned end, 10:05, by Timer1. Input between 10:02
             // and 10:03 inside that span makes the rest worked.
             input_between(rig, clock_time(10, 2), clock_time(10, 3));
         },
         {},
         clock_time(11, 0),
         {dialog_worked}},
        {"not compulsory, no input",
         dialog_at_ten,
         {{clock_time(10, 4, 59), [](EngineRig& rig) { EXPECT_TRUE(rig.record.lines.empty()); }}},
         clock_time(11, 0),
         {dialog_rested}},
        {"not compulsory, taken over by the next rest before its end: as far as it went",
         [&](EngineRig& rig) {
             dialog_at_ten(rig);
             // The 10:02 rest takes over. The first row ends at 10:02, and the second runs its
             // full 3 minutes, 10:02–10:05.
             rig.rest(clock_time(10, 2), 3);
         },
         {},
         clock_time(11, 0),
         {"2024-05-18 10:00:00,2024-05-18 10:00:00,2024-05-18 10:02:00,5,0,0,rested",
          "2024-05-18 10:02:00,2024-05-18 10:02:00,2024-05-18 10:05:00,3,0,0,rested"}},
        {"a rest on demand has no due time",
         compulsory_at_ten,
         {{clock_time(9, 30), [](EngineRig& rig) { rig.scheduler.rest_now(); }}},
         clock_time(11, 0),
         {",2024-05-18 09:30:00,2024-05-18 09:35:00,5,2,1,rested", rested}},
        {"a held rest begins later than it was due",
         [&](EngineRig& rig) {
             compulsory_at_ten(rig);
             // Held from 10:00 until busy ends at 10:20, the rest keeps its due time of 10:00 but
             // starts at 10:20 and ends at 10:25.
             rig.busy_between(clock_time(9, 50), clock_time(10, 20));
         },
         {},
         clock_time(11, 0),
         {"2024-05-18 10:00:00,2024-05-18 10:20:00,2024-05-18 10:25:00,5,2,1,rested"}},
        {"a compulsory rest through a sleep: the key that woke the computer is not work",
         compulsory_at_ten,
         {{clock_time(10, 1), [](EngineRig& rig) { sleep_until(rig, clock_time(10, 30)); }}},
         clock_time(11, 0),
         {"2024-05-18 10:00:00,2024-05-18 10:00:00,2024-05-18 10:30:00,5,2,1,rested"}},
        {"input before the sleep is work, seen when the computer went to sleep",
         [&](EngineRig& rig) {
             dialog_at_ten(rig);
             input_between(rig, clock_time(10, 1), clock_time(10, 2));
         },
         {{clock_time(10, 3),
           [](EngineRig& rig) {
               rig.scheduler.suspended();
               input_between(rig, clock_time(10, 30), clock_time(10, 30));
               // The input at 10:01–10:02 came before suspended(), so the rest is worked. The
               // input added at 10:30, the wake's own moment, does not change that.
               sleep_until(rig, clock_time(10, 30));
           }}},
         clock_time(11, 0),
         {dialog_worked}},
    });
}

TEST(SchedulerRecord, ARestCutShortIsEnded) {
    const auto compulsory_at_ten = [](EngineRig& rig) { rig.rest(clock_time(10, 0), 5); };
    const auto pause = [](EngineRig& rig) { rig.scheduler.change_run_or_pause(); };
    const auto quit = [](EngineRig& rig) { rig.scheduler.restore_desktop(); };
    // Each click is one input at the instant t, added as a span of zero length.
    const auto click = [](TDateTime t) { return [t](EngineRig& rig) { input_between(rig, t, t); }; };
    run_cases({
        {"paused during a compulsory rest, whatever the input",
         compulsory_at_ten,
         {{clock_time(10, 2), click(clock_time(10, 2))}, {clock_time(10, 2), pause}},
         clock_time(11, 0),
         {"2024-05-18 10:00:00,2024-05-18 10:00:00,2024-05-18 10:02:00,5,2,1,ended"}},
        {"the program ends during a compulsory rest; ending twice writes nothing more",
         compulsory_at_ten,
         {{clock_time(10, 3), quit}, {clock_time(10, 3), quit}},
         clock_time(11, 0),
         {"2024-05-18 10:00:00,2024-05-18 10:00:00,2024-05-18 10:03:00,5,2,1,ended"}},
        {"the program ends during a rest not compulsory, the user away",
         [](EngineRig& rig) {
             dialog_rests(rig);
             rig.rest(clock_time(10, 0), 5);
         },
         {{clock_time(10, 3), quit}},
         clock_time(11, 0),
         {"2024-05-18 10:00:00,2024-05-18 10:00:00,2024-05-18 10:03:00,5,0,0,ended"}},
        {"paused during a rest not compulsory: the click on pause is work",
         [](EngineRig& rig) {
             dialog_rests(rig);
             rig.rest(clock_time(10, 0), 5);
         },
         {{clock_time(10, 3), click(clock_time(10, 3))}, {clock_time(10, 3), pause}},
         clock_time(11, 0),
         {"2024-05-18 10:00:00,2024-05-18 10:00:00,2024-05-18 10:03:00,5,0,0,worked"}},
    });
}

TEST(SchedulerRecord, ACompulsoryRestLeavesItsRowForTheNextStartShouldTheProgramBeKilled) {
    EngineRig rig(testing_fakes::kWithRecord, kDay + clock_time(9, 0));
    rig.rest(clock_time(10, 0), 5);
    rig.start();
    rig.run_to(clock_time(10, 1));
    // While the rest runs, the row waits in under_way with an empty end and the outcome "ended".
    // No line is written until the rest is over.
    EXPECT_EQ(rig.record.under_way, "2024-05-18 10:00:00,2024-05-18 10:00:00,,5,2,1,ended");
    EXPECT_TRUE(rig.record.lines.empty());
}

TEST(SchedulerRecord, ARestNotGivenIsRecordedWithItsReason) {
    const auto two_rests = [](EngineRig& rig) {
        rig.rest(clock_time(10, 0), 5);
        rig.rest(clock_time(10, 30), 10);
    };
    const auto pause = [](EngineRig& rig) { rig.scheduler.change_run_or_pause(); };
    run_cases({
        {"due while paused, recorded at the resume",
         two_rests,
         {{clock_time(9, 30), pause},
          {clock_time(10, 40), [](EngineRig& rig) { EXPECT_TRUE(rig.record.lines.empty()); }},
          {clock_time(10, 40), pause}},
         clock_time(11, 0),
         {"2024-05-18 10:00:00,,,5,2,1,paused", "2024-05-18 10:30:00,,,10,2,1,paused"}},
        {"due while paused, recorded when the program ends paused; only once",
         two_rests,
         {{clock_time(9, 30), pause},
          {clock_time(10, 10), [](EngineRig& rig) { rig.scheduler.restore_desktop(); }},
          {clock_time(10, 10), [](EngineRig& rig) { rig.scheduler.restore_desktop(); }}},
         clock_time(11, 0),
         {"2024-05-18 10:00:00,,,5,2,1,paused"}},
        {"a timed pause over midnight: the rests of both days",
         two_rests,
         {{clock_time(10, 10), [](EngineRig& rig) { rig.scheduler.pause_for(kDay + 1 + clock_time(10, 15)); }}},
         1 + clock_time(11, 0),
         {"2024-05-18 10:00:00,2024-05-18 10:00:00,2024-05-18 10:05:00,5,2,1,rested",
          "2024-05-18 10:30:00,,,10,2,1,paused", "2024-05-19 10:00:00,,,5,2,1,paused",
          "2024-05-19 10:30:00,2024-05-19 10:30:00,2024-05-19 10:40:00,10,2,1,rested"}},
        {"due while asleep, recorded at the wake",
         two_rests,
         {{clock_time(9, 50), [](EngineRig& rig) { sleep_until(rig, clock_time(10, 35)); }}},
         clock_time(11, 0),
         {"2024-05-18 10:00:00,,,5,2,1,asleep", "2024-05-18 10:30:00,,,10,2,1,asleep"}},
        // The system's timer may fire within the millisecond its rest is due, or a little before it by the wall clock.
        {"its timer fires after the sleep notice, on time",
         two_rests,
         {{clock_time(9, 59, 30), [](EngineRig& rig) { rig.scheduler.suspended(); }}},
         clock_time(11, 0),
         {"2024-05-18 10:00:00,,,5,2,1,asleep",
          "2024-05-18 10:30:00,2024-05-18 10:30:00,2024-05-18 10:40:00,10,2,1,rested"}},
        {"its timer fires after the sleep notice, 5 ms early by the wall clock",
         two_rests,
         {{clock_time(9, 59, 30),
           [](EngineRig& rig) {
               rig.scheduler.suspended();
               // Setting the wall clock back 5 ms makes the timer fire at 09:59:29.995 by the wall
               // clock. The 10:00 rest is still recorded as asleep.
               rig.clock.set_now(kDay + clock_time(9, 59, 29, 995));
           }}},
         clock_time(11, 0),
         {"2024-05-18 10:00:00,,,5,2,1,asleep",
          "2024-05-18 10:30:00,2024-05-18 10:30:00,2024-05-18 10:40:00,10,2,1,rested"}},
        {"due during a compulsory rest that a sleep made longer",
         [](EngineRig& rig) {
             rig.rest(clock_time(10, 0), 5);
             // The sleep from 10:01 to 10:20 stretches the compulsory rest to the wake. The 10:03
             // rest, due during the sleep, is recorded as asleep first, because the longer rest's
             // row is written only when it ends, at 10:20.
             rig.rest(clock_time(10, 3), 5);
         },
         {{clock_time(10, 1), [](EngineRig& rig) { sleep_until(rig, clock_time(10, 20)); }}},
         clock_time(11, 0),
         {"2024-05-18 10:03:00,,,5,2,1,asleep",
          "2024-05-18 10:00:00,2024-05-18 10:00:00,2024-05-18 10:20:00,5,2,1,rested"}},
        {"refused in the minutes after the computer started",
         [](EngineRig& rig) {
             // A grace of 24 h 30 min reaches to 09:30, so the rest due at 09:10 is refused.
             rig.settings.StartDummyTime = 60 * 24 + 30;  // the rig's computer started 24 hours before 09:00
             rig.rest(clock_time(9, 10), 5);
         },
         {},
         clock_time(11, 0),
         {"2024-05-18 09:10:00,,,5,2,1,grace"}},
    });
}

TEST(SchedulerRecord, RestsThatJoinAHeldRestAreRowsOfTheirOwn) {
    const auto three_rests = [](EngineRig& rig) {
        rig.rest(clock_time(10, 0), 5);
        rig.rest(clock_time(10, 10), 10);
        rig.rest(clock_time(10, 20), 5);
    };
    run_cases({
        {"joined while held; the held rest is given with the longest length",
         [&](EngineRig& rig) {
             three_rests(rig);
             // Busy runs from 09:50 to 10:25. The joined rests' rows come first, because the held
             // rest's row is written only at its end: 10:25 plus the longest length, 10 minutes,
             // gives 10:35.
             rig.busy_between(clock_time(9, 50), clock_time(10, 25));
         },
         {},
         clock_time(11, 0),
         {"2024-05-18 10:10:00,,,10,2,1,joined", "2024-05-18 10:20:00,,,5,2,1,joined",
          "2024-05-18 10:00:00,2024-05-18 10:25:00,2024-05-18 10:35:00,10,2,1,rested"}},
        {"a rest on demand gives the held rest; busy still, the next rest is held in its turn",
         [&](EngineRig& rig) {
             three_rests(rig);
             // The rest asked for at 10:05 takes the held rest's due time and runs 10 minutes, to
             // 10:15. The 10:10 rest is joined, and the 10:20 rest, with busy still on, is held
             // until 10:45.
             rig.busy_between(clock_time(9, 50), clock_time(10, 45));
         },
         {{clock_time(10, 5), [](EngineRig& rig) { rig.scheduler.rest_now(); }}},
         clock_time(11, 0),
         {"2024-05-18 10:00:00,2024-05-18 10:05:00,2024-05-18 10:15:00,10,2,1,rested",
          "2024-05-18 10:10:00,,,10,2,1,joined",
          "2024-05-18 10:20:00,2024-05-18 10:45:00,2024-05-18 10:50:00,5,2,1,rested"}},
        {"a timetable rest within a rest on demand joins it",
         [&](EngineRig& rig) {
             dialog_rests(rig);
             // The rest asked for at 10:08 runs 10 minutes, to 10:18. The 10:10 rest joins it and
             // gets its row first, because the rest on demand writes its own row, with no due
             // time, only at its end.
             three_rests(rig);
         },
         {{clock_time(10, 8), [](EngineRig& rig) { rig.scheduler.rest_now(); }}},
         clock_time(11, 0),
         {"2024-05-18 10:00:00,2024-05-18 10:00:00,2024-05-18 10:05:00,5,0,0,rested",
          "2024-05-18 10:10:00,,,10,0,0,joined", ",2024-05-18 10:08:00,2024-05-18 10:18:00,10,0,0,rested",
          "2024-05-18 10:20:00,2024-05-18 10:20:00,2024-05-18 10:25:00,5,0,0,rested"}},
    });
}

TEST(SchedulerRecord, AHeldRestThatIsDroppedKeepsItsDueTimeAndNoStart) {
    // This builds a setup that holds the 10:00 rest under busy from 09:50 until the given time.
    // The cases choose how the hold ends.
    const auto held_from_ten = [](TDateTime busy_until) {
        return [busy_until](EngineRig& rig) {
            rig.rest(clock_time(10, 0), 5);
            rig.busy_between(clock_time(9, 50), busy_until);
        };
    };
    run_cases({
        {"by a pause",
         held_from_ten(clock_time(12, 0)),
         {{clock_time(10, 30), [](EngineRig& rig) { rig.scheduler.change_run_or_pause(); }}},
         clock_time(11, 0),
         {"2024-05-18 10:00:00,,,5,2,1,paused"}},
        {"by a sleep",
         held_from_ten(clock_time(12, 0)),
         {{clock_time(10, 30), [](EngineRig& rig) { sleep_until(rig, clock_time(10, 40)); }}},
         clock_time(11, 0),
         {"2024-05-18 10:00:00,,,5,2,1,asleep"}},
        {"at midnight: the user worked through it",
         held_from_ten(1 + clock_time(1, 0)),
         {},
         1 + clock_time(0, 30),
         {"2024-05-18 10:00:00,,,5,2,1,worked"}},
        {"by the program's end: worked through",
         held_from_ten(clock_time(12, 0)),
         {{clock_time(10, 30), [](EngineRig& rig) { rig.scheduler.restore_desktop(); }}},
         clock_time(11, 0),
         {"2024-05-18 10:00:00,,,5,2,1,worked"}},
    });
}

// The list holds two every-day rests and one rest dated for the next day. Each span includes its
// start and excludes its end. An empty span or a backward span yields nothing, and later days
// repeat only the every-day rests.
TEST(RestOutcomes, TheRestsDueInASpanAreEveryDayAndDatedOnesInOrder) {
    Schedule schedule;
    ASSERT_TRUE(insert_rest(schedule.rest_list, clock_time(10, 0), 5));
    ASSERT_TRUE(insert_rest(schedule.rest_list, clock_time(23, 0), 5));
    ASSERT_TRUE(insert_rest(schedule.rest_list, kDay + 1 + clock_time(8, 0), 5));
    struct Span {
        const char* name;
        TDateTime from;
        TDateTime to;
        std::vector<TDateTime> due;
    };
    const Span spans[] = {
        {"empty", kDay + clock_time(11, 0), kDay + clock_time(11, 0), {}},
        {"backwards", kDay + clock_time(11, 0), kDay + clock_time(9, 0), {}},
        {"its start in, its end out", kDay + clock_time(10, 0), kDay + clock_time(23, 0), {kDay + clock_time(10, 0)}},
        {"over midnight",
         kDay + clock_time(20, 0),
         kDay + 1 + clock_time(10, 30),
         {kDay + clock_time(23, 0), kDay + 1 + clock_time(8, 0), kDay + 1 + clock_time(10, 0)}},
        {"days on",
         kDay + 2,
         kDay + 4,
         {kDay + 2 + clock_time(10, 0), kDay + 2 + clock_time(23, 0), kDay + 3 + clock_time(10, 0),
          kDay + 3 + clock_time(23, 0)}},
    };
    for (const Span& span : spans) {
        SCOPED_TRACE(span.name);
        std::vector<TDateTime> due;
        for (const RestOccurrence& passed : rests_due_between(schedule.rest_list, span.from, span.to)) {
            due.push_back(passed.due);
        }
        ASSERT_EQ(due.size(), span.due.size());
        for (std::size_t i = 0; i < due.size(); ++i) {
            // Times are fractions of a day, so the due times are compared to within half a
            // millisecond.
            EXPECT_NEAR(due[i], span.due[i], 0.5 / kMsPerDay);
        }
    }
}

// input_within is true only for input after start + 5000 ms and up to start + minutes × 60000 ms,
// both counted on the wrapping 32-bit tick.
TEST(RestOutcomes, InputCountsAfterTheFirstSecondsUntilTheEndAcrossTheTickCountsWrap) {
    struct Case {
        const char* name;
        std::uint32_t start_tick;
        std::int64_t input_after_start_ms;
        bool within;
    };
    const Case cases[] = {
        {"before the start", 1000000, -1, false},
        {"at the start", 1000000, 0, false},
        {"at five seconds", 1000000, 5000, false},
        {"just after five seconds", 1000000, 5001, true},
        {"at its end", 1000000, 60000, true},
        {"after its end", 1000000, 60001, false},
        {"across the wrap", 0xFFFFF000u, 10000, true},
        {"before the start across the wrap", 0x00000100u, -0x1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GivenRest rest;
        rest.start_tick = c.start_tick;
        rest.minutes = 1;
        // The cast wraps the sum as a tick count does. For example, 0xFFFFF000 + 10000 becomes
        // 5904, and 0x100 − 0x1000 becomes 4294963456.
        const auto input = static_cast<std::uint32_t>(c.start_tick + c.input_after_start_ms);
        EXPECT_EQ(input_within(rest, input), c.within);
        // outcome_at_end gives worked exactly when input_within is true, and rested otherwise.
        EXPECT_EQ(outcome_at_end(rest, input), c.within ? RestOutcome::worked : RestOutcome::rested);
    }
}

}  // namespace
}  // namespace vistrel
