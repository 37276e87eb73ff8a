// Months of virtual days with random spans of full-screen work, rests asked for, timed and open-ended pauses, sleeps,
// clock steps and option changes. A watcher that knows nothing of the scheduler's inner state holds it to the rules
// users read:
// - no rest of the timetable begins while the user is busy and HoldWhenBusy is set;
// - a held rest given when busy ends comes, as a compulsory rest with the warning enabled, exactly a minute after
//   its warning;
// - no rest of the timetable begins within a rest given off its time (asked for, or held and given late);
// - one rest waits at a time, and the port is waited on exactly while it does; a wait ends in a rest given or
//   dropped, and only a waiting rest is joined;
// - no warning breaks into full-screen work;
// - a timed pause ends at its moment of the wall clock (at once when a sleep or a clock step passed it), unless
//   something ended it first;
// - nothing runs while paused, and Timer1 runs while paused only for a timed pause's end;
// - what a rest hides is back when no rest runs.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <random>
#include <sstream>

#include "engine/scheduler.h"
#include "engine_rig.h"

namespace vistrel {
namespace {

using testing_fakes::clock_text;
using testing_fakes::clock_time;
using testing_fakes::date_time;
using testing_fakes::EngineRig;

constexpr std::int64_t kDayMs = 86400000;

class Watcher final : public SchedulerEvents {
public:
    void attach(EngineRig& rig) { rig_ = &rig; }

    // The driver's own moves.
    void asked_for_rest() { on_demand_ = true; }
    void rest_refused() { on_demand_ = false; }
    void paused_until(std::int64_t end) {
        pause_end_ = end;
        pause_end_exact_ = true;
    }
    void pause_toggled() { pause_end_.reset(); }
    // A sleep or a clock step may move a timed pause's end off its moment, to the wake or at once.
    void pause_end_loosened() { pause_end_exact_ = false; }
    void clock_set() {
        pause_end_loosened();
        unscheduled_until_.reset();  // what falls due again after a clock set back runs again
    }
    void options_changed() { options_changed_at_ = wall(); }

    void rest_begin(const TimerEntry& entry) override {
        note("rest-begin");
        rest_starts(entry, true);
    }
    void rest(const TimerEntry& entry, std::int32_t) override {
        note("rest");
        rest_starts(entry, false);
    }
    void rest_end() override {
        note("rest-end");
        if (unscheduled_) {
            unscheduled_until_ = wall();
        }
    }
    void pre_reminder() override {
        note("pre-reminder");
        if (rig_->settings.HoldWhenBusy) {
            expect(!rig_->busy.busy(), "a warning broke into full-screen work");
        }
        if (given_at_ == wall() && holding_ == Holding::given) {
            warned_start_ = wall() + 60000;
        }
    }
    void rest_held(const TimerEntry&) override {
        note("held");
        expect(holding_ == Holding::none || holding_ == Holding::given, "a rest held while another waits");
        holding_ = Holding::waiting;
        warned_start_.reset();
    }
    void rest_joined(const TimerEntry&) override {
        note("joined");
        expect(holding_ != Holding::none, "a rest joined none");
    }
    void held_rest_given(const TimerEntry&) override {
        note("given");
        expect(holding_ == Holding::waiting, "a rest given that did not wait");
        holding_ = Holding::given;
        given_at_ = wall();
    }
    void held_rest_dropped(const TimerEntry&) override {
        note("dropped");
        expect(holding_ != Holding::none, "a rest dropped that did not wait");
        holding_ = Holding::none;
        warned_start_.reset();
    }
    void rest_on_demand(const TimerEntry&) override {
        note("rest-now");
        expect(on_demand_, "a rest asked for that nobody asked for");
    }
    void pause_ended() override {
        note("pause-ended");
        expect(pause_end_.has_value(), "a pause ended by itself that had no end");
        expect(pause_end_exact_ ? *pause_end_ == wall() : *pause_end_ <= wall(), "a timed pause ended off its moment");
        pause_end_.reset();
    }

