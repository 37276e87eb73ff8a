// vistrel-schedule simulate, run in-process on schedule files made in a temporary folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "engine/schedule_file.h"
#include "schedule_tool.h"

namespace vistrel::tool {
namespace {

namespace fs = std::filesystem;

// Runs the schedule tool's simulate command in-process on a schedule saved into a fresh temporary
// folder, and compares every line it prints with the events the engine should produce. Each test
// builds a Schedule with the engine's insert and generate calls, saves it through the fixture, and
// then calls simulate with options that set the span, the settings and scripted user actions such
// as pauses, sleeps, busy spans and input. Each printed line is tab-separated: a timestamp to the
// millisecond, an event name and that event's values. An arm line gives the milliseconds until the
// next timer and a flag that, in every case here, is 1 exactly when that timer is set one minute
// before a rest. kDay is the calendar day the dated entries use, and a time of day from at is
// added to it.
const TDateTime kDay = static_cast<double>(day_number(2024, 5, 18));

// Gives a time of day with no date. It is used as it is for every-day entries and is added to kDay
// for dated ones.
TDateTime at(unsigned hour, unsigned minute, unsigned second = 0) {
    return encode_time(0, hour, minute, second, 0);
}

// Holds one run's exit status, its standard output split into lines and its standard error kept
// whole.
struct Preview {
    int status = -1;
    std::vector<std::string> lines;
    std::string err;
};

class Simulate : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // A random suffix gives each test its own folder, so runs that happen at the same time do
        // not share or remove each other's files.
        dir_ = fs::temp_directory_path() / ("vistrel-simulate-" + std::to_string(random()));
        fs::create_directories(dir_);
        file_ = (dir_ / "Vistrel.dat").string();
        // The blank in the name makes the tool quote the path when it prints a program line.
        program_ = (dir_ / "tool box.exe").string();
        // Creates the program file on disk with the two bytes a program is expected to start with.
        std::ofstream(program_) << "MZ";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Every test saves through this helper, so the simulate run always reads a file written by
    // save_schedule.
    void save(const Schedule& schedule) { ASSERT_EQ(save_schedule(file_, schedule).result, SaveResult::saved); }

    Preview simulate(std::vector<std::string> options) {
        // Putting the command and the schedule path in front lets each test list only simulate's
        // own options.
        options.insert(options.begin(), {"simulate", file_});
        std::ostringstream out;
        std::ostringstream err;
        Preview run;
        // The clock of the day the tool runs plays no part in a simulation.
        run.status = run_schedule_tool(options, 0.0, Texts(Language::english), out, err);
        // Splits the output at newlines, so a final newline adds no empty entry and run.lines can
        // be compared line by line.
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            run.lines.push_back(line);
        }
        // Standard error stays whole because tests search it for a message or require it to be
        // empty.
        run.err = err.str();
        return run;
    }

    // The text is stored as raw bytes. The test below shows such bytes printed converted, with the
    // tab escaped as \t.
    static TaskPayload reminder(const std::string& gbk) {
        TaskPayload payload;
        payload.remind_info = gbk;
        return payload;
    }
    // Run mode, path and arguments are stored as given. The printed program line shows the path,
    // quoted, followed by the arguments.
    static TaskPayload program(std::uint8_t run_mode, const std::string& path, const std::string& arguments) {
        TaskPayload payload;
        payload.run_mode = run_mode;
        payload.shell_path = path;
        payload.command_line = arguments;
        return payload;
    }

    fs::path dir_;
    std::string file_;
    std::string program_;
};

