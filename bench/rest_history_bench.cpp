// Reading the record of rests as the history page does when it opens: 400 days of rows, a rest every half hour
// through a long working day, read, parsed and tallied into the fortnight the chart shows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/rest_history.h"

namespace vistrel {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kToday = 46367;  // 2026-12-11
constexpr int kRestsPerDay = 30;

fs::path write_full_record() {
    std::random_device random;
    const fs::path path = fs::temp_directory_path() / ("vistrel-history-bench-" + std::to_string(random()) + ".csv");
    std::ofstream out(path, std::ios::binary);
    out << "\xEF\xBB\xBF" << kHistoryHeader << "\r\n";
    constexpr RestOutcome kOutcomes[] = {RestOutcome::rested, RestOutcome::worked, RestOutcome::rested,
                                         RestOutcome::paused, RestOutcome::rested, RestOutcome::asleep};
    for (std::int64_t day = kToday - kHistoryKeptDays + 1; day <= kToday; ++day) {
        for (int i = 0; i < kRestsPerDay; ++i) {
            const TDateTime due = static_cast<double>(day) + (7.0 + i * 0.5) / 24.0;
            const RestOutcome outcome = kOutcomes[(day + i) % 6];
            const bool ran = outcome == RestOutcome::rested || outcome == RestOutcome::worked;
            RestRecordRow row{due, std::nullopt, std::nullopt, 5, 0, true, outcome};
            if (ran) {
                row.start = due;
                row.end = add_minutes(due, 5);
            }
            out << history_line(row) << "\r\n";
        }
    }
    return path;
}

void BM_ReadAndTallyFourHundredDays(benchmark::State& state) {
    const fs::path path = write_full_record();
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto record = read_history(path.native());
        rows = record.size();
        benchmark::DoNotOptimize(tally_days(record, kToday - 13, kToday));
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["bytes"] = static_cast<double>(fs::file_size(path));
    fs::remove(path);
}
BENCHMARK(BM_ReadAndTallyFourHundredDays)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vistrel
