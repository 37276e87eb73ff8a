/*
 * Tests the rest session through EngineRig, whose fake clock is moved on with run_to and whose
 * recorded calls are taken and cleared with take_calls. Each test builds a timetable with a rest
 * at 10:00 and starts the engine. It then compares the call log with expected sequences built from
 * rest_dialog, kHide and kRestore, cut per second with slice where needed. Cases cover compulsory
 * and optional rests in each mode, the one-hour cap even when the clock is set back, the language
 * of the texts, and the pre-reminder that hides the tray icon until the rest ends or fails to
 * begin.
 */
#include "engine/rest_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine_rig.h"

namespace vistrel {
namespace {

using testing_fakes::CallLog;
using testing_fakes::clock_time;
using testing_fakes::date_time;
using testing_fakes::EngineRig;

// Every time in these tests is this day plus a clock_time, so end times can be compared as whole
// dates.
const TDateTime kDay = date_time(2024, 5, 18);
const std::string kRestDialog = "到了休息的时间了，请珍重身体！\r\n倒计时：";
const std::string kPreReminder = "ShowMessage(请作好准备，一分钟内将进入强制休息模式！|posted)";

// Builds the exact MessageDlg call the dialog mode records, with the seconds left appended to
// kRestDialog. For example, rest_dialog(60) ends in "60", then the dialog's title, 0 and posted.
std::string rest_dialog(int countdown) {
    return "MessageDlg(" + kRestDialog + std::to_string(countdown) + "|定时提醒|0|posted)";
}

// Gives at most length calls starting at from, clamped to the end of the log so a short log gives
// a shorter slice; from must not be past the end.
CallLog slice(const CallLog& calls, std::size_t from, std::size_t length) {
    return CallLog(calls.begin() + static_cast<std::ptrdiff_t>(from),
                   calls.begin() + static_cast<std::ptrdiff_t>(std::min(from + length, calls.size())));
}

// The task bars of every monitor go with the desktop.
const CallLog kHide = {"tray.hide", "cursor.hide", "hide.Shell_TrayWnd", "hide.Shell_SecondaryTrayWnd", "hide.ProgMan"};
// On restoring, the cursor comes back before the tray icon and the shell windows.
const CallLog kRestore = {"cursor.show", "tray.show", "show.Shell_TrayWnd", "show.Shell_SecondaryTrayWnd",
                          "show.ProgMan"};

// A rest at 10:00 of the given length, the schedule started half a minute before.
struct RestRig : EngineRig {
    // The clock starts at 9:59:30, so the rest is reached by run_to after start() without a
    // pre-reminder; compulsory unless told otherwise.
    RestRig(int mode, unsigned minutes, bool compulsory = true) : EngineRig(kDay + clock_time(9, 59, 30)) {
        settings.RestMode = mode;
        settings.CompulsoryRest = compulsory;
        rest(clock_time(10, 0), minutes);
    }
};

// Mode 0 is the dialog; a 2-minute compulsory rest counts down from 120.
TEST(RestSession, CompulsoryDialogRestCountsDownOncePerSecondAndRestoresAtTheEnd) {
    RestRig rig(0, 2);
    rig.start();
    rig.run_to(clock_time(10, 0));
    ASSERT_TRUE(rig.scheduler.rest_in_progress());
    CallLog expected_start = kHide;
    // At the start, the hiding calls come first, then one dialog round: tray minimized, old dialog
    // closed, new one posted.
    expected_start.insert(expected_start.end(), {"tray.Minimize", "CloseDialog", rest_dialog(120)});
    EXPECT_EQ(rig.take_calls(), expected_start);
    // The end is fixed when the rest begins: 10:00 plus the 2-minute entry.
    EXPECT_EQ(time_to_ms(rig.scheduler.rest_session().end_time()), time_to_ms(kDay + clock_time(10, 2)));

    // One millisecond short of the end leaves 119 more ticks (seconds 1 to 119), each of three
    // calls, so 357 calls.
    rig.run_to(clock_time(10, 1, 59, 999));
    const CallLog ticks = rig.take_calls();
    ASSERT_EQ(ticks.size(), 119u * 3);
    // Tick s is the slice starting at 3*(s-1) and shows 120-s; tick 1 shows 119 and tick 119 shows
    // 1, so 0 is never shown.
    for (int second = 1; second < 120; ++second) {
        SCOPED_TRACE(second);
        EXPECT_EQ(slice(ticks, 3 * static_cast<std::size_t>(second - 1), 3),
                  (CallLog{"tray.Minimize", "CloseDialog", rest_dialog(120 - second)}));
    }

    // At exactly 10:02 the desktop is restored and the dialog closed, with no further tick.
    rig.run_to(clock_time(10, 2));
    CallLog expected_end = kRestore;
    expected_end.push_back("CloseDialog");
    EXPECT_EQ(rig.take_calls(), expected_end);
    EXPECT_FALSE(rig.scheduler.rest_in_progress());
    // A cursor count of 0 means every hide of the cursor was matched by a show.
    EXPECT_EQ(rig.desktop.cursor_count(), 0);
    EXPECT_TRUE(rig.desktop.shell_restored());
    EXPECT_TRUE(rig.tray.visible());
}

// Modes other than the dialog: what happens at the start and each second, and what is undone at
// the end.
TEST(RestSession, ModeActionAtTheStartEverySecondAndAtTheEnd) {
    struct Case {
        const char* name;
        int mode;
        bool screen_saver;
        std::string each_second;  // empty: nothing
        CallLog at_end;
    };
    const Case cases[] = {
        {"monitor off every second, on once at the end", 1, false, "monitor.off", {"monitor.on"}},
        {"screen saver started every second", 2, true, "screensaver", {}},
        {"no screen saver configured: only hiding and restoring", 2, false, "", {}},
        {"an unknown mode starts the screen saver", 7, true, "screensaver", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestRig rig(c.mode, 1);
        rig.desktop.screen_saver_configured = c.screen_saver;
        rig.start();
        // Up to 10:00:59.999 there are 60 ticks, 10:00:00 to 10:00:59, and the first comes at the
        // start right after the hiding calls.
        rig.run_to(clock_time(10, 0, 59, 999));
        CallLog expected = kHide;
        // Without a configured screen saver, mode 2 records nothing per second, so only hiding and
        // restoring are seen.
        if (!c.each_second.empty()) {
            expected.insert(expected.end(), 60, c.each_second);
        }
        EXPECT_EQ(rig.take_calls(), expected);
        rig.run_to(clock_time(10, 1));
        // Mode 1 turns the monitor on once after the restore; the other modes add nothing.
        expected = kRestore;
        expected.insert(expected.end(), c.at_end.begin(), c.at_end.end());
        EXPECT_EQ(rig.take_calls(), expected);
    }
}

// A rest that is not compulsory neither hides the desktop nor ticks: it makes its mode's call once
// at its start.
TEST(RestSession, RestThatIsNotCompulsoryActsOnceWithItsOwnCountdown) {
    struct Case {
        const char* name;
        int mode;
        CallLog calls;
    };
    const Case cases[] = {
        {"dialog", 0, {"tray.Minimize", "CloseDialog", rest_dialog(300)}},
        {"monitor off", 1, {"monitor.off"}},
        {"screen saver", 2, {"screensaver"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestRig rig(c.mode, 5, false);
        // A second 5-minute rest at 10:30 checks that the countdown is taken from each rest's own
        // entry.
        rig.rest(clock_time(10, 30), 5);
        rig.desktop.screen_saver_configured = true;
        rig.start();
        // The dialog's countdown is the whole rest in seconds, 5 * 60 = 300.
        rig.run_to(clock_time(10, 0));
        EXPECT_EQ(rig.take_calls(), c.calls);
        // The next rest counts down from its own length again, not from what the last one left.
        rig.run_to(clock_time(10, 30));
        EXPECT_EQ(rig.take_calls(), c.calls);
        // Such a rest is not tracked as in progress after its start.
        EXPECT_FALSE(rig.scheduler.rest_in_progress());
    }
}

TEST(RestSession, TheWarningAndTheDialogSpeakTheLanguageOfTheTexts) {
    RestRig rig(0, 1);
    rig.texts.set_language(Language::english);
    rig.settings.CompulsoryPremind = true;
    // Starting at 9:30 lets the engine reach the minute before 10:00, when the pre-reminder is
    // posted.
    rig.clock.set_now(kDay + clock_time(9, 30));
    rig.start();
    rig.run_to(clock_time(10, 0));
    CallLog messages;
    // Only message calls are kept, so the tray and hiding calls around them don't matter here.
    for (const std::string& call : rig.take_calls()) {
        if (call.starts_with("ShowMessage") || call.starts_with("MessageDlg")) {
            messages.push_back(call);
        }
    }
    // The warning comes first, then the dialog counting down the one-minute rest from 60, both in
    // English.
    EXPECT_EQ(messages, (CallLog{"ShowMessage(Get ready: a compulsory rest begins within a minute.|posted)",
                                 "MessageDlg(Time to rest. Please look after yourself!\r\nSeconds left: 60|Time for a "
                                 "rest|0|posted)"}));
}

// The one-hour cap holds both for the entry's length and against clock changes during the rest.
TEST(RestSession, ACompulsoryRestNeverLastsLongerThanAnHourWhateverItsEntryOrTheClockSays) {
    struct Case {
        const char* name;
        unsigned minutes;
        // 0.0 means the clock is left alone; otherwise at 10:30 it is set to this time of day.
        TDateTime clock_set_to;  // at 10:30, when not 0
        TDateTime over_at;       // by the clock
    };
    const Case cases[] = {
        {"an entry of an hour", 60, 0.0, clock_time(11, 0)},
        {"an entry of 61 minutes", 61, 0.0, clock_time(11, 0)},
        {"an entry of 200 minutes", 200, 0.0, clock_time(11, 0)},
        {"an entry of 255 minutes", 255, 0.0, clock_time(11, 0)},
        {"the clock set back two hours during it", 200, clock_time(8, 30), clock_time(9, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestRig rig(0, c.minutes);
        rig.start();
        rig.run_to(clock_time(10, 0));
        ASSERT_TRUE(rig.scheduler.rest_in_progress());
        // Whatever the entry, the countdown starts at 3600 seconds.
        EXPECT_EQ(rig.take_calls().back(), rest_dialog(3600));
        EXPECT_EQ(time_to_ms(rig.scheduler.rest_session().end_time()), time_to_ms(kDay + clock_time(11, 0)));
        if (c.clock_set_to != 0.0) {
            // Half an hour into the rest the clock is set back and the scheduler told through
            // time_changed; the half hour still left then runs out at 9:00 by the new clock.
            rig.run_to(clock_time(10, 30));
            rig.clock.set_now(kDay + c.clock_set_to);
            rig.scheduler.time_changed();
        }
        // 1 / 86400000 of a day is one millisecond, so this is the last instant at which the rest
        // must still be on.
        rig.run_to(c.over_at - 1.0 / 86400000);
        EXPECT_TRUE(rig.scheduler.rest_in_progress());
        rig.run_to(c.over_at);
        EXPECT_FALSE(rig.scheduler.rest_in_progress());
        EXPECT_EQ(rig.desktop.cursor_count(), 0);
        EXPECT_TRUE(rig.desktop.shell_restored());
    }
}

TEST(RestSession, ARestThatIsNotCompulsoryCountsDownAnHourAtMost) {
    // A 200-minute entry that is not compulsory is capped the same way in its single dialog.
    RestRig rig(0, 200, false);
    rig.start();
    rig.run_to(clock_time(10, 0));
    EXPECT_EQ(rig.take_calls(), (CallLog{"tray.Minimize", "CloseDialog", rest_dialog(3600)}));
}

// With CompulsoryPremind, the warning a minute ahead hides the tray icon, and it stays hidden
// through the rest.
TEST(RestSession, PreReminderHidesTheTrayIconUntilTheRestIsOver) {
    RestRig rig(2, 1);
    rig.settings.CompulsoryPremind = true;
    rig.clock.set_now(kDay + clock_time(9, 30));
    rig.start();
    rig.run_to(clock_time(9, 59));
    // At 9:59 the tray is minimized and hidden, any dialog closed and the warning posted.
    EXPECT_EQ(rig.take_calls(), (CallLog{"tray.Minimize", "tray.hide", "CloseDialog", kPreReminder}));
    EXPECT_FALSE(rig.tray.visible());
    rig.run_to(clock_time(10, 0, 59));
    EXPECT_FALSE(rig.tray.visible());
    // The calls of the rest itself are discarded; only those at its end are checked.
    rig.take_calls();
    rig.run_to(clock_time(10, 1));
    // The end closes the dialog first; then kRestore shows the tray again.
    CallLog expected{"CloseDialog"};
    expected.insert(expected.end(), kRestore.begin(), kRestore.end());
    EXPECT_EQ(rig.take_calls(), expected);
    EXPECT_TRUE(rig.tray.visible());
}

// After a warning, each way the rest can fail to begin must close the warning and bring the tray
// icon back.
TEST(RestSession, WarningClosesAndTrayIconComesBackWhenTheWarnedRestDoesNotBegin) {
    struct Case {
        const char* name;
        int mode;
        std::function<void(EngineRig&)> during_last_minute;
        // The last dialog call expected: a plain close, or the rest's own dialog when an optional
        // dialog rest takes over.
        std::string last_dialog_call;  // what the user sees: nothing, or the rest's own dialog
    };
    const Case cases[] = {
        {"compulsory rests switched off", 2, [](EngineRig& rig) { rig.settings.CompulsoryRest = false; },
         "CloseDialog"},
        {"compulsory rests switched off, the rest's dialog replaces the warning", 0,
         [](EngineRig& rig) { rig.settings.CompulsoryRest = false; }, rest_dialog(60)},
        {"the rest deleted", 2,
         [](EngineRig& rig) {
             // Removing the entry is not enough by itself; the due chain is rebuilt so the
             // scheduler no longer waits for it.
             remove_entry(rig.schedule.rest_list, clock_time(10, 0));
             rig.scheduler.rebuild_due_chain();
         },
         "CloseDialog"},
        {"refused by the boot grace period", 2,
         [](EngineRig& rig) {
             // A StartDummyTime of 24*60+60, with the grace restarted here, still covers 10:00, so
             // the rest is refused.
             rig.settings.StartDummyTime = 24 * 60 + 60;
             rig.scheduler.reset_boot_grace();
         },
         "CloseDialog"},
        {"the schedule paused", 2, [](EngineRig& rig) { rig.scheduler.change_run_or_pause(); }, "CloseDialog"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestRig rig(c.mode, 1);
        rig.settings.CompulsoryPremind = true;
        rig.clock.set_now(kDay + clock_time(9, 30));
        rig.start();
        // Half a minute before the rest the warning has just been posted and the tray is hidden.
        rig.run_to(clock_time(9, 59, 30));
        ASSERT_FALSE(rig.tray.visible());
        ASSERT_EQ(rig.take_calls().back(), kPreReminder);
        c.during_last_minute(rig);
        // Half a minute after the rest's time, by which it would have begun.
        rig.run_to(clock_time(10, 0, 30));
        EXPECT_FALSE(rig.scheduler.rest_in_progress());
        EXPECT_TRUE(rig.tray.visible());
        const CallLog calls = rig.take_calls();
        // Searches from the end of the log for the last call that closes or posts a dialog.
        const auto last_dialog = std::find_if(calls.rbegin(), calls.rend(), [](const std::string& call) {
            return call.starts_with("CloseDialog") || call.starts_with("MessageDlg") || call.starts_with("ShowMessage");
        });
        ASSERT_NE(last_dialog, calls.rend());
        EXPECT_EQ(*last_dialog, c.last_dialog_call);
    }
}

}  // namespace
}  // namespace vistrel