TEST_F(Simulate, PrintsEveryEventOfTheEngineInOrder) {
    Schedule schedule;
    // The generated rests fall at 08:00, 09:00, 10:00 and 11:00 and last 5 minutes each. Starting
    // from 08:30, the first rest the run reaches is the 09:00 one.
    ASSERT_TRUE(generate_rests(schedule.rest_list, at(8, 0), at(12, 0), 60, 5));
    ASSERT_TRUE(insert_task(schedule.task_list, at(9, 30), ENTRY_TASK, reminder("\xBA\xC8\xCB\xAE\t!")));
    ASSERT_TRUE(insert_task(schedule.task_list, at(10, 30), ENTRY_TASK | ENTRY_PROGRAM, program(1, program_, "-x y")));
    ASSERT_TRUE(insert_task(schedule.task_list, kDay + at(11, 0), ENTRY_TASK | ENTRY_PROGRAM | ENTRY_DATED,
                            program(2, program_, "")));
    save(schedule);
    // With --premind 1, from 08:30 the timer aims at 08:59, one minute before the 09:00 rest. That
    // is 29 minutes, so the first line arms 1740000 with flag 1, and a pre-reminder is printed at
    // 08:59.
    const Preview run = simulate({"--from", "2024-05-18 08:30:00", "--to", "2024-05-18 12:00:00", "--premind", "1",
                                  "--pause", "2024-05-18 10:02:00", "--resume", "2024-05-18 10:20:00"});
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_EQ(run.err, "");
    // The program path contains a blank, so it is printed inside double quotes, followed by its
    // arguments when it has any.
    const std::string quoted = "\"" + program_ + "\"";
    // The pause at 10:02 cuts the 10:00 rest short, and it is logged as ended rather than rested.
    // The resume at 10:20 arms 600000, the 10 minutes left until the 10:30 program. At 11:00 the
    // dated program and the rest share a time: the program runs first and the rest begins 100 ms
    // later.
    EXPECT_EQ(run.lines, (std::vector<std::string>{
                             "2024-05-18 08:30:00.000\tarm\t1740000\t1",
                             "2024-05-18 08:59:00.000\tpre-reminder",
                             "2024-05-18 08:59:00.000\tarm\t60000\t0",
                             "2024-05-18 09:00:00.000\trest-begin\t5",
                             "2024-05-18 09:05:00.000\tlog\trested\t2024-05-18 09:00:00",
                             "2024-05-18 09:05:00.000\trest-end",
                             "2024-05-18 09:05:00.000\tarm\t1500000\t0",
                             "2024-05-18 09:30:00.000\treminder\t喝水\\t!",
                             "2024-05-18 09:30:00.000\tarm\t1740000\t1",
                             "2024-05-18 09:59:00.000\tpre-reminder",
                             "2024-05-18 09:59:00.000\tarm\t60000\t0",
                             "2024-05-18 10:00:00.000\trest-begin\t5",
                             "2024-05-18 10:02:00.000\tpause",
                             "2024-05-18 10:02:00.000\tlog\tended\t2024-05-18 10:00:00",
                             "2024-05-18 10:02:00.000\trest-end",
                             "2024-05-18 10:20:00.000\tresume",
                             "2024-05-18 10:20:00.000\tarm\t600000\t0",
                             "2024-05-18 10:30:00.000\tprogram\t3\t" + quoted + " -x y",
                             "2024-05-18 10:30:00.000\tarm\t1800000\t0",
                             "2024-05-18 11:00:00.000\tprogram\t6\t" + quoted,
                             "2024-05-18 11:00:00.000\tarm\t100\t0",
                             "2024-05-18 11:00:00.100\trest-begin\t5",
                             "2024-05-18 11:05:00.100\tlog\trested\t2024-05-18 11:00:00",
                             "2024-05-18 11:05:00.100\trest-end",
                         }));
}

TEST_F(Simulate, AProgramThatWouldNotStartIsNamedWithWhy) {
    Schedule schedule;
    // A bare name with no folder is refused even though a file with that name exists in the
    // temporary folder.
    ASSERT_TRUE(insert_task(schedule.task_list, at(10, 0), ENTRY_TASK | ENTRY_PROGRAM, program(0, "tool box.exe", "")));
    // The schedule file itself exists but is refused as a program.
    ASSERT_TRUE(insert_task(schedule.task_list, at(10, 10), ENTRY_TASK | ENTRY_PROGRAM, program(0, file_, "")));
    ASSERT_TRUE(insert_task(schedule.task_list, at(10, 20), ENTRY_TASK | ENTRY_PROGRAM,
                            program(0, (dir_ / "gone.exe").string(), "")));
    save(schedule);
    // Nothing is left due before --to after the 10:20 entry, so no arm line follows the last
    // event.
    const Preview run = simulate({"--from", "2024-05-18 09:59:00", "--to", "2024-05-18 10:30:00"});
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_EQ(run.lines, (std::vector<std::string>{
                             "2024-05-18 09:59:00.000\tarm\t60000\t0",
                             "2024-05-18 10:00:00.000\tprogram-refused\ttool box.exe",
                             "2024-05-18 10:00:00.000\tarm\t600000\t0",
                             "2024-05-18 10:10:00.000\tprogram-refused\t" + file_,
                             "2024-05-18 10:10:00.000\tarm\t600000\t0",
                             "2024-05-18 10:20:00.000\tprogram-missing\t" + (dir_ / "gone.exe").string(),
                         }));
}

