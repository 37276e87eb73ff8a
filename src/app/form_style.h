#pragma once

#include <initializer_list>
#include <string>

#include "framework/check_box.h"
#include "framework/combo_box.h"
#include "framework/date_time_picker.h"
#include "framework/group_box.h"
#include "framework/label.h"
#include "framework/page_control.h"
#include "framework/program_style.h"
#include "framework/radio_button.h"
#include "framework/spin_edit.h"
#include "lang/texts.h"

namespace vistrel::app {

/// Formats of every date and time the window shows and reads.
inline constexpr wchar_t kDateFormat[] = L"yyyy-MM-dd";
inline constexpr wchar_t kTimeFormat[] = L"HH:mm:ss";

/// A text of the user's language as the window APIs take it.
std::wstring wide(const Texts& texts, Text id);

/// A control and the text that is its caption.
struct CaptionWords {
    TControl* control;
    Text id;
};

/// Sets each control's caption to its text in the user's language.
void set_captions(const Texts& texts, std::initializer_list<CaptionWords> words);

/// How wide a text is in a control's font.
int text_width(TControl& control, const std::wstring& text);

/// The width a check box or radio button needs for its caption: the box, the gap after it and the text.
int choice_width(TControl& control);

/// The width a closed combo box needs to show its widest item beside its button.
int combo_width(TComboBox& combo);

/// Places a row of controls left to right from `left`, keeping their tops: as far apart as the room up to `right`
/// allows, but never more than widest_gap (nor less than 2) pixels. Run again when their texts change.
void lay_out_row(int left, int right, std::initializer_list<TControl*> row, int widest_gap);

// Small factories for the pages' controls: each is owned by the form and placed on a parent. Their texts are set
// by the page's relabel, in the user's language.

inline TTabSheet* add_page(TComponent& owner, TPageControl& pages) {
    auto* page = new TTabSheet(&owner);
    page->SetPageControl(&pages);
    return page;
}

inline TGroupBox* add_group(TComponent& owner, TWinControl& parent, RECT bounds) {
    auto* group = new TGroupBox(&owner);
    group->SetParent(&parent);
    group->SetBounds(bounds.left, bounds.top, bounds.right, bounds.bottom);
    return group;
}

/// A label that takes the size of its text.
inline TLabel* add_label(TComponent& owner, TWinControl& parent, int left, int top) {
    auto* label = new TLabel(&owner);
    label->SetParent(&parent);
    label->SetTransparent(true);
    label->SetAutoSize(true);
    label->SetBounds(left, top, label->Width(), label->Height());
    return label;
}

inline TDateTimePicker* add_picker(TComponent& owner,
                                   TWinControl& parent,
                                   TDateTimeKind kind,
                                   int left,
                                   int top,
                                   int width) {
    auto* picker = new TDateTimePicker(&owner);
    picker->SetParent(&parent);
    picker->SetKind(kind);
    picker->SetFormat(kind == dtkDate ? kDateFormat : kTimeFormat);
    picker->SetBounds(left, top, width, picker->Height());
    return picker;
}

inline TDateTimePicker* add_time_picker(TComponent& owner, TWinControl& parent, int left, int top, int width) {
    return add_picker(owner, parent, dtkTime, left, top, width);
}

inline TSpinEdit*
add_spin_edit(TComponent& owner, TWinControl& parent, int left, int top, int min_value, int max_value, int value) {
    auto* spin = new TSpinEdit(&owner);
    spin->SetParent(&parent);
    spin->SetBounds(left, top, 42, 21);
    spin->SetMinValue(min_value);
    spin->SetMaxValue(max_value);
    spin->SetValue(value);
    return spin;
}

inline TCheckBox* add_check_box(TComponent& owner, TWinControl& parent, int left, int top, int width) {
    auto* box = new TCheckBox(&owner);
    box->SetParent(&parent);
    box->SetBounds(left, top, width, box->Height());
    return box;
}

inline TRadioButton* add_radio_button(TComponent& owner, TWinControl& parent, int left, int top, int tag) {
    auto* button = new TRadioButton(&owner);
    button->SetParent(&parent);
    button->SetBounds(left, top, 160, button->Height());
    button->Tag = tag;
    return button;
}

}  // namespace vistrel::app
