/*
 * Builds the task page. The page holds a date group, a time group, a type group, two overlapping
 * groups for a reminder's message or a program's path, arguments and window mode, an add button,
 * and the task list. Adding reads the editors into a TaskRequest, converting each text to GBK and
 * refusing the whole task if any text fails. The request is then handed to changes_.edit, which
 * runs add_task on the task list. The constructor registers the list view and show_rows with
 * changes_, so refreshes and edits redraw the rows through it. Double-clicking a row copies that
 * task back into the editors. relabel re-captions the page and lays it out again for the current
 * language.
 */
#include "app/task_page.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>

#include "app/form_style.h"
#include "app/timetable_lists.h"
#include "engine/date_time.h"
#include "engine/text_codec.h"
#include "framework/label.h"
#include "framework/open_dialog.h"
#include "win32/wide_text.h"

namespace vistrel::app {
namespace {

// Room a list view's cell leaves around its text.
constexpr int kCellMargins = 16;
// Between a label and the field it names.
constexpr int kLabelGap = 6;
// The narrowest a radio button of the date group is, so that the date picker keeps its place in Chinese.
constexpr int kDateChoiceWidth = 48;
// The start mode's box ends at the group's right, at least this wide.
constexpr int kRunModeWidth = 88;
// The right edge of the program group's fields: the group is 360 wide, leaving a 10-pixel margin,
// and the combo box's initial bounds end here (262 + 88 = 350).
constexpr int kShellGroupRight = 350;

// The RECT's right and bottom are passed as width and height: {10, 30, 340, 21} gives a box 340
// wide and 21 tall, not one ending at x = 340.
TEdit* add_edit(TComponent& owner, TWinControl& parent, RECT bounds) {
    auto* edit = new TEdit(&owner);
    edit->SetParent(&parent);
    edit->SetBounds(bounds.left, bounds.top, bounds.right, bounds.bottom);
    return edit;
}

// Two radio buttons one above the other, tagged 0 and 1; the caller checks one.
void add_choice(TComponent& owner, TWinControl& group, TRadioButton*& first, TRadioButton*& second, int width) {
    // The first button sits at top 18 and the second at top 40, both at left 10 in the group.
    first = add_radio_button(owner, group, 10, 18, 0);
    second = add_radio_button(owner, group, 10, 40, 1);
    for (TRadioButton* button : {first, second}) {
        button->SetBounds(button->Left(), button->Top(), width, button->Height());
    }
}

// A null sender, or one that is not a component, counts as tag 0, so it means "every day" or
// "reminder" in the handlers below.
int tag_of(TObject* sender) {
    const auto* component = dynamic_cast<TComponent*>(sender);
    return component != nullptr ? component->Tag : 0;
}

// Wide text becomes UTF-8 and then GBK. The result is empty when utf8_to_gbk gives nothing, which
// zqButton_add_taskClick treats as text that cannot be stored.
std::optional<std::string> gbk_of(const TEdit& edit) {
    return utf8_to_gbk(to_utf8(edit.Text()));
}

// The reverse of gbk_of, used to show stored texts in the editors.
std::wstring wide_of(const std::string& gbk) {
    return to_wide(gbk_to_utf8(gbk));
}

// A field from just after its label to `right`.
void place_after(const TLabel& label, TControl& field, int right) {
    // With label left 8 and width 50, the field starts at 64; if right is 324, it is 260 wide.
    const int left = label.Left() + label.Width() + kLabelGap;
    field.SetBounds(left, field.Top(), right - left, field.Height());
}

}  // namespace

TaskPage::TaskPage(TComponent& owner,
                   TTabSheet& sheet,
                   TPopupMenu& list_menu,
                   TimerList& task_list,
                   TimetableChanges& changes,
                   MessageService& messages,
                   Clock& clock,
                   ProgramStarter& programs,
                   const Texts& texts)
    : owner_(owner),
      task_list_(task_list),
      changes_(changes),
      messages_(messages),
      clock_(clock),
      programs_(programs),
      texts_(texts) {
    create_when_groups(sheet);
    create_type_group(sheet);
    create_message_group(sheet);
    create_shell_group(sheet);
    create_add_button(sheet);
    create_list(sheet, list_menu);
    // The registration pairs task_list with its view and the redraw; refresh_task_list and
    // zqButton_add_taskClick reach the list only through changes_.
    changes.add_list({task_list, *ListView_TaskTimer, [this] { show_rows(); }});
}

void TaskPage::create_when_groups(TTabSheet& sheet) {
    GroupBox_date = add_group(owner_, sheet, {6, 9, 169, 65});
    add_choice(owner_, *GroupBox_date, RadioButton_task_date1, RadioButton_task_date2, kDateChoiceWidth);
    // The picker sits beside "on date" (top 40); lay_out_date_group moves its left edge once that
    // button's width is known.
    DateTimePicker_task_date = add_picker(owner_, *GroupBox_date, dtkDate, 62, 38, 98);
    // "On date" is the initial choice, so a new task is dated unless the user picks every day.
    RadioButton_task_date2->SetChecked(true);
    for (TRadioButton* button : {RadioButton_task_date1, RadioButton_task_date2}) {
        // Both buttons share one handler that reads the sender's tag: 0 for every day, 1 for on
        // date.
        button->OnClick = [this](TObject* sender) { RadioButtonClick_appoint_date(sender); };
    }
    GroupBox_time = add_group(owner_, sheet, {190, 9, 100, 65});
    DateTimePicker_task_time = add_time_picker(owner_, *GroupBox_time, 10, 38, 80);
}

void TaskPage::create_type_group(TTabSheet& sheet) {
    GroupBox_tasktype = add_group(owner_, sheet, {303, 9, 153, 65});
    add_choice(owner_, *GroupBox_tasktype, RadioButton_remind_task, RadioButton_shell_task, 136);
    RadioButton_remind_task->SetChecked(true);
    for (TRadioButton* button : {RadioButton_remind_task, RadioButton_shell_task}) {
        button->OnClick = [this](TObject* sender) { RadioButton_TaskType_click(sender); };
    }
}

// The message group and the program group share the same bounds; RadioButton_TaskType_click shows
// exactly one of them.
void TaskPage::create_message_group(TTabSheet& sheet) {
    GroupBox_message = add_group(owner_, sheet, {6, 80, 360, 70});
    Edit_remind_info = add_edit(owner_, *GroupBox_message, {10, 30, 340, 21});
}

void TaskPage::create_shell_group(TTabSheet& sheet) {
    GroupBox_shell = add_group(owner_, sheet, {6, 80, 360, 70});
    // Hidden at first because a reminder is the checked type.
    GroupBox_shell->SetVisible(false);
    path_ = add_label(owner_, *GroupBox_shell, 8, 22);
    // The left edge and width are placeholders until lay_out_shell_group fits the field between
    // its label and the browse button.
    Edit_shell_path = add_edit(owner_, *GroupBox_shell, {68, 18, 256, 21});
    SpeedButton1 = new TSpeedButton(&owner_);
    SpeedButton1->SetParent(GroupBox_shell);
    SpeedButton1->SetBounds(326, 18, 24, 21);
    SpeedButton1->SetFlat(true);
    SpeedButton1->SetCaption(L"...");  // the same in every language
    SpeedButton1->OnClick = [this](TObject* sender) { SpeedButton1Click(sender); };
    arguments_ = add_label(owner_, *GroupBox_shell, 8, 47);
    Edit_command_line = add_edit(owner_, *GroupBox_shell, {80, 43, 120, 21});
    run_mode_ = add_label(owner_, *GroupBox_shell, 206, 47);
    ComboBox_app_run_mode = new TComboBox(&owner_);
    ComboBox_app_run_mode->SetParent(GroupBox_shell);
    // A placeholder; lay_out_shell_group keeps the right edge at kShellGroupRight and widens the
    // box for its items.
    ComboBox_app_run_mode->SetBounds(262, 43, 88, 21);
}

void TaskPage::create_add_button(TTabSheet& sheet) {
    GroupBox_add = add_group(owner_, sheet, {378, 80, 76, 70});
    zqButton_add_task = new TzqButton(&owner_);
    zqButton_add_task->SetParent(GroupBox_add);
    zqButton_add_task->SetBounds(10, 22, 56, 28);
    zqButton_add_task->OnClick = [this](TObject* sender) { zqButton_add_taskClick(sender); };
}

void TaskPage::create_list(TTabSheet& sheet, TPopupMenu& list_menu) {
    ListView_TaskTimer = new TListView(&owner_);
    ListView_TaskTimer->SetParent(&sheet);
    ListView_TaskTimer->SetBounds(6, 159, 450, 118);
    ListView_TaskTimer->SetRowSelect(true);
    ListView_TaskTimer->SetFlatScrollBars(true);
    ListView_TaskTimer->SetReadOnly(true);
    ListView_TaskTimer->SetPopupMenu(&list_menu);
    ListView_TaskTimer->OnDblClick = [this](TObject* sender) { ListView_TaskTimerDblClick(sender); };
    // The time column is fixed at 150; the task column fills the rest, or fit_task_column widens
    // it.
    ListView_TaskTimer->Columns().Add()->SetWidth(150);
    ListView_TaskTimer->Columns().Add()->SetAutoSize(true);
}

void TaskPage::relabel() {
    set_captions(texts_, {{GroupBox_date, Text::task_date},
                          {RadioButton_task_date1, Text::task_every_day},
                          {RadioButton_task_date2, Text::task_on_date},
                          {GroupBox_time, Text::task_time},
                          {GroupBox_tasktype, Text::task_type},
                          {RadioButton_remind_task, Text::task_reminder},
                          {RadioButton_shell_task, Text::task_program},
                          {GroupBox_message, Text::task_message},
                          {GroupBox_shell, Text::task_program_settings},
                          {path_, Text::task_path},
                          {arguments_, Text::task_arguments},
                          {run_mode_, Text::task_window},
                          {zqButton_add_task, Text::task_add}});
    // The selection is kept across the refill because the items are rebuilt in the new language.
    // Their order is the run mode stored with a program task, 0 to 3.
    const int run_mode = ComboBox_app_run_mode->ItemIndex();
    ComboBox_app_run_mode->Items().Clear();
    for (const Text mode : {Text::task_window_normal, Text::task_window_maximized, Text::task_window_minimized,
                            Text::task_window_hidden}) {
        ComboBox_app_run_mode->Items().Add(wide(texts_, mode));
    }
    // A missing selection (-1, as on the first call) becomes 0, the first mode.
    ComboBox_app_run_mode->SetItemIndex(std::max(run_mode, 0));
    ListView_TaskTimer->Columns()[0]->SetCaption(wide(texts_, Text::task_column_time));
    ListView_TaskTimer->Columns()[1]->SetCaption(wide(texts_, Text::task_column_task));
    // Layout follows the new captions; show_rows rewrites the task texts, which task_text builds
    // from texts_.
    lay_out_date_group();
    lay_out_shell_group();
    show_rows();
}

void TaskPage::lay_out_date_group() {
    // "Every day" has its line to itself; the date picker follows the choice of a date.
    const int inner_right = GroupBox_date->Width() - RadioButton_task_date1->Left();
    TRadioButton& every_day = *RadioButton_task_date1;
    // "Every day" is at least 48 wide and ends no later than inner_right; with left 10, the width
    // stays between 48 and 149.
    every_day.SetWidth(std::clamp(choice_width(every_day), kDateChoiceWidth, inner_right - every_day.Left()));
    TRadioButton& on_date = *RadioButton_task_date2;
    // "On date" has no upper bound because the picker moves along with its right edge.
    on_date.SetWidth(std::max(choice_width(on_date), kDateChoiceWidth));
    TDateTimePicker& date = *DateTimePicker_task_date;
    // With a caption 40 wide, the button is widened to 48, and the picker starts at 10 + 48 + 4 =
    // 62, its initial place.
    date.SetLeft(on_date.Left() + on_date.Width() + 4);
}

void TaskPage::lay_out_shell_group() {
    // The path runs up to the browse button; the start mode's box keeps to the right, its label before it.
    place_after(*path_, *Edit_shell_path, SpeedButton1->Left() - 2);
    TComboBox& run_mode = *ComboBox_app_run_mode;
    const int width = std::max(kRunModeWidth, combo_width(run_mode));
    // At the minimum width of 88, the box starts at 350 - 88 = 262, its initial place; longer mode
    // names push its left edge further left.
    run_mode.SetBounds(kShellGroupRight - width, run_mode.Top(), width, run_mode.Height());
    run_mode_->SetLeft(run_mode.Left() - 2 - run_mode_->Width());
    // The arguments field takes whatever room is left, ending 6 pixels before the window-mode
    // label.
    place_after(*arguments_, *Edit_command_line, run_mode_->Left() - kLabelGap);
}

void TaskPage::refresh_task_list() {
    // Goes through changes_, which reaches show_rows through the registration made in the
    // constructor.
    changes_.refresh(task_list_);
}

void TaskPage::show_now() {
    // A single clock reading for both pickers, so the date and the time shown belong to the same
    // moment.
    const TDateTime now = clock_.now();
    DateTimePicker_task_date->SetDateTime(now);
    DateTimePicker_task_time->SetDateTime(now);
}

void TaskPage::show_rows() {
    TListItems& rows = ListView_TaskTimer->Items();
    // The rows are rebuilt from scratch, one per entry, with the time as the caption and the task
    // text in the second column.
    rows.Clear();
    for (const TimerEntry& entry : task_list_) {
        TListItem* row = rows.Add();
        row->SetCaption(to_wide(entry_time_text(entry.time)));
        row->SubItems().Add(to_wide(task_text(entry, texts_)));
    }
    fit_task_column();
}

void TaskPage::fit_task_column() {
    // A program's path and arguments are often longer than the list is wide: rather than cut them off, the
    // column then takes the longest text's width and the list scrolls sideways.
    TListView& list = *ListView_TaskTimer;
    int widest = 0;
    for (int i = 0; i < list.Items().Count(); ++i) {
        // Measures the task texts only; the time column keeps its fixed width.
        widest = std::max(widest, list.StringWidth(list.Items()[i]->SubItems()[0]));
    }
    const RECT client = list.ClientRect();
    const TListColumn& time = *list.Columns()[0];
    TListColumn& task = *list.Columns()[1];
    const int needed = widest + kCellMargins;
    // If the client area is 446 wide and the time column 150, 296 is left. A widest text of 320
    // needs 336, so the column is set to 336 and the list scrolls; otherwise it autosizes.
    if (needed > client.right - time.Width()) {
        task.SetWidth(needed);
    } else {
        task.SetAutoSize(true);
    }
}

std::optional<TaskRequest> TaskPage::edited_task() const {
    TaskRequest task;
    task.time_of_day = DateTimePicker_task_time->Time();
    // The picker is enabled only while "on date" is chosen, so an every-day task leaves the date
    // at its default.
    if (DateTimePicker_task_date->Enabled()) {
        task.date = DateTimePicker_task_date->Date();
    }
    task.program = RadioButton_shell_task->Checked();
    // A reminder needs only its message; the program fields are not read at all.
    if (!task.program) {
        auto text = gbk_of(*Edit_remind_info);
        if (!text) {
            return std::nullopt;
        }
        task.payload.remind_info = std::move(*text);
        return task;
    }
    auto path = gbk_of(*Edit_shell_path);
    auto arguments = gbk_of(*Edit_command_line);
    // A program task is refused if either its path or its arguments cannot be converted.
    if (!path || !arguments) {
        return std::nullopt;
    }
    task.payload.shell_path = std::move(*path);
    task.payload.command_line = std::move(*arguments);
    // No selection (-1) is stored as mode 0.
    task.payload.run_mode = static_cast<std::uint8_t>(std::max(ComboBox_app_run_mode->ItemIndex(), 0));
    return task;
}

void TaskPage::zqButton_add_taskClick(TObject*) {
    const std::optional<TaskRequest> task = edited_task();
    if (!task) {
        // The data file keeps texts in GBK; a character outside it would be lost.
        messages_.MessageDlg(texts_(Text::refusal_unstorable_text), texts_(Text::notice_caption),
                             MessageService::kWarning);
        return;
    }
    // The lambda captures task by reference; this is fine because edit runs it inside this call.
    // add_task is given the current time and programs_ along with the request.
    changes_.edit(task_list_,
                  [&](TimerList& timetable) { return add_task(timetable, *task, clock_.now(), programs_); });
}

void TaskPage::RadioButtonClick_appoint_date(TObject* sender) {
    // Tag 1 ("on date") enables the picker, and tag 0 ("every day") disables it, which makes
    // edited_task drop the date.
    DateTimePicker_task_date->SetEnabled(tag_of(sender) != 0);
}

void TaskPage::RadioButton_TaskType_click(TObject* sender) {
    const bool reminder = tag_of(sender) == 0;
    GroupBox_message->SetVisible(reminder);
    // Only one of the two overlapping groups is ever visible.
    GroupBox_shell->SetVisible(!reminder);
}

void TaskPage::SpeedButton1Click(TObject*) {
    TOpenDialog dialog(nullptr);
    dialog.Filter = wide(texts_, Text::task_program_filter);
    // If the dialog is cancelled, the path field keeps its old text.
    if (dialog.Execute()) {
        Edit_shell_path->SetText(dialog.FileName);
    }
}

void TaskPage::ListView_TaskTimerDblClick(TObject*) {
    const TListItem* row = ListView_TaskTimer->Selected();
    if (row == nullptr) {
        return;
    }
    // The row's time is the key used to find its entry; if no entry matches, the editors stay as
    // they are.
    if (const TimerEntry* task = find_entry(task_list_, row_time(*row))) {
        show_task(*task);
    }
}

void TaskPage::show_task(const TimerEntry& task) {
    // For a dated task, the day part becomes the date; subtracting it from the time leaves the
    // time of day for the time picker.
    const auto days = static_cast<TDateTime>(day_part(task.time));
    if (task.is_dated()) {
        RadioButton_task_date2->SetChecked(true);
        DateTimePicker_task_date->SetDate(days);
    } else {
        RadioButton_task_date1->SetChecked(true);
    }
    DateTimePicker_task_time->SetTime(task.time - days);
    if (task.is_program()) {
        RadioButton_shell_task->SetChecked(true);
        Edit_shell_path->SetText(wide_of(task.shell_path()));
        Edit_command_line->SetText(wide_of(task.command_line()));
        // Only modes 0 to 3 have an item in the box; any other stored mode shows as the first one.
        ComboBox_app_run_mode->SetItemIndex(task.run_mode() < 4 ? task.run_mode() : 0);
    } else {
        RadioButton_remind_task->SetChecked(true);
        Edit_remind_info->SetText(wide_of(task.remind_info()));
    }
}

}  // namespace vistrel::app