    void check_state() {
        const Scheduler& scheduler = rig_->scheduler;
        const bool waits = scheduler.state().kind == ScheduleState::Kind::rest_held;
        expect(rig_->busy.waiting() == waits, "the port is waited on while no rest waits, or the other way round");
        expect(!waits || holding_ == Holding::waiting, "a rest waits that was not held");
        if (!scheduler.rest_held() && holding_ == Holding::waiting) {
            expect(false, "a held rest vanished without being given or dropped");
        }
        expect(scheduler.running() || !rig_->Timer1.running() || pause_end_.has_value(),
               "Timer1 runs during an open-ended pause");
        expect(!pause_end_ || !scheduler.running(), "a timed pause ended without telling");
        expect(!pause_end_ || wall() < *pause_end_, "a timed pause outlived its end");
        if (!scheduler.rest_in_progress()) {
            expect(rig_->desktop.cursor_count() == 0 && rig_->desktop.shell_restored(), "the desktop left hidden");
        }
    }

    void note(const std::string& what) {
        history_.push_back(clock_text(rig_->clock, rig_->events.first_day()) + " " + what);
        if (history_.size() > 30) {
            history_.pop_front();
        }
    }
    int failures() const { return failures_; }
    int rests() const { return rests_; }
    int holds_given() const { return holds_given_; }

private:
    enum class Holding { none, waiting, given };

    std::int64_t wall() const { return rig_->clock.wall_ms(); }

    void rest_starts(const TimerEntry& entry, bool compulsory) {
        ++rests_;
        expect(rig_->scheduler.running(), "a rest while paused");
        const bool on_demand = std::exchange(on_demand_, false);
        const bool held = holding_ == Holding::given;
        if (held) {
            ++holds_given_;
            holding_ = Holding::none;
            if (!on_demand && warned_start_ && options_changed_at_ < given_at_) {
                expect(wall() == *warned_start_, "a held rest did not begin a minute after its warning");
            }
            if (!on_demand && rig_->settings.HoldWhenBusy) {
                expect(!rig_->busy.busy(), "a held rest began while the user was busy again");
            }
        }
        warned_start_.reset();
        unscheduled_ = on_demand || held;
        if (unscheduled_) {
            unscheduled_from_ = wall();
            // A compulsory one ends by its ticks (or at a wake), told by rest_end.
            unscheduled_until_ = compulsory ? std::optional<std::int64_t>{}
                                            : std::optional<std::int64_t>{wall() + entry.break_minutes() * 60000LL};
            return;
        }
        if (rig_->settings.HoldWhenBusy) {
            expect(!rig_->busy.busy(), "a rest of the timetable began while the user was busy");
        }
        expect(!unscheduled_until_ || wall() > *unscheduled_until_ || wall() < unscheduled_from_,
               "a rest of the timetable began within a rest given off its time");
    }

    void expect(bool holds, const char* what) {
        if (!holds && ++failures_ <= 5) {
            std::ostringstream history;
            for (const std::string& line : history_) {
                history << "\n  " << line;
            }
            ADD_FAILURE() << what << " at " << clock_text(rig_->clock, rig_->events.first_day())
                          << ", after:" << history.str();
        }
    }

    EngineRig* rig_ = nullptr;
    Holding holding_ = Holding::none;
    bool on_demand_ = false;
    bool unscheduled_ = false;
    std::int64_t unscheduled_from_ = 0;
    std::optional<std::int64_t> unscheduled_until_;
    std::int64_t given_at_ = -1;
    std::optional<std::int64_t> warned_start_;
    std::optional<std::int64_t> pause_end_;
    bool pause_end_exact_ = true;
    std::int64_t options_changed_at_ = -1;
    int rests_ = 0;
    int holds_given_ = 0;
    int failures_ = 0;
    std::deque<std::string> history_;
};

class Driver {
public:
    Driver(unsigned seed, EngineRig& rig, Watcher& watcher) : random_(seed), rig_(rig), watcher_(watcher) {}