TEST_F(Simulate, OptionsStandForTheSettings) {
    Schedule schedule;
    // Two 2-minute rests, at 10:00 and 10:30, surround a program at 10:10 whose path points to
    // nothing.
    ASSERT_TRUE(insert_rest(schedule.rest_list, at(10, 0), 2));
    ASSERT_TRUE(insert_rest(schedule.rest_list, at(10, 30), 2));
    ASSERT_TRUE(insert_task(schedule.task_list, at(10, 10), ENTRY_TASK | ENTRY_PROGRAM,
                            program(3, (dir_ / "gone.exe").string(), "")));
    save(schedule);
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::vector<std::string> lines;
    };
    // In the first case the rest is printed as a single rest line carrying the mode, and its end
    // comes from a 120000 ms timer, which is its 2 minutes. In the grace case, an uptime of 5
    // within a grace of 15 skips the 10:00 rest and logs grace, while the 10:30 rest runs. In the
    // last case the 09:00 pause, before --from, leaves no line. The 10:06 pause, made while
    // already paused, leaves none either. At the resume only the 10:30 rest is logged as paused.
    const Case cases[] = {
        {"not compulsory, monitor off",
         {"--compulsory", "0", "--mode", "1"},
         {"2024-05-18 09:59:30.000\tarm\t30000\t0", "2024-05-18 10:00:00.000\trest\t1",
          "2024-05-18 10:00:00.000\tarm\t120000\t0", "2024-05-18 10:02:00.000\tlog\trested\t2024-05-18 10:00:00",
          "2024-05-18 10:02:00.000\tarm\t480000\t0",
          "2024-05-18 10:10:00.000\tprogram-missing\t" + (dir_ / "gone.exe").string(),
          "2024-05-18 10:10:00.000\tarm\t1140000\t1", "2024-05-18 10:29:00.000\tarm\t60000\t0",
          "2024-05-18 10:30:00.000\trest\t1", "2024-05-18 10:30:00.000\tarm\t120000\t0",
          "2024-05-18 10:32:00.000\tlog\trested\t2024-05-18 10:30:00"}},
        {"within the grace period after start-up",
         {"--grace", "15", "--uptime", "5"},
         {"2024-05-18 09:59:30.000\tarm\t30000\t0", "2024-05-18 10:00:00.000\trest-skipped",
          "2024-05-18 10:00:00.000\tlog\tgrace\t2024-05-18 10:00:00", "2024-05-18 10:00:00.000\tarm\t600000\t0",
          "2024-05-18 10:10:00.000\tprogram-missing\t" + (dir_ / "gone.exe").string(),
          "2024-05-18 10:10:00.000\tarm\t1140000\t1", "2024-05-18 10:29:00.000\tarm\t60000\t0",
          "2024-05-18 10:30:00.000\trest-begin\t2", "2024-05-18 10:32:00.000\tlog\trested\t2024-05-18 10:30:00",
          "2024-05-18 10:32:00.000\trest-end"}},
        {"paused before the start: a pause when paused does nothing",
         {"--pause", "2024-05-18 09:00:00", "--pause", "2024-05-18 10:05:00", "--pause", "2024-05-18 10:06:00",
          "--resume", "2024-05-18 10:40:00"},
         {"2024-05-18 09:59:30.000\tarm\t30000\t0", "2024-05-18 10:00:00.000\trest-begin\t2",
          "2024-05-18 10:02:00.000\tlog\trested\t2024-05-18 10:00:00", "2024-05-18 10:02:00.000\trest-end",
          "2024-05-18 10:02:00.000\tarm\t480000\t0", "2024-05-18 10:05:00.000\tpause",
          "2024-05-18 10:40:00.000\tresume", "2024-05-18 10:40:00.000\tlog\tpaused\t2024-05-18 10:30:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts at 09:59:30, so its first line arms 30000, the half minute to the
        // 10:00 rest.
        std::vector<std::string> options = {"--from", "2024-05-18 09:59:30", "--to", "2024-05-18 10:45:00"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        const Preview run = simulate(options);
        // Standard error is streamed on a failure so that a usage message explains the status.
        EXPECT_EQ(run.status, kExitOk) << run.err;
        EXPECT_EQ(run.lines, c.lines);
    }
}

TEST_F(Simulate, RunsOverMidnightIntoTheNextDays) {
    Schedule schedule;
    ASSERT_TRUE(insert_task(schedule.task_list, at(0, 0, 30), ENTRY_TASK, reminder("night")));
    save(schedule);
    // No line is printed at the 23:59 start. The first arm appears at midnight, 30000 ms before
    // the 00:00:30 reminder, and the same happens at the next midnight, so an every-day task fires
    // once for each day crossed.
    const Preview run = simulate({"--from", "2024-05-18 23:59:00", "--to", "2024-05-20 00:01:00"});
    EXPECT_EQ(run.lines, (std::vector<std::string>{
                             "2024-05-19 00:00:00.000\tarm\t30000\t0",
                             "2024-05-19 00:00:30.000\treminder\tnight",
                             "2024-05-20 00:00:00.000\tarm\t30000\t0",
                             "2024-05-20 00:00:30.000\treminder\tnight",
                         }));
}

TEST_F(Simulate, ShowsSleepsAndClockSettings) {
    Schedule schedule;
    ASSERT_TRUE(insert_rest(schedule.rest_list, at(9, 0), 5));
    ASSERT_TRUE(insert_task(schedule.task_list, at(8, 30), ENTRY_TASK, reminder("morning")));
    ASSERT_TRUE(insert_task(schedule.task_list, at(10, 30), ENTRY_TASK, reminder("tea")));
    save(schedule);
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::vector<std::string> lines;
    };
    // In the sleep case, tea at 10:30 fires before the sleep. Each 09:00 rest that fell during the
    // sleep gets an asleep log at the wake, while the reminders that fell then leave no line.
    // After the wake, 1800000 ms is the 30 minutes to the morning reminder, and 5100000 is the 85
    // minutes from 09:05 to tea.
    const Case cases[] = {
        {"asleep over a weekend: what fell due asleep is skipped, the next day runs whole",
         {"--from", "2024-05-17 10:00:00", "--to", "2024-05-20 09:10:00", "--sleep", "2024-05-17 11:00:00",
          "2024-05-20 08:00:00"},
         {"2024-05-17 10:00:00.000\tarm\t1800000\t0", "2024-05-17 10:30:00.000\treminder\ttea",
          "2024-05-17 11:00:00.000\tsleep", "2024-05-20 08:00:00.000\twake",
          "2024-05-20 08:00:00.000\tlog\tasleep\t2024-05-18 09:00:00",
          "2024-05-20 08:00:00.000\tlog\tasleep\t2024-05-19 09:00:00", "2024-05-20 08:00:00.000\tarm\t1800000\t0",
          "2024-05-20 08:30:00.000\treminder\tmorning", "2024-05-20 08:30:00.000\tarm\t1740000\t1",
          "2024-05-20 08:59:00.000\tarm\t60000\t0", "2024-05-20 09:00:00.000\trest-begin\t5",
          "2024-05-20 09:05:00.000\tlog\trested\t2024-05-20 09:00:00", "2024-05-20 09:05:00.000\trest-end",
          "2024-05-20 09:05:00.000\tarm\t5100000\t0"}},
        {"the clock set forward during a rest: what it jumped over is skipped, what fell due after it runs",
         {"--from", "2024-05-20 08:59:30", "--to", "2024-05-20 10:40:00", "--set-clock", "2024-05-20 09:02:00",
          "2024-05-20 10:29:00"},
         {"2024-05-20 08:59:30.000\tarm\t30000\t0", "2024-05-20 09:00:00.000\trest-begin\t5",
          "2024-05-20 09:02:00.000\tclock\t2024-05-20 10:29:00",
          "2024-05-20 10:32:00.000\tlog\trested\t2024-05-20 09:00:00", "2024-05-20 10:32:00.000\trest-end",
          "2024-05-20 10:32:00.000\tarm\t100\t0", "2024-05-20 10:32:00.100\treminder\ttea"}},
        {"the clock set back: what falls due again is repeated",
         {"--from", "2024-05-20 10:29:00", "--to", "2024-05-20 10:40:00", "--set-clock", "2024-05-20 10:35:00",
          "2024-05-20 10:25:00"},
         {"2024-05-20 10:29:00.000\tarm\t60000\t0", "2024-05-20 10:30:00.000\treminder\ttea",
          "2024-05-20 10:35:00.000\tclock\t2024-05-20 10:25:00", "2024-05-20 10:25:00.000\tarm\t300000\t0",
          "2024-05-20 10:30:00.000\treminder\ttea"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Preview run = simulate(c.options);
        EXPECT_EQ(run.status, kExitOk) << run.err;
        EXPECT_EQ(run.lines, c.lines);
    }
}

TEST_F(Simulate, HoldsRestsWhileTheUserIsBusyAndGivesThemAfter) {
    Schedule schedule;
    ASSERT_TRUE(insert_rest(schedule.rest_list, at(10, 0), 5));
    ASSERT_TRUE(insert_rest(schedule.rest_list, at(10, 30), 10));
    ASSERT_TRUE(insert_rest(schedule.rest_list, at(11, 30), 5));
    ASSERT_TRUE(insert_task(schedule.task_list, at(10, 15), ENTRY_TASK, reminder("tea")));
    save(schedule);
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::vector<std::string> lines;
    };
    // In the first case the 10:00 rest is held at 09:59, its warning time, while busy runs from
    // 09:45 to 10:40. The timer then arms 960000, the 16 minutes to tea. At 10:30 the 10-minute
    // rest joins the held one, so that one lasts 10 minutes. When busy ends at 10:40 the rest is
    // given with its warning, begins at 10:41 and ends at 10:51. It is logged under its 10:00 due
    // time, and 2280000 is the 38 minutes to 11:29.
    const Case cases[] = {
        {"held at the warning's time, joined by the next rest, warned of and given when busy ends; tasks run",
         {"--from", "2024-05-18 09:30:00", "--to", "2024-05-18 11:00:00", "--premind", "1", "--busy",
          "2024-05-18 09:45:00", "2024-05-18 10:40:00"},
         {"2024-05-18 09:30:00.000\tarm\t1740000\t1", "2024-05-18 09:59:00.000\theld\t5",
          "2024-05-18 09:59:00.000\tarm\t960000\t0", "2024-05-18 10:15:00.000\treminder\ttea",
          "2024-05-18 10:15:00.000\tarm\t840000\t1", "2024-05-18 10:29:00.000\tarm\t60000\t0",
          "2024-05-18 10:30:00.000\tjoined\t10", "2024-05-18 10:30:00.000\tlog\tjoined\t2024-05-18 10:30:00",
          "2024-05-18 10:30:00.000\tarm\t3540000\t1", "2024-05-18 10:40:00.000\tgiven\t10",
          "2024-05-18 10:40:00.000\tpre-reminder", "2024-05-18 10:40:00.000\tarm\t60000\t0",
          "2024-05-18 10:41:00.000\trest-begin\t10", "2024-05-18 10:51:00.000\tlog\trested\t2024-05-18 10:00:00",
          "2024-05-18 10:51:00.000\trest-end", "2024-05-18 10:51:00.000\tarm\t2280000\t1"}},
        {"dropped by a pause; a later rest is held anew and given at once without the warning",
         {"--from", "2024-05-18 09:50:00", "--to", "2024-05-18 10:50:00", "--busy", "2024-05-18 09:45:00",
          "2024-05-18 10:20:00", "--busy", "2024-05-18 10:10:00", "2024-05-18 10:40:00", "--pause",
          "2024-05-18 10:20:00", "--resume", "2024-05-18 10:25:00"},
         {"2024-05-18 09:50:00.000\tarm\t540000\t1", "2024-05-18 09:59:00.000\tarm\t60000\t0",
          "2024-05-18 10:00:00.000\theld\t5", "2024-05-18 10:00:00.000\tarm\t900000\t0",
          "2024-05-18 10:15:00.000\treminder\ttea", "2024-05-18 10:15:00.000\tarm\t840000\t1",
          "2024-05-18 10:20:00.000\tpause", "2024-05-18 10:20:00.000\tdropped",
          "2024-05-18 10:20:00.000\tlog\tpaused\t2024-05-18 10:00:00", "2024-05-18 10:25:00.000\tresume",
          "2024-05-18 10:25:00.000\tarm\t240000\t1", "2024-05-18 10:29:00.000\tarm\t60000\t0",
          "2024-05-18 10:30:00.000\theld\t10", "2024-05-18 10:30:00.000\tarm\t3540000\t1",
          "2024-05-18 10:40:00.000\tgiven\t10", "2024-05-18 10:40:00.000\trest-begin\t10",
          "2024-05-18 10:50:00.000\tlog\trested\t2024-05-18 10:30:00", "2024-05-18 10:50:00.000\trest-end",
          "2024-05-18 10:50:00.000\tarm\t2340000\t1"}},
        {"--hold 0: the rest breaks in",
         {"--from", "2024-05-18 09:50:00", "--to", "2024-05-18 10:10:00", "--hold", "0", "--busy",
          "2024-05-18 09:45:00", "2024-05-18 10:40:00"},
         {"2024-05-18 09:50:00.000\tarm\t540000\t1", "2024-05-18 09:59:00.000\tarm\t60000\t0",
          "2024-05-18 10:00:00.000\trest-begin\t5", "2024-05-18 10:05:00.000\tlog\trested\t2024-05-18 10:00:00",
          "2024-05-18 10:05:00.000\trest-end", "2024-05-18 10:05:00.000\tarm\t600000\t0"}},
    };
    // In the second case, without --premind, the rest is held at 10:00 itself. The pause drops it
    // and logs it as paused, and after the resume 240000 reaches 10:29. The 10:30 rest is held
    // anew and begins the moment the overlapping busy span ends at 10:40. With --hold 0, the rest
    // begins at 10:00 in spite of busy.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Preview run = simulate(c.options);
        EXPECT_EQ(run.status, kExitOk) << run.err;
        EXPECT_EQ(run.lines, c.lines);
    }
}

TEST_F(Simulate, PausesForATimeAndGivesRestsAskedFor) {
    Schedule schedule;
    ASSERT_TRUE(insert_rest(schedule.rest_list, at(10, 0), 5));
    ASSERT_TRUE(insert_rest(schedule.rest_list, at(10, 30), 10));
    ASSERT_TRUE(insert_rest(schedule.rest_list, at(11, 30), 5));
    save(schedule);
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::vector<std::string> lines;
    };
    // The second pause-for replaces the first one's end, 10:35, with 10:25, and the run resumes at
    // 10:25 without a --resume. From there 240000 is the 4 minutes to 10:29.
    const Case cases[] = {
        {"a timed pause, its end moved sooner: it resumes by itself",
         {"--from", "2024-05-18 10:05:00", "--to", "2024-05-18 10:45:00", "--pause-for", "2024-05-18 10:10:00", "25",
          "--pause-for", "2024-05-18 10:20:00", "5"},
         {"2024-05-18 10:05:00.000\tarm\t1440000\t1", "2024-05-18 10:10:00.000\tpause\t2024-05-18 10:35:00",
          "2024-05-18 10:20:00.000\tpause\t2024-05-18 10:25:00", "2024-05-18 10:25:00.000\tresume",
          "2024-05-18 10:25:00.000\tarm\t240000\t1", "2024-05-18 10:29:00.000\tarm\t60000\t0",
          "2024-05-18 10:30:00.000\trest-begin\t10", "2024-05-18 10:40:00.000\tlog\trested\t2024-05-18 10:30:00",
          "2024-05-18 10:40:00.000\trest-end", "2024-05-18 10:40:00.000\tarm\t2940000\t1"}},
        {"a rest asked for lasts as the next one, which it covers; none while paused",
         {"--from", "2024-05-18 10:20:00", "--to", "2024-05-18 11:00:00", "--rest-now", "2024-05-18 10:27:00",
          "--pause", "2024-05-18 10:50:00", "--rest-now", "2024-05-18 10:55:00"},
         {"2024-05-18 10:20:00.000\tarm\t540000\t1", "2024-05-18 10:27:00.000\trest-now\t10",
          "2024-05-18 10:27:00.000\trest-begin\t10", "2024-05-18 10:37:00.000\tlog\trested\t-",
          "2024-05-18 10:37:00.000\trest-end", "2024-05-18 10:37:00.000\tarm\t100\t0",
          "2024-05-18 10:37:00.100\tcovered", "2024-05-18 10:37:00.100\tlog\tjoined\t2024-05-18 10:30:00",
          "2024-05-18 10:37:00.100\tarm\t3119900\t1", "2024-05-18 10:50:00.000\tpause"}},
    };
    // In the second case the rest asked for at 10:27 takes the 10 minutes of the 10:30 rest and is
    // logged with - as its due time. 100 ms after it ends, the 10:30 rest is marked covered and
    // logged as joined. 3119900 is 52 minutes less 100 ms, reaching 11:29. The rest-now at 10:55,
    // made while paused, prints nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Preview run = simulate(c.options);
        EXPECT_EQ(run.status, kExitOk) << run.err;
        EXPECT_EQ(run.lines, c.lines);
    }
}

