// How long the history page takes to open on a full record (400 days of rests, 30 a day): the record read and
// tallied, today's line, the chart and the list of the last rests filled in, and the window painted, as when the
// user clicks the page's tab. Run by bench/page/history-page-open in a wine prefix of its own: it writes the user's
// settings, schedule file and record there.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "../full_record.h"
#include "app/Unit1.h"
#include "app/history_page.h"
#include "components/Zqpagecontrol.h"
#include "engine/schedule_file.h"
#include "framework/application.h"
#include "win32/schedule_location.h"

namespace {

using namespace vistrel;
namespace fs = std::filesystem;

constexpr int kRuns = 21;

void set_setting(const wchar_t* name, DWORD value) {
    RegSetKeyValueW(HKEY_CURRENT_USER, L"SOFTWARE\\Tarnwick\\Vistrel", name, REG_DWORD, &value, sizeof(value));
}

// Milliseconds between laps.
class Stopwatch {
public:
    Stopwatch() { QueryPerformanceCounter(&last_); }
    double lap() const {
        LARGE_INTEGER now{};
        LARGE_INTEGER frequency{};
        QueryPerformanceCounter(&now);
        QueryPerformanceFrequency(&frequency);
        const double ms =
            static_cast<double>(now.QuadPart - last_.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
        last_ = now;
        return ms;
    }

private:
    mutable LARGE_INTEGER last_{};
};

// The CPU time this thread has used, in milliseconds: apart from the time it waited for a core on a busy machine.
double thread_cpu_ms() {
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ticks = [](FILETIME t) {
        return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;
}

struct Opening {
    double cpu = 0;
    double switching = 0;
    double filling = 0;
    double painting = 0;
    double total() const { return switching + filling + painting; }
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void report(const char* name, const std::vector<Opening>& openings) {
    std::vector<double> parts[4];
    double cpu = 0;
    for (const Opening& opening : openings) {
        cpu += opening.cpu;
        parts[0].push_back(opening.total());
        parts[1].push_back(opening.switching);
        parts[2].push_back(opening.filling);
        parts[3].push_back(opening.painting);
    }
    std::printf("  %-14s %6.1f ms (showing the page %5.1f, reading and filling %5.1f, painting %5.1f); CPU %5.1f ms\n",
                name, median(parts[0]), median(parts[1]), median(parts[2]), median(parts[3]),
                cpu / static_cast<double>(openings.size()));
}

void settle() {
    for (int i = 0; i < 20; ++i) {
        Application().ProcessMessages();
        Sleep(10);
    }
}

}  // namespace

int main() {
    // The window shown, in Chinese, over an empty timetable: nothing falls due while it is measured.
    set_setting(L"AutoMinimize", 0);
    set_setting(L"Language", 1);
    const auto location = schedule_location();
    if (!location) {
        std::fprintf(stderr, "history-page-open: no folder for the schedule file\n");
        return 1;
    }
    const fs::path record = fs::path(location->user_file).replace_filename(fs::path(kHistoryFileName));
    fs::create_directories(record.parent_path());
    if (save_schedule(location->user_file, Schedule{}).result != SaveResult::saved) {
        std::fprintf(stderr, "history-page-open: cannot write the schedule file\n");
        return 1;
    }
    app::TForm1 form(nullptr);
    {
        std::ofstream out(record, std::ios::binary);
        bench::write_full_record(out, day_part(form.clock().now()));
    }
    form.Show();
    settle();
    app::HistoryPage& history = form.history_page();
    TzqPageControl& pages = *form.zqPageControl_main;
    const auto paint_pages = [&pages] {
        RedrawWindow(pages.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    };
    // A click on a tab: the page control shows the page, the page reads the record and fills its controls (the
    // history page only), then the page control and the page are painted. Another page, without a record to read,
    // shows what any page costs.
    std::vector<Opening> history_openings;
    std::vector<Opening> settings_openings;
    for (int run = 0; run < kRuns; ++run) {
        for (TTabSheet* page : {form.TabSheet_history, form.TabSheet_settings}) {
            pages.SetActivePage(form.TabSheet_rest);
            paint_pages();
            settle();
            Opening opening;
            const double cpu_before = thread_cpu_ms();
            const Stopwatch watch;
            pages.SetActivePage(page);
            opening.switching = watch.lap();
            if (page == form.TabSheet_history) {
                history.zqPageControl_mainChange(&pages);
            }
            opening.filling = watch.lap();
            paint_pages();
            opening.painting = watch.lap();
            opening.cpu = thread_cpu_ms() - cpu_before;
            (page == form.TabSheet_history ? history_openings : settings_openings).push_back(opening);
        }
    }
    std::printf(
        "history page on a record of %d days of %d rests (%ju bytes, %zu rests listed), median of %d runs "
        "(wall clock; the CPU time of the program's thread is their mean):\n",
        kHistoryKeptDays, bench::kRestsPerDay, static_cast<std::uintmax_t>(fs::file_size(record)),
        history.overview().last_rests().size(), kRuns);
    report("history page", history_openings);
    report("settings page", settings_openings);
    return 0;
}