    void fill() {
        for (int i = pick(8, 30); i > 0; --i) {
            (void)insert_rest(rig_.schedule.rest_list, random_time(), static_cast<unsigned>(pick(1, 15)));
        }
        for (int i = pick(2, 10); i > 0; --i) {
            TaskPayload payload;
            payload.remind_info = "note";
            (void)insert_task(rig_.schedule.task_list, random_time(), ENTRY_TASK, payload);
        }
    }

    void run(std::int64_t days) {
        const std::int64_t end = rig_.clock.elapsed() + days * kDayMs;
        next_move_ = rig_.clock.elapsed();
        while (rig_.clock.elapsed() < end && watcher_.failures() == 0) {
            std::int64_t step = next_move_ - rig_.clock.elapsed();
            const std::int64_t to_timer = rig_.clock.next_due_in();
            if (to_timer >= 0) {
                step = std::min(step, to_timer);
            }
            rig_.clock.run_for(step);
            if (rig_.clock.elapsed() >= next_move_) {
                move();
                next_move_ = rig_.clock.elapsed() + pick(30, 6 * 3600) * 1000LL + pick(0, 9) * 100;
            }
            watcher_.check_state();
        }
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

    TDateTime random_time() {
        return clock_time(static_cast<unsigned>(pick(0, 23)), static_cast<unsigned>(pick(0, 59)),
                          static_cast<unsigned>(pick(0, 59)));
    }

    void move() {
        const int kind = pick(0, 99);
        if (kind < 35) {
            // Full-screen work from now or a little later, for minutes to hours.
            const std::int64_t from = rig_.clock.wall_ms() + pick(0, 600) * 1000LL;
            rig_.busy.add_span(ms_to_time(from), ms_to_time(from + pick(1, 150) * 60000LL));
        } else if (kind < 50) {
            watcher_.note("rest now");
            watcher_.asked_for_rest();
            if (!rig_.scheduler.rest_now()) {
                watcher_.rest_refused();
            }
        } else if (kind < 62) {
            const std::int64_t end = rig_.clock.wall_ms() + pick(1, 180) * 60000LL;
            watcher_.note("pause for");
            watcher_.paused_until(end);
            rig_.scheduler.pause_for(ms_to_time(end));
        } else if (kind < 70) {
            watcher_.note(rig_.scheduler.running() ? "pause" : "resume");
            watcher_.pause_toggled();
            rig_.scheduler.change_run_or_pause();
        } else if (kind < 78) {
            watcher_.note("sleep");
            watcher_.pause_end_loosened();
            rig_.scheduler.suspended();
            rig_.clock.sleep_until(ms_to_time(rig_.clock.wall_ms() + pick(60, 4 * 3600) * 1000LL));
            rig_.clock.run_for(0);
            rig_.scheduler.resumed();
        } else if (kind < 84) {
            watcher_.note("clock set");
            watcher_.clock_set();
            rig_.clock.set_now(ms_to_time(rig_.clock.wall_ms() + pick(-7200, 7200) * 1000LL));
            rig_.scheduler.time_changed();
        } else {
            watcher_.options_changed();
            switch (pick(0, 2)) {
                case 0:
                    rig_.settings.CompulsoryRest = !rig_.settings.CompulsoryRest;
                    break;
                case 1:
                    rig_.settings.CompulsoryPremind = !rig_.settings.CompulsoryPremind;
                    break;
                default:
                    rig_.settings.HoldWhenBusy = chance(0.8);
                    break;
            }
        }
    }

    std::mt19937 random_;
    EngineRig& rig_;
    Watcher& watcher_;
    std::int64_t next_move_ = 0;
};

TEST(SchedulerRestControlSimulation, MonthsOfBusySpansPausesAndRestsAskedForKeepEveryRule) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Watcher watcher;
        EngineRig rig(date_time(2024, 1, 1) + clock_time(8, 0), kDayMs, &watcher);
        watcher.attach(rig);
        rig.settings.CompulsoryPremind = true;
        Driver driver(seed, rig, watcher);
        driver.fill();
        rig.start();
        driver.run(90);
        EXPECT_EQ(watcher.failures(), 0);
        EXPECT_GT(watcher.rests(), 500);
        EXPECT_GT(watcher.holds_given(), 20);
    }
}

}  // namespace
}  // namespace vistrel
