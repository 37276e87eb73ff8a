/*
 * Drives a busy-state watcher on a virtual clock. Busy spans are added, a wait starts at 10:00,
 * and the clock runs forward to see when, and how often, the wait's callback fires. The second
 * test starts a wait, gives it up after a minute, and checks two things: the clock has nothing
 * left due, and the callback never runs.
 */
#include "engine/virtual_busy_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine_rig.h"

namespace vistrel {
namespace {

using testing_fakes::clock_time;
using testing_fakes::date_time;

const TDateTime kDay = date_time(2024, 5, 18);

TEST(VirtualBusyState, AWaitEndsAtTheEndOfBusy) {
    struct Case {
        const char* name;
        std::vector<std::pair<TDateTime, TDateTime>> spans;
        std::function<void(VirtualClock&)> meanwhile;  // at 10:05, while waiting
        std::int64_t ended_after_ms;                   // from 10:00, by the elapsed time
    };
    // Every wait starts at 10:00. The merged spans 9:00 to 11:00 end 60 minutes later, at 3600000
    // ms. With no span covering 10:00, the end still comes 1 ms in, once the clock runs, not
    // during the call. After the jump back to 9:50 at 10:05, busy ends at 10:10 by the new clock;
    // that is 5 + 20 = 25 minutes of running, or 1500000 ms.
    const Case cases[] = {
        {"one span", {{clock_time(9, 0), clock_time(10, 30)}}, [](VirtualClock&) {}, 1800000},
        {"spans that overlap or meet are one",
         {{clock_time(9, 0), clock_time(10, 30)},
          {clock_time(10, 20), clock_time(10, 40)},
          {clock_time(10, 40), clock_time(11, 0)}},
         [](VirtualClock&) {},
         3600000},
        {"not busy at the wait: it ends at once", {{clock_time(11, 0), clock_time(12, 0)}}, [](VirtualClock&) {}, 1},
        {"the clock set back into busy: the wait lasts until busy ends by the new clock",
         {{clock_time(9, 0), clock_time(10, 10)}},
         [](VirtualClock& clock) { clock.set_now(kDay + clock_time(9, 50)); },
         1500000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualClock clock(kDay + clock_time(10, 0));
        VirtualBusyState busy(clock);
        for (const auto& [from, to] : c.spans) {
            busy.add_span(kDay + from, kDay + to);
        }
        int ended = 0;
        std::int64_t ended_at = -1;
        busy.wait_until_not_busy([&] {
            ++ended;
            ended_at = clock.elapsed();
            EXPECT_FALSE(busy.busy());
        });
        clock.run_for(300000);
        c.meanwhile(clock);
        // Four hours outruns every expected end, so a count of 1 also shows the callback is not
        // repeated.
        clock.run_for(4 * 3600000);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(ended_at, c.ended_after_ms);
        EXPECT_FALSE(busy.waiting());
    }
}

TEST(VirtualBusyState, AWaitGivenUpNeverEnds) {
    VirtualClock clock(kDay + clock_time(10, 0));
    VirtualBusyState busy(clock);
    busy.add_span(kDay + clock_time(9, 0), kDay + clock_time(10, 30));
    bool ended = false;
    busy.wait_until_not_busy([&] { ended = true; });
    clock.run_for(60000);
    busy.stop_waiting();
    EXPECT_EQ(clock.next_due_in(), -1) << "nothing is watched any more";
    clock.run_for(3600000);
    EXPECT_FALSE(ended);
    EXPECT_EQ(busy.stops(), 1);
}

}  // namespace
}  // namespace vistrel
