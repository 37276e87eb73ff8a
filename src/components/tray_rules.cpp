/*
 * Small rules for the tray icon: the tool tip's length in GBK bytes, where the menu opens, and how
 * an animation cycles.
 */
#include "components/tray_rules.h"

#include <cstdlib>

#include "components/gbk_text.h"

namespace vistrel {
namespace {

constexpr std::size_t kHintLimit = 64;
constexpr int kBottomSnap = 300;

}  // namespace

bool tray_hint_fits(std::wstring_view hint) {
    return gbk_length(hint) < kHintLimit;
}

std::wstring two_line_tray_hint(std::wstring_view first, std::wstring_view second) {
    std::wstring hint(first);
    if (!second.empty()) {
        hint.append(L"\n").append(second);
    }
    // The hint is cut to 63 bytes, one under the limit that tray_hint_fits tests.
    return cut_to_gbk_bytes(hint, kHintLimit - 1);
}

int tray_menu_top(int cursor_y, int work_area_bottom) {
    return std::abs(cursor_y - work_area_bottom) < kBottomSnap ? work_area_bottom : cursor_y;
}

int next_animation_index(int index, int count) {
    // Wraps after the last image: index 3 of 4 gives 0.
    return index + 1 >= count ? 0 : index + 1;
}

}  // namespace vistrel
