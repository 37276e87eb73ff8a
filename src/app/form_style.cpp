#include "app/form_style.h"

#include <algorithm>

#include "framework/canvas.h"
#include "win32/wide_text.h"

namespace vistrel::app {
namespace {

constexpr int kNarrowestGap = 2;
constexpr int kComboMargins = 12;  // a closed combo box's border and the room around its text

}  // namespace

std::wstring wide(const Texts& texts, Text id) {
    return to_wide(texts(id));
}

void set_captions(const Texts& texts, std::initializer_list<CaptionWords> words) {
    for (const auto& [control, id] : words) {
        control->SetCaption(wide(texts, id));
    }
}

int text_width(TControl& control, const std::wstring& text) {
    TCanvas& canvas = measuring_canvas();
    canvas.Font().Assign(control.Font());
    return canvas.TextWidth(text);
}

int choice_width(TControl& control) {
    // The system's box grows with the screen's DPI while the program's font does not; the gap after it is half a
    // digit, and a pixel of air ends the text.
    const int box = GetSystemMetrics(SM_CXMENUCHECK);
    return box + text_width(control, L"0") / 2 + text_width(control, control.Caption()) + 2;
}

int combo_width(TComboBox& combo) {
    int widest = 0;
    for (int i = 0; i < combo.Items().Count(); ++i) {
        widest = std::max(widest, text_width(combo, combo.Items()[i]));
    }
    return widest + GetSystemMetrics(SM_CXVSCROLL) + kComboMargins;
}

void lay_out_row(int left, int right, std::initializer_list<TControl*> row, int widest_gap) {
    int widths = 0;
    for (const TControl* control : row) {
        widths += control->Width();
    }
    const int gaps = std::max(static_cast<int>(row.size()) - 1, 1);
    const int gap = std::clamp((right - left - widths) / gaps, kNarrowestGap, std::max(widest_gap, kNarrowestGap));
    int x = left;
    for (TControl* control : row) {
        control->SetLeft(x);
        x += control->Width() + gap;
    }
}

}  // namespace vistrel::app
