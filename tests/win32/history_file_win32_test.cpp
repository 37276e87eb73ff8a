// The record of rests while a spreadsheet holds it open, and the last input the system reports.
#include "engine/rest_history.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <random>

#include "win32/unique_handle.h"
#include "win32/win32_user_input.h"

namespace vistrel {
namespace {

namespace fs = std::filesystem;

// A paused rest row on the same day number each time, with only the hour varying, so that rows can
// be told apart and their order checked.
RestRecordRow paused_at(unsigned hour) {
    return {encode_time(46367, hour, 0, 0, 0), std::nullopt, std::nullopt, 5, 2, true, RestOutcome::paused};
}

TEST(HistoryFileHeld, RowsWaitWhileASpreadsheetLocksTheFileAndGoInOrderOnceItLetsGo) {
    std::random_device random;
    // A random suffix keeps one run from meeting the folder another run left behind.
    const fs::path dir = fs::temp_directory_path() / ("vistrel-history-held-" + std::to_string(random()));
    fs::create_directories(dir);
    const fs::path path = dir / "history.csv";
    HistoryFile history(path.native());
    history.record(paused_at(8));
    // The size after one written row; later rows that only wait must leave it unchanged.
    const auto size = fs::file_size(path);
    {
        // As a spreadsheet opens a workbook: others may read it, but not write it.
        const UniqueHandle spreadsheet(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_NE(spreadsheet.get(), INVALID_HANDLE_VALUE);
        // While the holder denies write sharing, record does not fail: each row is kept in waiting
        // instead.
        history.record(paused_at(9));
        history.record(paused_at(10));
        EXPECT_EQ(history.waiting().size(), 2u);
        EXPECT_EQ(fs::file_size(path), size);
        EXPECT_EQ(read_history(path.native()).size(), 1u) << "it is read meanwhile";
    }
    // The first record after the handle closes writes the two waiting rows before its own, so the
    // file ends with hours 8, 9, 10 and 11 in that order.
    history.record(paused_at(11));
    EXPECT_EQ(history.waiting().size(), 0u);
    const auto rows = read_history(path.native());
    ASSERT_EQ(rows.size(), 4u);
    for (unsigned i = 0; i < rows.size(); ++i) {
        // Row i must be hour 8 + i, so rows[2] is paused_at(10).
        EXPECT_EQ(rows[i], paused_at(8 + i));
    }
    fs::remove_all(dir);
}

TEST(Win32UserInput, InputFromTheKeyboardOrMouseIsSeenAtOnce) {
    Win32UserInput input;
    const DWORD before = GetTickCount();
    Sleep(30);
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    move.mi.dx = 1;
    ASSERT_EQ(SendInput(1, &move, sizeof(move)), 1u);
    const DWORD sent = GetTickCount();
    const DWORD last = input.last_input_tick();
    // The casts to a signed 32-bit difference keep a wrap of the tick counter from turning a small
    // negative gap into a huge one. The last input must come at least the 30 ms slept after
    // before, and no later than sent.
    EXPECT_GE(static_cast<std::int32_t>(last - before), 30);
    EXPECT_LE(static_cast<std::int32_t>(last - sent), 0);
}

}  // namespace
}  // namespace vistrel
