/*
 * Tests Win32ProgramStarter against a small probe program copied into a temporary folder whose
 * name has blanks. Each test gets a fresh folder from SetUp, and TearDown removes it again. The
 * run-mode test starts the probe once per run mode and polls for the report file it writes. That
 * report shows which show command reached the program and how many arguments it saw. Other tests
 * check the texts that missing_file and a failed start give against system_message in the same
 * language, and how system_message words a code the system has no text for.
 */
#include "win32/win32_program_starter.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/task_execution.h"
#include "win32/system_message.h"
#include "win32/wide_text.h"

namespace vistrel {
namespace {

// Both the starter and the expected messages use these Chinese texts, so the compared strings come
// from one language.
const Texts kChinese(Language::chinese);

std::wstring folder_of_this_program() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    // Keeps the trailing backslash: for a program at C:\build\tests.exe this gives C:\build\. With
    // no backslash, npos + 1 wraps to 0 and the result is empty.
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

// A folder with blanks in its name holding a copy of the probe, so that an unquoted path would fail.
class ProgramStart : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        // A folder of its own for each test: the probe the test before started may still be ending, and a running
        // program's file can be neither replaced nor deleted.
        static int tests = 0;
        // The process id keeps parallel runs apart, and the counter, which is shared by every test
        // of this process, keeps the tests of one run apart.
        folder_ = std::wstring(temp) + L"vistrel start test " + std::to_wstring(GetCurrentProcessId()) + L" " +
                  std::to_wstring(++tests) + L"\\";
        // The result is not checked; if the folder is not made, the copy below fails and its
        // assertion stops the test.
        CreateDirectoryW(folder_.c_str(), nullptr);
        probe_ = folder_ + L"show probe.exe";
        // The probe must sit beside the test program. FALSE lets the copy overwrite a file already
        // at the destination.
        ASSERT_TRUE(CopyFileW((folder_of_this_program() + L"show_probe.exe").c_str(), probe_.c_str(), FALSE));
    }
    void TearDown() override {
        // The probe goes first, because RemoveDirectoryW only removes an empty folder.
        DeleteFileW(probe_.c_str());
        RemoveDirectoryW(folder_.c_str());
    }

    // What the probe reported ("<uses show window> <show command> <argument count>"); empty when it never did.
    std::string report(const std::wstring& file) {
        // The start returns without waiting for the probe, so this polls 200 times at 50 ms,
        // giving the report about ten seconds to appear.
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (FILE* in = _wfopen(file.c_str(), L"r")) {
                char text[64] = {};
                std::fgets(text, sizeof(text), in);
                std::fclose(in);
                // The report is deleted once read, so that the folder can be emptied and removed
                // in TearDown.
                DeleteFileW(file.c_str());
                return text;
            }
            Sleep(50);
        }
        // An empty result never equals an expected report, so a probe that never wrote makes the
        // comparison fail.
        return {};
    }

    std::wstring folder_;
    std::wstring probe_;
};

TEST_F(ProgramStart, ProgramGetsTheShowCommandOfItsRunMode) {
    Win32ProgramStarter starter(kChinese);
    // This precondition makes sure the copied probe is seen as an existing file before anything is
    // started.
    ASSERT_EQ(starter.missing_file(to_utf8(probe_)), std::nullopt);
    struct Case {
        std::uint8_t run_mode;
        const char* expected;
    };
    // Each case gives a run mode and the expected report: run modes 0 to 3 map to the Win32 show
    // commands SW_SHOWNORMAL (1), SW_SHOWMAXIMIZED (3), SW_MINIMIZE (6) and SW_HIDE (0). The last
    // number, 1, shows that the quoted path with a blank arrived as a single argument.
    const Case cases[] = {{0, "1 1 1"}, {1, "1 3 1"}, {2, "1 6 1"}, {3, "1 0 1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.run_mode));
        // A report file of its own for each run mode, so one case cannot read another case's
        // report.
        const std::wstring out = folder_ + L"report " + std::to_wstring(c.run_mode) + L".txt";
        // The report's path has a blank too: quoted, it stays one argument.
        const std::string command = program_command_line(to_utf8(probe_), "\"" + to_utf8(out) + "\"");
        // start gives nullopt when the program was started.
        ASSERT_EQ(starter.start(command, show_command(c.run_mode)), std::nullopt);
        EXPECT_EQ(report(out), c.expected);
    }
}

TEST_F(ProgramStart, FileTestAcceptsOnlyExistingFilesAndSaysWhyNot) {
    Win32ProgramStarter starter(kChinese);
    const std::string not_found = system_message(ERROR_FILE_NOT_FOUND, kChinese);
    EXPECT_EQ(starter.missing_file(to_utf8(probe_)), std::nullopt);
    // A missing file in an existing folder gives the system's file-not-found text, while a missing
    // folder gives path-not-found.
    EXPECT_EQ(starter.missing_file(to_utf8(folder_ + L"missing.exe")), not_found);
    EXPECT_EQ(starter.missing_file(to_utf8(folder_ + L"no folder\\missing.exe")),
              system_message(ERROR_PATH_NOT_FOUND, kChinese));
    // folder_ ends in a backslash and names a folder; it counts as a missing file, with the same
    // text.
    EXPECT_EQ(starter.missing_file(to_utf8(folder_)), not_found);
    // An empty path must give some reason, whatever its wording.
    EXPECT_TRUE(starter.missing_file("").has_value());
}

TEST_F(ProgramStart, AFailedStartGivesTheSystemsReason) {
    // A file that is there but holds no program.
    const std::wstring fake = folder_ + L"not a program.exe";
    // The .exe name makes the start try to run this plain text, which the system refuses with
    // ERROR_BAD_EXE_FORMAT.
    if (FILE* out = _wfopen(fake.c_str(), L"w")) {
        std::fputs("no program in here", out);
        std::fclose(out);
    }
    Win32ProgramStarter starter(kChinese);
    struct Case {
        const char* name;
        std::wstring path;
        DWORD error;
    };
    const Case cases[] = {
        {"gone", folder_ + L"missing.exe", ERROR_FILE_NOT_FOUND},
        {"no program in the file", fake, ERROR_BAD_EXE_FORMAT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No arguments are given; only the reason for the failure is checked.
        const ProgramFailure failure = starter.start(program_command_line(to_utf8(c.path), ""), kShowNormal);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(*failure, system_message(c.error, kChinese));
    }
    // Removed here so that the folder is empty for TearDown.
    DeleteFileW(fake.c_str());
}

// system_message gives the system's text without trailing CR, LF or blank, and different codes
// give different texts.
TEST(SystemMessage, IsTheSystemsTextWithoutTheLineEnd) {
    const std::string text = system_message(ERROR_FILE_NOT_FOUND, kChinese);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.back(), '\n');
    EXPECT_NE(text.back(), '\r');
    EXPECT_NE(text.back(), ' ');
    EXPECT_NE(text, system_message(ERROR_ACCESS_DENIED, kChinese));
    // 0xE0001234 is 3758101044 in decimal; a code with no system text is named by that number in
    // the chosen language, and system_words reports that it has no text.
    EXPECT_EQ(system_message(0xE0001234, kChinese), "系统错误 3758101044")
        << "a code without a text is named by its number";
    EXPECT_EQ(system_message(0xE0001234, Texts(Language::english)), "System error 3758101044");
    EXPECT_EQ(system_words(0xE0001234), std::nullopt);
}

}  // namespace
}  // namespace vistrel
