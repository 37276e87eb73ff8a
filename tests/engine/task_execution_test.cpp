/*
 * Tests how timed tasks are carried out. Pure helpers are checked directly: the failure message,
 * the window value for each run mode and the quoted command line. The other tests drive an
 * EngineRig. It is built at a start moment, given program, reminder or rest entries by time of
 * day, then started with start() and advanced with run_to(). take_calls() and take_events() then
 * drain its call and event logs for exact comparison. Stored paths and texts are GBK bytes, while
 * the fake file set and the logs hold UTF-8.
 */
#include "engine/task_execution.h"

#include <gtest/gtest.h>

#include "engine/text_codec.h"
#include "engine_rig.h"

namespace vistrel {
namespace {

using testing_fakes::CallLog;
using testing_fakes::clock_time;
using testing_fakes::date_time;
using testing_fakes::EngineRig;

// Holds only a date. Each test adds a clock_time to it to get the rig's starting moment, and
// entries are given by time of day alone.
const TDateTime kDay = date_time(2024, 5, 18);

TEST(TaskExecution, AFailureIsToldInTheLanguageOfTheTexts) {
    // The expected message is a heading in the language of the Texts, then the path, then the
    // reason, joined by CRLF. The reason passes through unchanged.
    EXPECT_EQ(
        program_failure_message("C:\\gone.exe", "The system cannot find the file specified.", Texts(Language::english)),
        "The program of a timed task could not be started:\r\nC:\\gone.exe\r\n"
        "The system cannot find the file specified.");
    EXPECT_EQ(program_failure_message("C:\\gone.exe", "找不到文件", Texts(Language::chinese)),
              "定时任务的应用程序无法启动：\r\nC:\\gone.exe\r\n找不到文件");
}

TEST(TaskExecution, ShowCommandByRunMode) {
    struct Case {
        std::uint8_t run_mode;
        int show;
    };
    // Modes 0 to 3 map to 1, 3, 6 and 0. Every other mode, here 4 and 255, gets 1, the same as
    // mode 0.
    const Case cases[] = {{0, 1}, {1, 3}, {2, 6}, {3, 0}, {4, 1}, {255, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.run_mode));
        EXPECT_EQ(show_command(c.run_mode), c.show);
    }
}

TEST(TaskExecution, CommandLineQuotesThePathAndTrimsTheEnds) {
    struct Case {
        const char* name;
        const char* path;
        const char* arguments;
        const char* command;
    };
    // The path is always quoted. Both parts lose blanks and control characters at their ends, and
    // a single blank joins them only when arguments remain after trimming.
    const Case cases[] = {
        {"path with blanks", "C:\\Program Files\\App\\app.exe", "-x 1", "\"C:\\Program Files\\App\\app.exe\" -x 1"},
        {"no arguments: no trailing blank", "C:\\app.exe", "", "\"C:\\app.exe\""},
        {"blank arguments count as none", "C:\\app.exe", " \t ", "\"C:\\app.exe\""},
        {"blanks and control characters around both", " \tC:\\app.exe ", "  shutdown\r\n", "\"C:\\app.exe\" shutdown"},
        {"blanks inside the arguments stay", "C:\\app.exe", "a  b", "\"C:\\app.exe\" a  b"},
        {"non-ASCII path", "D:\\工具\\记事本.exe", "说明.txt", "\"D:\\工具\\记事本.exe\" 说明.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(program_command_line(c.path, c.arguments), c.command);
    }
}

TEST(TaskExecution, ProgramTaskStartsItsProgramInItsWindowMode) {
    EngineRig rig(kDay + clock_time(9, 0));
    // GBK bytes of "D:\工具\a b.exe" and of the argument "说明".
    const std::string path = "D:\\\xB9\xA4\xBE\xDF\\a b.exe";
    rig.programs.files.insert("D:\\工具\\a b.exe");
    // One entry per mode at 10:00, 10:01, 10:02 and 10:03, so the start calls come out in mode
    // order.
    for (std::uint8_t mode = 0; mode < 4; ++mode) {
        rig.program(clock_time(10, mode), mode, path, "\xCB\xB5\xC3\xF7");
    }
    rig.start();
    rig.run_to(clock_time(11, 0));
    // After the '|' comes each mode's window value from the run-mode table: 1, 3, 6, 0.
    EXPECT_EQ(rig.take_calls(),
              (CallLog{"start(\"D:\\工具\\a b.exe\" 说明|1)", "start(\"D:\\工具\\a b.exe\" 说明|3)",
                       "start(\"D:\\工具\\a b.exe\" 说明|6)", "start(\"D:\\工具\\a b.exe\" 说明|0)"}));
}

TEST(TaskExecution, MissingProgramIsToldWithoutWaitingAndTheNextEntryFollows) {
    EngineRig rig(kDay + clock_time(9, 59));
    rig.program(clock_time(10, 0), 0, "C:\\gone.exe", "");
    rig.reminder(clock_time(10, 30), "next");
    rig.start();
    rig.run_to(clock_time(11, 0));
    // No start call appears for the missing file. Its message is posted, then closed by
    // CloseDialog just before the reminder's dialog opens.
    EXPECT_EQ(rig.take_calls(),
              (CallLog{"MessageDlg(定时任务的应用程序无法启动：\r\nC:\\gone.exe\r\n找不到文件|提示|48|posted)",
                       "CloseDialog", "MessageDlg(next|消息提醒|0|posted)"}));
    // The timer is armed for 60000 ms to reach 10:00. Right after the failure it is armed for
    // 1800000 ms, the 30 minutes to the 10:30 reminder.
    EXPECT_EQ(rig.take_events(),
              (std::vector<std::string>{"09:59:00.000 arm 60000 0", "10:00:00.000 program-missing C:\\gone.exe",
                                        "10:00:00.000 arm 1800000 0", "10:30:00.000 reminder next"}));
}

TEST(TaskExecution, AProgramThatCannotStartIsToldWithItsPathAndTheReason) {
    struct Case {
        const char* name;
        std::string path;  // GBK, as stored
        bool exists;
        // nullopt makes the fake's start succeed. Text makes it fail with that reason.
        ProgramFailure start_failure;
        CallLog calls;
        std::string event;
    };
    const std::string han_path = "D:\\\xB9\xA4\xBE\xDF\\a.exe";  // GBK of "D:\工具\a.exe"
    // Only the first case reaches a start call, which fails with the given reason. A missing file
    // is told with the not-found reason. A relative path or a document is refused with the task
    // page's invalid-path text and never started.
    const Case cases[] = {
        {"the start fails",
         han_path,
         true,
         "不是有效的 Win32 应用程序。",
         {"start(\"D:\\工具\\a.exe\" -x|1)",
          "MessageDlg(定时任务的应用程序无法启动：\r\nD:\\工具\\a.exe\r\n不是有效的 Win32 应用程序。|提示|48|posted)"},
         "program 1 \"D:\\工具\\a.exe\" -x"},
        {"gone since it was added",
         han_path,
         false,
         std::nullopt,
         {"MessageDlg(定时任务的应用程序无法启动：\r\nD:\\工具\\a.exe\r\n找不到文件|提示|48|posted)"},
         "program-missing D:\\工具\\a.exe"},
        {"a relative path from an older file is not tried",
         "tools\\a.exe",
         true,
         std::nullopt,
         {"MessageDlg(定时任务的应用程序无法启动：\r\ntools\\a.exe\r\n无效的应用程序路径！|提示|48|posted)"},
         "program-refused tools\\a.exe"},
        {"a document is not a program",
         "C:\\notes.txt",
         true,
         std::nullopt,
         {"MessageDlg(定时任务的应用程序无法启动：\r\nC:\\notes.txt\r\n无效的应用程序路径！|提示|48|posted)"},
         "program-refused C:\\notes.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRig rig(kDay + clock_time(9, 59));
        if (c.exists) {
            // The fake's file set is keyed by UTF-8, so the GBK path is converted before
            // insertion.
            rig.programs.files.insert(gbk_to_utf8(c.path));
        }
        rig.programs.start_failure = c.start_failure;
        rig.program(clock_time(10, 0), 0, c.path, "-x");
        rig.reminder(clock_time(10, 30), "next");
        rig.start();
        rig.run_to(clock_time(11, 0));
        CallLog calls = c.calls;
        // Every case ends the same way: its dialog is closed when the 10:30 reminder opens its
        // own.
        calls.insert(calls.end(), {"CloseDialog", "MessageDlg(next|消息提醒|0|posted)"});
        EXPECT_EQ(rig.take_calls(), calls);
        // Only the 10:00 event differs between cases. For a started program it carries the window
        // value 1 and the quoted command line.
        EXPECT_EQ(rig.take_events(),
                  (std::vector<std::string>{"09:59:00.000 arm 60000 0", "10:00:00.000 " + c.event,
                                            "10:00:00.000 arm 1800000 0", "10:30:00.000 reminder next"}));
    }
}

TEST(TaskExecution, ReminderReplacesAnOpenDialogWithoutWaiting) {
    EngineRig rig(kDay + clock_time(9, 59));
    // With CompulsoryRest off and RestMode 0, a rest minimises the tray and shows a 60-second
    // countdown dialog instead of holding tasks.
    rig.settings.CompulsoryRest = false;
    rig.settings.RestMode = 0;
    rig.rest(clock_time(10, 0), 1);
    // This reminder is due 20 seconds into the countdown. The expected calls show the countdown
    // dialog closed and the reminder's dialog shown at once.
    rig.reminder(clock_time(10, 0, 20), "\xBA\xC8\xCB\xAE");  // GBK of "喝水"
    rig.start();
    rig.run_to(clock_time(10, 1));
    EXPECT_EQ(rig.take_calls(), (CallLog{"tray.Minimize", "CloseDialog",
                                         "MessageDlg(到了休息的时间了，请珍重身体！\r\n倒计时：60|定时提醒|0|posted)",
                                         "CloseDialog", "MessageDlg(喝水|消息提醒|0|posted)"}));
}

TEST(TaskExecution, TaskDueDuringACompulsoryRestRunsAfterIt) {
    EngineRig rig(kDay + clock_time(9, 59));
    // Default settings give a compulsory 3-minute rest from 10:00, which covers the 10:01
    // reminder.
    rig.rest(clock_time(10, 0), 3);
    rig.reminder(clock_time(10, 1), "held");
    rig.start();
    rig.run_to(clock_time(10, 10));
    // When the rest ends at 10:03, the timer is armed for 100 ms, so the held reminder runs at
    // 10:03:00.100 instead of at its own time.
    EXPECT_EQ(rig.take_events(), (std::vector<std::string>{"09:59:00.000 arm 60000 0", "10:00:00.000 rest-begin 3",
                                                           "10:03:00.000 rest-end", "10:03:00.000 arm 100 0",
                                                           "10:03:00.100 reminder held"}));
}

}  // namespace
}  // namespace vistrel
