// Reading the record of rests as the history page does when it opens: 400 days of rows, a rest every half hour
// through a long working day, read, parsed and tallied into the fortnight the chart shows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "components/history_chart_layout.h"
#include "components/history_overview.h"
#include "engine/rest_history.h"
#include "full_record.h"
#include "lang/texts.h"

namespace vistrel {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kToday = 46367;  // 2026-12-11

fs::path write_full_record() {
    std::random_device random;
    fs::path path = fs::temp_directory_path() / ("vistrel-history-bench-" + std::to_string(random()) + ".csv");
    std::ofstream out(path, std::ios::binary);
    bench::write_full_record(out, kToday);
    return path;
}

void BM_ReadAndTallyFourHundredDays(benchmark::State& state) {
    const fs::path path = write_full_record();
    std::size_t rows = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark library's loop
        const auto record = read_history(path.native());
        rows = record.size();
        benchmark::DoNotOptimize(tally_days(record, kToday - 13, kToday));
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["bytes"] = static_cast<double>(fs::file_size(path));
    fs::remove(path);
}
BENCHMARK(BM_ReadAndTallyFourHundredDays)->Unit(benchmark::kMillisecond);

// Everything the history page shows, from the file (read from its end as far back as the page needs): today's line,
// the chart's bars and the words of the listed rests.
void BM_HistoryPageContentsFromFourHundredDays(benchmark::State& state) {
    const fs::path path = write_full_record();
    const Texts texts(Language::chinese);
    std::size_t words = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark library's loop
        const HistoryOverview overview(read_recent_history(path.native(), kToday), kToday);
        const DayTally& today = overview.today();
        std::string line = texts.format(
            Text::history_today, {std::to_string(today.due), std::to_string(today.rested), std::to_string(today.worked),
                                  std::to_string(today.missed), std::to_string(today.minutes_rested)});
        benchmark::DoNotOptimize(lay_out_chart(overview.days(), {446, 142, 14, 28}));
        words = 0;
        for (const RestRecordRow& rest : overview.last_rests()) {
            line = listed_time(rest) + texts.format(Text::history_minutes, {std::to_string(rest.minutes)});
            benchmark::DoNotOptimize(line);
            ++words;
        }
    }
    state.counters["listed"] = static_cast<double>(words);
    fs::remove(path);
}
BENCHMARK(BM_HistoryPageContentsFromFourHundredDays)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vistrel
