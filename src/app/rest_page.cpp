/*
 * Builds the rest tab: an inner page control with a standard tab, a custom tab and, below them, a
 * list of the rest timers. The standard tab generates a whole timetable from a range, a span and a
 * break, while the custom tab adds one rest at a given time. Both buttons hand their edit to
 * TimetableChanges, which received the list and show_rows at construction, and the click handlers
 * never refill the list themselves. Controls are created at x 0 and only placed by lay_out_rows,
 * which relabel calls once captions are set, since widths follow the words. Double-clicking a
 * listed rest copies its time and length into the custom tab's fields.
 */
#include "app/rest_page.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <utility>

#include "app/form_style.h"
#include "app/timetable_lists.h"
#include "engine/date_time.h"
#include "engine/timetable_edits.h"
#include "framework/label.h"
#include "win32/wide_text.h"

namespace vistrel::app {
namespace {

// Each tab of the inner page control holds one line, 442 x 39: fields 8 pixels down, their labels on the fields' text
// line, the button a little taller and 4 pixels clear of the tab's right edge. The rows are laid out from the widths
// of their words; a field has room for its widest value beside its arrows.
constexpr int kFieldTop = 8;
constexpr int kLabelTop = 12;
constexpr int kTimePickerWidth = 72;
constexpr int kTwoDigitsWidth = 40;
constexpr int kThreeDigitsWidth = 46;
constexpr int kTabWidth = 442;
constexpr int kEdge = 4;  // between the row and the tab's edges, and before the button
// Both tabs have their button in the same place, so that switching tabs leaves the action where it was: at least
// this wide, and as wide as its caption needs.
constexpr int kButtonTop = 6;
constexpr int kButtonWidth = 34;
constexpr int kButtonHeight = 24;
constexpr int kButtonPadding = 10;
// The standard row is as tight as its words need; the custom row keeps its pairs of a field and its unit close.
constexpr int kStandardGap = 6;
constexpr int kCustomGap = 4;

// A spin field as wide as its largest value needs.
TSpinEdit* add_number_field(TComponent& owner, TWinControl& tab, int min_value, int max_value, int value) {
    TSpinEdit* field = add_spin_edit(owner, tab, 0, kFieldTop, min_value, max_value, value);
    // The width follows the largest value: 10..180 gets 46 and 1..60 gets 40.
    field->SetWidth(max_value > 99 ? kThreeDigitsWidth : kTwoDigitsWidth);
    return field;
}

TLabel* add_word(TComponent& owner, TWinControl& tab) {
    return add_label(owner, tab, 0, kLabelTop);
}

// Created at x 0 with the minimum width; place_button sets its real place and width once it has a
// caption.
TzqButton* add_button(TComponent& owner, TWinControl& parent) {
    auto* button = new TzqButton(&owner);
    button->SetParent(&parent);
    button->SetBounds(0, kButtonTop, kButtonWidth, kButtonHeight);
    return button;
}

// The button at the tab's right edge, as wide as its caption needs.
void place_button(TzqButton& button) {
    // For example, a caption 50 pixels wide gives max(34, 60) = 60, and a left of 442 - 4 - 60 =
    // 378. A 20-pixel caption still gets 34.
    const int width = std::max(kButtonWidth, text_width(button, button.Caption()) + kButtonPadding);
    button.SetBounds(kTabWidth - kEdge - width, kButtonTop, width, kButtonHeight);
}

}  // namespace

// The controls have no captions and sit at x 0 until relabel runs, since both the captions and the
// row layout are set there.
RestPage::RestPage(TComponent& owner,
                   TTabSheet& sheet,
                   TPopupMenu& list_menu,
                   TimerList& rest_list,
                   TimetableChanges& changes,
                   const Texts& texts)
    : owner_(owner), rest_list_(rest_list), changes_(changes), texts_(texts) {
    zqPageControl_timer = new TzqPageControl(&owner);
    zqPageControl_timer->SetParent(&sheet);
    zqPageControl_timer->SetBounds(6, 7, 450, 66);
    zqPageControl_timer->SetTabPosition(tpBottom);
    zqPageControl_timer->SetOwnerDraw(true);
    TabSheet_standard = add_page(owner, *zqPageControl_timer);
    TabSheet_custom = add_page(owner, *zqPageControl_timer);
    // The standard tab is the one shown first.
    zqPageControl_timer->SetActivePage(TabSheet_standard);
    create_standard_tab();
    create_custom_tab();
    create_list(sheet, list_menu);
    // show_rows is registered here with the list, so TimetableChanges can refill the list after an
    // edit or a refresh.
    changes.add_list({rest_list, *ListView_RestTimer, [this] { show_rows(); }});
}

void RestPage::create_standard_tab() {
    TTabSheet& tab = *TabSheet_standard;
    from_ = add_word(owner_, tab);
    DateTimePicker_begin = add_time_picker(owner_, tab, 0, kFieldTop, kTimePickerWidth);
    DateTimePicker_begin->SetTime(encode_time(0, 0, 0, 1, 0));
    to_ = add_word(owner_, tab);
    DateTimePicker_end = add_time_picker(owner_, tab, 0, kFieldTop, kTimePickerWidth);
    DateTimePicker_end->SetTime(encode_time(0, 23, 59, 59, 0));
    every_ = add_word(owner_, tab);
    CSpinEdit_ansi_span = add_number_field(owner_, tab, 10, 180, 60);
    minutes_then_rest_ = add_word(owner_, tab);
    CSpinEdit_ansi_break = add_number_field(owner_, tab, 1, 60, 1);
    standard_minutes_ = add_word(owner_, tab);
    zqButton_generate_timers = add_button(owner_, tab);
    zqButton_generate_timers->OnClick = [this](TObject* sender) { zqButton_generate_timersClick(sender); };
}

void RestPage::create_custom_tab() {
    TTabSheet& tab = *TabSheet_custom;
    CSpinEdit_custom_hour = add_number_field(owner_, tab, 0, 23, 0);
    hours_ = add_word(owner_, tab);
    CSpinEdit_custom_minute = add_number_field(owner_, tab, 0, 59, 0);
    minutes_of_hour_ = add_word(owner_, tab);
    CSpinEdit_custom_second = add_number_field(owner_, tab, 0, 59, 0);
    seconds_then_rest_ = add_word(owner_, tab);
    CSpinEdit_custom_break = add_number_field(owner_, tab, 1, 60, 1);
    custom_minutes_ = add_word(owner_, tab);
    zqButton_add_rest_timer = add_button(owner_, tab);
    zqButton_add_rest_timer->OnClick = [this](TObject* sender) { zqButton_add_rest_timerClick(sender); };
}

void RestPage::create_list(TTabSheet& sheet, TPopupMenu& list_menu) {
    ListView_RestTimer = new TListView(&owner_);
    ListView_RestTimer->SetParent(&sheet);
    // The list starts 5 pixels below the inner page control, which ends at 7 + 66 = 73.
    ListView_RestTimer->SetBounds(6, 78, 450, 200);
    ListView_RestTimer->SetRowSelect(true);
    ListView_RestTimer->SetFlatScrollBars(true);
    ListView_RestTimer->SetHotTrack(true);
    ListView_RestTimer->SetReadOnly(true);
    ListView_RestTimer->SetPopupMenu(&list_menu);
    ListView_RestTimer->OnDblClick = [this](TObject* sender) { ListView_RestTimerDblClick(sender); };
    // Two auto-sized columns: the time as the caption and the break length as a subitem, matching
    // show_rows.
    for (int i = 0; i < 2; ++i) {
        ListView_RestTimer->Columns().Add()->SetAutoSize(true);
    }
}

void RestPage::relabel() {
    set_captions(texts_, {{TabSheet_standard, Text::rest_standard},
                          {TabSheet_custom, Text::rest_custom},
                          {from_, Text::rest_from},
                          {to_, Text::rest_to},
                          {every_, Text::rest_every},
                          {minutes_then_rest_, Text::rest_minutes_then_rest},
                          {standard_minutes_, Text::rest_minutes},
                          {zqButton_generate_timers, Text::rest_generate},
                          {hours_, Text::rest_hours},
                          {minutes_of_hour_, Text::rest_minutes_of_hour},
                          {seconds_then_rest_, Text::rest_seconds_then_rest},
                          {custom_minutes_, Text::rest_minutes},
                          {zqButton_add_rest_timer, Text::rest_add}});
    ListView_RestTimer->Columns()[0]->SetCaption(wide(texts_, Text::rest_column_time));
    ListView_RestTimer->Columns()[1]->SetCaption(wide(texts_, Text::rest_column_length));
    // Laying out comes after the captions because the button widths and the row spacing depend on
    // the caption widths.
    lay_out_rows();
}

void RestPage::lay_out_rows() {
    // Each button is placed before its row, because the row's right limit is that button's left
    // minus kEdge.
    place_button(*zqButton_generate_timers);
    lay_out_row(kEdge, zqButton_generate_timers->Left() - kEdge,
                {from_, DateTimePicker_begin, to_, DateTimePicker_end, every_, CSpinEdit_ansi_span, minutes_then_rest_,
                 CSpinEdit_ansi_break, standard_minutes_},
                kStandardGap);
    place_button(*zqButton_add_rest_timer);
    // The custom row starts 8 pixels in instead of 4, and each field comes before its unit word,
    // unlike the standard row.
    lay_out_row(2 * kEdge, zqButton_add_rest_timer->Left() - kEdge,
                {CSpinEdit_custom_hour, hours_, CSpinEdit_custom_minute, minutes_of_hour_, CSpinEdit_custom_second,
                 seconds_then_rest_, CSpinEdit_custom_break, custom_minutes_},
                kCustomGap);
}

void RestPage::refresh_rest_list() {
    changes_.refresh(rest_list_);
}

// Rebuilds every row from rest_list_ in its order: the time text as the caption and the break
// minutes as the first subitem, which the double-click handler reads back.
void RestPage::show_rows() {
    TListItems& rows = ListView_RestTimer->Items();
    rows.Clear();
    for (const TimerEntry& entry : rest_list_) {
        TListItem* row = rows.Add();
        row->SetCaption(to_wide(entry_time_text(entry.time)));
        row->SubItems().Add(std::to_wstring(entry.break_minutes()));
    }
}

void RestPage::zqButton_generate_timersClick(TObject*) {
    // The spin fields' minimums of 10 and 1 keep both values positive before the unsigned casts.
    const StandardRests rests{DateTimePicker_begin->Time(), DateTimePicker_end->Time(),
                              static_cast<unsigned>(CSpinEdit_ansi_span->Value()),
                              static_cast<unsigned>(CSpinEdit_ansi_break->Value())};
    changes_.edit(rest_list_, [&rests](TimerList& timetable) { return generate_rest_timetable(timetable, rests); });
}

void RestPage::zqButton_add_rest_timerClick(TObject*) {
    // The spin ranges keep the hour within 0..23 and the minute and second within 0..59.
    const TDateTime time = encode_time(0, static_cast<unsigned>(CSpinEdit_custom_hour->Value()),
                                       static_cast<unsigned>(CSpinEdit_custom_minute->Value()),
                                       static_cast<unsigned>(CSpinEdit_custom_second->Value()), 0);
    const auto minutes = static_cast<unsigned>(CSpinEdit_custom_break->Value());
    changes_.edit(rest_list_, [time, minutes](TimerList& timetable) { return add_rest(timetable, time, minutes); });
}

// Does nothing without a selection. Otherwise it shows the custom tab so the copied values are
// visible.
void RestPage::ListView_RestTimerDblClick(TObject*) {
    const TListItem* row = ListView_RestTimer->Selected();
    if (row == nullptr) {
        return;
    }
    zqPageControl_timer->SetActivePage(TabSheet_custom);
    const DecodedTime time = decode_time(row_time(*row));
    CSpinEdit_custom_hour->SetValue(time.hours);
    CSpinEdit_custom_minute->SetValue(time.minutes);
    CSpinEdit_custom_second->SetValue(time.seconds);
    const TListSubItems& columns = row->SubItems();
    // The length is parsed from the first subitem's text: "45" gives 45, while text that is not a
    // number, or no subitem at all, gives 0.
    CSpinEdit_custom_break->SetValue(
        columns.Count() > 0 ? static_cast<int>(std::wcstol(columns[0].c_str(), nullptr, 10)) : 0);
}

}  // namespace vistrel::app
