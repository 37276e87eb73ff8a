/*
 * Works out a message dialog's buttons and layout from its type word and measured sizes, with no
 * window calls. widest_text uses the same 20-pixel width margin as message_size. So text exactly
 * that wide gives a dialog as wide as the work area, before the minimums raise it.
 */
#include "components/zq_dialog_layout.h"

#include <algorithm>

namespace vistrel::dialog {
namespace {

// Standard sets, left to right: each button's caption and identifier.
struct StandardButton {
    std::wstring StandardCaptions::*caption;
    int id;
};
struct StandardSet {
    int count;
    StandardButton buttons[3];
};
// Indexed by button set, 0 to 5.
const StandardSet kSets[] = {
    {1, {{&StandardCaptions::ok, 1}}},
    {2, {{&StandardCaptions::ok, 1}, {&StandardCaptions::cancel, 2}}},
    {3, {{&StandardCaptions::abort, 3}, {&StandardCaptions::retry, 4}, {&StandardCaptions::ignore, 5}}},
    {3, {{&StandardCaptions::yes, 6}, {&StandardCaptions::no, 7}, {&StandardCaptions::cancel, 2}}},
    {2, {{&StandardCaptions::yes, 6}, {&StandardCaptions::no, 7}}},
    {2, {{&StandardCaptions::retry, 4}, {&StandardCaptions::cancel, 2}}},
};

}  // namespace

std::array<ButtonFace, 4> button_faces(unsigned type,
                                       const std::array<std::wstring, 4>& custom,
                                       const StandardCaptions& standard) {
    std::array<ButtonFace, 4> faces{};
    const unsigned set = button_set(type);
    // Sets 6 and up show the custom captions. Each face's id is its index, and it shows only when
    // its caption is not empty.
    if (set >= std::size(kSets)) {
        for (int i = 0; i < 4; ++i) {
            const std::wstring& caption = custom[static_cast<std::size_t>(i)];
            faces[static_cast<std::size_t>(i)] = {caption, i, !caption.empty()};
        }
        return faces;
    }
    const StandardSet& s = kSets[set];
    for (int i = 0; i < s.count; ++i) {
        // Reversed because Buttons[0] is the right-most: set 3 gives Cancel (2), No (7), Yes (6),
        // with the fourth face hidden.
        const StandardButton& button = s.buttons[s.count - 1 - i];
        faces[static_cast<std::size_t>(i)] = {standard.*button.caption, button.id, true};
    }
    return faces;
}

std::array<int, 4> creation_order(unsigned type) {
    const int d = default_button(type);
    std::array<int, 4> order{};
    for (int p = 0; p < 4; ++p) {
        // Counts down from the default with wrap-around, so the default is created first: default
        // 1 gives 1, 0, 3, 2.
        order[static_cast<std::size_t>(p)] = ((d - p) % 4 + 4) % 4;
    }
    return order;
}

Size message_size(Size text, int icon_width, Size minimum, bool fourth_button_visible) {
    Size s{text.width + icon_width + 20, text.height + 100};
    s.width = std::max(s.width, minimum.width);
    s.height = std::max(s.height, minimum.height);
    // Text 200 wide with a 32-pixel icon gives 252, which becomes 300 when the fourth button
    // shows.
    if (fourth_button_visible && s.width < 300) {
        s.width = 300;
    }
    return s;
}

int widest_text(int work_area_width, int icon_width) {
    return work_area_width - icon_width - 20;  // the margins of message_size
}

Size fit_to(Size size, Size work_area) {
    return {std::min(size.width, work_area.width), std::min(size.height, work_area.height)};
}

int text_left(int dialog_width, int text_width, int icon_width) {
    // A 300 dialog with 100 text and a 40 icon gives 100; text 280 wide would give 10, which
    // becomes 40.
    return std::max((dialog_width - text_width) / 2, icon_width);
}

int text_top(int buttons_top, int icon_top, int text_height) {
    return (buttons_top + icon_top - text_height) / 2;
}

}  // namespace vistrel::dialog