TEST_F(Simulate, LogsTheRowTheRecordOfRestsWouldGetForEachRest) {
    Schedule schedule;
    ASSERT_TRUE(insert_rest(schedule.rest_list, at(10, 0), 5));
    ASSERT_TRUE(insert_rest(schedule.rest_list, at(10, 30), 10));
    save(schedule);
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::vector<std::string> logs;  // the log lines alone
    };
    // Input from 10:02 to 10:02:30 falls inside the 10:00 to 10:05 rest, so that rest is logged as
    // worked. Input that runs only to 10:30:05, or starts at 10:40:01, leaves the 10:30 rest
    // rested. When the rest is not compulsory, input at 10:35 within the 10:30 to 10:40 rest gives
    // worked, logged at 10:40. The rest asked for at 09:50 lasts the 5 minutes of the 10:00 rest,
    // which still runs. A start-up inside the grace period logs the 10:00 rest as grace, and the
    // 10:30 rest, due during the sleep, is logged at the 10:50 wake.
    const Case cases[] = {
        {"a simulated user gives no input: the rests that run are rested",
         {},
         {"2024-05-18 10:05:00.000\tlog\trested\t2024-05-18 10:00:00",
          "2024-05-18 10:40:00.000\tlog\trested\t2024-05-18 10:30:00"}},
        {"input during a rest after its first seconds: worked; in its first seconds or after it: rested",
         {"--input", "2024-05-18 10:02:00", "2024-05-18 10:02:30", "--input", "2024-05-18 10:29:00",
          "2024-05-18 10:30:05", "--input", "2024-05-18 10:40:01", "2024-05-18 10:50:00"},
         {"2024-05-18 10:05:00.000\tlog\tworked\t2024-05-18 10:00:00",
          "2024-05-18 10:40:00.000\tlog\trested\t2024-05-18 10:30:00"}},
        {"not compulsory: judged at its planned end",
         {"--compulsory", "0", "--mode", "0", "--input", "2024-05-18 10:35:00", "2024-05-18 10:36:00"},
         {"2024-05-18 10:05:00.000\tlog\trested\t2024-05-18 10:00:00",
          "2024-05-18 10:40:00.000\tlog\tworked\t2024-05-18 10:30:00"}},
        {"a rest on demand has no due time; a pause cuts it short and the rest due while paused is paused",
         {"--rest-now", "2024-05-18 09:50:00", "--pause", "2024-05-18 10:20:00", "--resume", "2024-05-18 10:45:00"},
         {"2024-05-18 09:55:00.000\tlog\trested\t-", "2024-05-18 10:05:00.000\tlog\trested\t2024-05-18 10:00:00",
          "2024-05-18 10:45:00.000\tlog\tpaused\t2024-05-18 10:30:00"}},
        {"asleep, and refused in the grace after start-up",
         {"--grace", "60", "--uptime", "10", "--sleep", "2024-05-18 10:20:00", "2024-05-18 10:50:00"},
         {"2024-05-18 10:00:00.000\tlog\tgrace\t2024-05-18 10:00:00",
          "2024-05-18 10:50:00.000\tlog\tasleep\t2024-05-18 10:30:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The span from 09:30 to 11:00 contains both rests, so each case expects one log line for
        // each rest that falls due.
        std::vector<std::string> options = {"--from", "2024-05-18 09:30:00", "--to", "2024-05-18 11:00:00"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        const Preview run = simulate(options);
        EXPECT_EQ(run.status, kExitOk) << run.err;
        std::vector<std::string> logs;
        // Keeps only the log lines, since this test checks the record each rest would get and not
        // the timers.
        std::copy_if(run.lines.begin(), run.lines.end(), std::back_inserter(logs),
                     [](const std::string& line) { return line.find("\tlog\t") != std::string::npos; });
        EXPECT_EQ(logs, c.logs);
    }
}

TEST_F(Simulate, RefusesWhatItCannotRunAndNeverWritesTheFile) {
    // The header an older version's first save left zero, which a save writes: a preview must leave it as it is.
    Schedule schedule;
    ASSERT_TRUE(insert_rest(schedule.rest_list, at(10, 0), 1));
    save(schedule);
    {
        // Opening for both input and output does not truncate the file, so the write replaces only
        // its first 35 bytes in place.
        std::fstream file(file_, std::ios::in | std::ios::out | std::ios::binary);
        file.write(std::string(35, '\0').data(), 35);
    }
    // Reads the whole file as bytes, so the contents before and after a run can be compared
    // exactly.
    const auto bytes = [&] {
        std::ifstream in(file_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string before = bytes();
    EXPECT_EQ(simulate({"--from", "2024-05-18 09:00:00", "--to", "2024-05-18 11:00:00"}).status, kExitOk);
    // A simulation reads the file but leaves every byte as it was, the zeroed header included.
    EXPECT_EQ(bytes(), before);

    struct Case {
        const char* name;
        std::vector<std::string> options;
        int status;
        const char* message;
    };
    // Each case is a usage error: it exits with kExitUsage, prints nothing on standard output and
    // names its cause on standard error.
    const Case cases[] = {
        {"no end", {"--from", "2024-05-18 09:00:00"}, kExitUsage, "needs --from and --to"},
        {"end before start", {"--from", "2024-05-18 09:00:00", "--to", "2024-05-18 08:00:00"}, kExitUsage, "before"},
        {"time without date", {"--from", "09:00:00", "--to", "2024-05-18 10:00:00"}, kExitUsage, "invalid time"},
        {"date without time", {"--from", "2024-05-18", "--to", "2024-05-18 10:00:00"}, kExitUsage, "invalid time"},
        {"impossible date",
         {"--from", "2024-02-30 09:00:00", "--to", "2024-05-18 10:00:00"},
         kExitUsage,
         "invalid time"},
        {"mode out of range",
         {"--from", "2024-05-18 09:00:00", "--to", "2024-05-18 10:00:00", "--mode", "3"},
         kExitUsage,
         "--mode"},
        {"negative grace",
         {"--from", "2024-05-18 09:00:00", "--to", "2024-05-18 10:00:00", "--grace", "-1"},
         kExitUsage,
         "--grace"},
        {"option without value",
         {"--from", "2024-05-18 09:00:00", "--to", "2024-05-18 10:00:00", "--pause"},
         kExitUsage,
         "needs a value"},
        {"sleep without its wake",
         {"--from", "2024-05-18 09:00:00", "--to", "2024-05-18 10:00:00", "--sleep", "2024-05-18 09:10:00"},
         kExitUsage,
         "needs two values"},
        {"wake before sleep",
         {"--from", "2024-05-18 09:00:00", "--to", "2024-05-18 10:00:00", "--sleep", "2024-05-18 09:10:00",
          "2024-05-18 09:05:00"},
         kExitUsage,
         "--sleep must end after it begins"},
        {"clock set to no time",
         {"--from", "2024-05-18 09:00:00", "--to", "2024-05-18 10:00:00", "--set-clock", "2024-05-18 09:10:00", "soon"},
         kExitUsage,
         "invalid time for --set-clock"},
        {"busy ending before it begins",
         {"--from", "2024-05-18 09:00:00", "--to", "2024-05-18 10:00:00", "--busy", "2024-05-18 09:10:00",
          "2024-05-18 09:10:00"},
         kExitUsage,
         "--busy must end after it begins"},
        {"busy without its end",
         {"--from", "2024-05-18 09:00:00", "--to", "2024-05-18 10:00:00", "--busy", "2024-05-18 09:10:00"},
         kExitUsage,
         "needs two values"},
        {"a pause for no time",
         {"--from", "2024-05-18 09:00:00", "--to", "2024-05-18 10:00:00", "--pause-for", "2024-05-18 09:10:00", "0"},
         kExitUsage,
         "--pause-for '0'"},
        {"a pause for minutes that are no number",
         {"--from", "2024-05-18 09:00:00", "--to", "2024-05-18 10:00:00", "--pause-for", "2024-05-18 09:10:00", "half"},
         kExitUsage,
         "--pause-for 'half'"},
        {"hold out of range",
         {"--from", "2024-05-18 09:00:00", "--to", "2024-05-18 10:00:00", "--hold", "2"},
         kExitUsage,
         "--hold"},
        {"a rest asked for at no time",
         {"--from", "2024-05-18 09:00:00", "--to", "2024-05-18 10:00:00", "--rest-now", "now"},
         kExitUsage,
         "invalid time for --rest-now"},
        {"input ending when it begins",
         {"--from", "2024-05-18 09:00:00", "--to", "2024-05-18 10:00:00", "--input", "2024-05-18 09:10:00",
          "2024-05-18 09:10:00"},
         kExitUsage,
         "--input must end after it begins"},
        {"input without its end",
         {"--from", "2024-05-18 09:00:00", "--to", "2024-05-18 10:00:00", "--input", "2024-05-18 09:10:00"},
         kExitUsage,
         "needs two values"},
        {"unknown option",
         {"--from", "2024-05-18 09:00:00", "--to", "2024-05-18 10:00:00", "--fast", "1"},
         kExitUsage,
         "unknown option"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Preview run = simulate(c.options);
        EXPECT_EQ(run.status, c.status);
        // Only a part of the message is matched, so each case names the option or rule that failed
        // without fixing the whole wording.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.lines.empty());
    }

    // With the schedule file gone, reading fails with kExitFailure, and the run does not create
    // the file.
    fs::remove(file_);
    const Preview missing = simulate({"--from", "2024-05-18 09:00:00", "--to", "2024-05-18 10:00:00"});
    EXPECT_EQ(missing.status, kExitFailure);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
    EXPECT_FALSE(fs::exists(file_));
}

}  // namespace
}  // namespace vistrel::tool
