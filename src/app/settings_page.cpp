/*
 * Builds the settings page as three groups: rest mode, the two hot keys, and other options with
 * the boot grace and the language. Each option is written through store_ as soon as its control
 * changes, while the hot keys are written only when the save button is clicked. The constructor
 * creates controls at placeholder positions. relabel sets the captions and then positions fields
 * by the measured label widths, so it must run after construction and again whenever the language
 * changes. show_settings copies the loaded settings into the controls and only then starts
 * listening to the grace field.
 */
#include "app/settings_page.h"

#include <algorithm>
#include <utility>

#include "app/form_style.h"
#include "win32/wide_text.h"

namespace vistrel::app {
namespace {

// Between a label and the field it names.
constexpr int kLabelGap = 6;
// The hot-key group's boxes and button end here, 12 pixels inside its right edge.
constexpr int kHotKeyRight = 218;
// The narrowest the save button gets; lay_out_hot_keys widens it when its caption needs more.
constexpr int kSaveButtonWidth = 75;
// Added to the measured caption width so the text does not touch the button's border.
constexpr int kButtonPadding = 12;
// The language's row, beside "start with Windows".
constexpr int kLanguageLeft = 216;
// Both the language combo box and its label use this top; the label sits 4 pixels lower so its
// text lines up with the box's text.
constexpr int kLanguageTop = 49;

}  // namespace

SettingsPage::SettingsPage(TComponent& owner,
                           TTabSheet& sheet,
                           Settings& settings,
                           SettingsStore& store,
                           TzqHotKey& hot_keys,
                           Scheduler& scheduler,
                           MessageService& messages,
                           const Texts& texts,
                           std::function<void()> language_changed)
    : owner_(owner),
      settings_(settings),
      store_(store),
      hot_keys_(hot_keys),
      scheduler_(scheduler),
      messages_(messages),
      texts_(texts),
      language_changed_(std::move(language_changed)) {
    // create_other_group also builds the language row, which needs GroupBox_other to exist first.
    create_rest_mode_group(sheet);
    create_hot_key_group(sheet);
    create_other_group(sheet);
}

void SettingsPage::create_rest_mode_group(TTabSheet& sheet) {
    GroupBox_restmode = add_group(owner_, sheet, {16, 15, 200, 101});
    // Each button's Tag is the rest mode it stands for; RadioButton_RestmodeClick stores that Tag
    // directly.
    RadioButton_Restmode0 = add_radio_button(owner_, *GroupBox_restmode, 16, 24, 0);
    RadioButton_Restmode1 = add_radio_button(owner_, *GroupBox_restmode, 16, 48, 1);
    RadioButton_Restmode2 = add_radio_button(owner_, *GroupBox_restmode, 16, 72, 2);
    // Mode 2 is selected until show_settings puts in the stored mode.
    RadioButton_Restmode2->SetChecked(true);
    // All three buttons share one handler, which tells them apart by the sender's Tag.
    for (TRadioButton* button : {RadioButton_Restmode0, RadioButton_Restmode1, RadioButton_Restmode2}) {
        button->OnClick = [this](TObject* sender) { RadioButton_RestmodeClick(sender); };
    }
}

void SettingsPage::create_hot_key_group(TTabSheet& sheet) {
    GroupBox_hotkey = add_group(owner_, sheet, {226, 15, 230, 101});
    // Pointers to the two member fields, so the loop can fill Edit_hotkey_0 and Edit_hotkey_1 in
    // turn.
    TEdit** edits[] = {&Edit_hotkey_0, &Edit_hotkey_1};
    int top = 17;
    for (int item = 0; item < 2; ++item) {
        // The label sits 4 pixels below the box's top so its text lines up with the box's text.
        hot_key_labels_[item] = add_label(owner_, *GroupBox_hotkey, 12, top + 4);
        TEdit* edit = new TEdit(&owner_);
        edit->SetParent(GroupBox_hotkey);
        // The placeholder width runs from 72 to kHotKeyRight (218 - 72 = 146); lay_out_hot_keys
        // moves the left edge once the labels have their captions.
        edit->SetBounds(72, top, kHotKeyRight - 72, 21);
        edit->Tag = item;
        // The item makes the box read-only and captures the keys pressed in it.
        THotKeyListItem& hot_key = hot_keys_.KeyList().GetItem(item);
        hot_key.setKeyEdit(edit);
        // A key the item refuses raises a warning dialog in the page's language.
        hot_key.OnKeyRefused = [this](TObject*) {
            messages_.MessageDlg(texts_(Text::refusal_hot_key), texts_(Text::notice_caption), MessageService::kWarning);
        };
        *edits[item] = edit;
        // Rows are 25 pixels apart: tops 17 and 42, leaving top at 67, so the button below goes at
        // 69.
        top += 25;
    }
    zqBtn_update_hotkey = new TzqBtn(&owner_);
    zqBtn_update_hotkey->SetParent(GroupBox_hotkey);
    // Right-aligned to kHotKeyRight: 218 - 75 puts its left edge at 143.
    zqBtn_update_hotkey->SetBounds(kHotKeyRight - kSaveButtonWidth, top + 2, kSaveButtonWidth, 23);
    zqBtn_update_hotkey->OnClick = [this](TObject* sender) { zqBtn_update_hotkeyClick(sender); };
}

void SettingsPage::create_other_group(TTabSheet& sheet) {
    GroupBox_other = add_group(owner_, sheet, {16, 129, 430, 139});
    // Room for the longest caption, and the first box of the top line ends before the one beside it.
    constexpr int kBoxWidth = 190;
    CheckBox_Compulsory = add_check_box(owner_, *GroupBox_other, 18, 24, kBoxWidth);
    CheckBox_Premind = add_check_box(owner_, *GroupBox_other, 216, 23, kBoxWidth);
    CheckBox_Autorun = add_check_box(owner_, *GroupBox_other, 18, 51, kBoxWidth);
    CheckBox_AutoMinimize = add_check_box(owner_, *GroupBox_other, 18, 78, kBoxWidth);
    CheckBox_HoldWhenBusy = add_check_box(owner_, *GroupBox_other, 216, 78, kBoxWidth);
    // The stored states are the options' defaults.
    CheckBox_Compulsory->SetChecked(true);
    CheckBox_Autorun->SetChecked(true);
    CheckBox_AutoMinimize->SetChecked(true);
    CheckBox_HoldWhenBusy->SetChecked(true);
    CheckBox_Compulsory->OnClick = [this](TObject* sender) { CheckBox_CompulsoryClick(sender); };
    CheckBox_Premind->OnClick = [this](TObject* sender) { CheckBox_PremindClick(sender); };
    CheckBox_Autorun->OnClick = [this](TObject* sender) { CheckBox_AutorunClick(sender); };
    CheckBox_AutoMinimize->OnClick = [this](TObject* sender) { CheckBox_AutoMinimizeClick(sender); };
    CheckBox_HoldWhenBusy->OnClick = [this](TObject* sender) { CheckBox_HoldWhenBusyClick(sender); };

    // The grace row reads label, spin edit, label; the two later controls start at left 0 until
    // lay_out_other_group places each one after the control before it.
    grace_before_ = add_label(owner_, *GroupBox_other, 18, 111);
    CSpinEdit9 = add_spin_edit(owner_, *GroupBox_other, 0, 107, 0, kStartDummyTimeMax, 15);
    grace_after_ = add_label(owner_, *GroupBox_other, 0, 111);
    create_language_choice();
}

void SettingsPage::create_language_choice() {
    // The label's left edge is fixed; the combo box starts at kLanguageLeft only until
    // lay_out_other_group moves it past the label.
    language_ = add_label(owner_, *GroupBox_other, kLanguageLeft, kLanguageTop + 4);
    ComboBox_language = new TComboBox(&owner_);
    ComboBox_language->SetParent(GroupBox_other);
    ComboBox_language->SetBounds(kLanguageLeft, kLanguageTop, 80, 21);
    ComboBox_language->OnChange = [this](TObject* sender) { ComboBox_languageChange(sender); };
}

void SettingsPage::relabel() {
    // Captions come first because all three calls below measure caption widths.
    set_captions(texts_, {{GroupBox_restmode, Text::settings_rest_mode},
                          {RadioButton_Restmode0, Text::settings_mode_dialog},
                          {RadioButton_Restmode1, Text::settings_mode_monitor},
                          {RadioButton_Restmode2, Text::settings_mode_screen_saver},
                          {GroupBox_hotkey, Text::settings_hot_keys},
                          {hot_key_labels_[0], Text::settings_hot_key_window},
                          {hot_key_labels_[1], Text::settings_hot_key_screen_saver},
                          {zqBtn_update_hotkey, Text::settings_save_hot_keys},
                          {GroupBox_other, Text::settings_other},
                          {CheckBox_Compulsory, Text::settings_compulsory},
                          {CheckBox_Premind, Text::settings_premind},
                          {CheckBox_Autorun, Text::settings_auto_run},
                          {CheckBox_AutoMinimize, Text::settings_auto_minimize},
                          {CheckBox_HoldWhenBusy, Text::settings_hold_when_busy},
                          {grace_before_, Text::settings_grace_before},
                          {grace_after_, Text::settings_grace_after},
                          {language_, Text::settings_language}});
    show_language_choices();
    lay_out_hot_keys();
    lay_out_other_group();
}

void SettingsPage::show_language_choices() {
    // Each language by its own name, whatever the language of the page.
    ComboBox_language->Items().Clear();
    ComboBox_language->Items().Add(wide(texts_, Text::language_automatic));
    for (const Language language : kLanguages) {
        ComboBox_language->Items().Add(to_wide(text_in(language, Text::language_name)));
    }
    // Clearing drops the selection. Item i is choice i, so the stored choice indexes the list
    // directly.
    ComboBox_language->SetItemIndex(settings_.LanguageChoice);
}

void SettingsPage::lay_out_hot_keys() {
    // Both boxes start after the wider label so they line up. With label left 12 and widest 50,
    // left is 68 and each box is 218 - 68 = 150 wide.
    const int widest = std::max(hot_key_labels_[0]->Width(), hot_key_labels_[1]->Width());
    const int left = hot_key_labels_[0]->Left() + widest + kLabelGap;
    for (TEdit* edit : {Edit_hotkey_0, Edit_hotkey_1}) {
        edit->SetBounds(left, edit->Top(), kHotKeyRight - left, edit->Height());
    }
    TzqBtn& save = *zqBtn_update_hotkey;
    // A caption 90 pixels wide gives max(75, 102) = 102, so the button's left edge is 116 and its
    // right edge stays at 218.
    const int width = std::max(kSaveButtonWidth, text_width(save, save.Caption()) + kButtonPadding);
    save.SetBounds(kHotKeyRight - width, save.Top(), width, save.Height());
}

void SettingsPage::lay_out_other_group() {
    // The grace row is chained left to right with 4-pixel gaps, following whatever widths the
    // captions now have.
    CSpinEdit9->SetLeft(grace_before_->Left() + grace_before_->Width() + 4);
    grace_after_->SetLeft(CSpinEdit9->Left() + CSpinEdit9->Width() + 4);
    const int left = language_->Left() + language_->Width() + kLabelGap;
    // The width comes from combo_width over the items just shown, so the longest language name
    // fits.
    ComboBox_language->SetBounds(left, kLanguageTop, combo_width(*ComboBox_language), ComboBox_language->Height());
}

void SettingsPage::show_settings() {
    CheckBox_Autorun->SetChecked(settings_.AutoRun);
    CheckBox_AutoMinimize->SetChecked(settings_.AutoMinimize);
    CheckBox_HoldWhenBusy->SetChecked(settings_.HoldWhenBusy);
    CheckBox_Compulsory->SetChecked(settings_.CompulsoryRest);
    CheckBox_Premind->SetChecked(settings_.CompulsoryPremind);
    // Premind can be changed only while compulsory rest is on.
    CheckBox_Premind->SetEnabled(settings_.CompulsoryRest);
    // Only 0 and 2 have their own case; 1 and any other stored value select the middle button.
    switch (settings_.RestMode) {
        case 0:
            RadioButton_Restmode0->SetChecked(true);
            break;
        case 2:
            RadioButton_Restmode2->SetChecked(true);
            break;
        default:
            RadioButton_Restmode1->SetChecked(true);
            break;
    }
    // The field shows the boot grace in force, not its stored 15. It reports changes only from here on, so that
    // showing the stored value writes nothing.
    CSpinEdit9->SetValue(settings_.StartDummyTime);
    CSpinEdit9->OnChange = [this](TObject* sender) { CSpinEdit9Change(sender); };
    // Set again here because show_language_choices may have run before the settings were loaded.
    ComboBox_language->SetItemIndex(settings_.LanguageChoice);
}

void SettingsPage::RadioButton_RestmodeClick(TObject* sender) {
    // Every click writes, also on the button already selected.
    auto* button = static_cast<TRadioButton*>(sender);
    // The Tag (0, 1 or 2) is the mode stored; the cast relies on this handler being attached only
    // to the three radio buttons.
    settings_.RestMode = button->Tag;
    store_.write_setting(kRestModeValue, button->Tag);
}

void SettingsPage::CheckBox_CompulsoryClick(TObject*) {
    // Premind's enabled state follows CompulsoryRest only when toggle_option returns true.
    if (store_.toggle_option(settings_.CompulsoryRest, kCompulsoryRestValue, CheckBox_Compulsory->Checked())) {
        CheckBox_Premind->SetEnabled(settings_.CompulsoryRest);
    }
}

void SettingsPage::CheckBox_PremindClick(TObject*) {
    store_.toggle_option(settings_.CompulsoryPremind, kCompulsoryPremindValue, CheckBox_Premind->Checked());
}

void SettingsPage::CheckBox_AutorunClick(TObject*) {
    store_.switch_auto_run(settings_, CheckBox_Autorun->Checked());
}

void SettingsPage::CheckBox_AutoMinimizeClick(TObject*) {
    store_.toggle_option(settings_.AutoMinimize, kAutoMinimizeValue, CheckBox_AutoMinimize->Checked());
}

void SettingsPage::CheckBox_HoldWhenBusyClick(TObject*) {
    // Read when a rest falls due: a rest that waits already waits on.
    store_.toggle_option(settings_.HoldWhenBusy, kHoldWhenBusyValue, CheckBox_HoldWhenBusy->Checked());
}

void SettingsPage::CSpinEdit9Change(TObject*) {
    // The spin edit's value goes to the in-memory setting first, and the store is given that same
    // value.
    settings_.StartDummyTime = CSpinEdit9->Value();
    store_.write_setting(kStartDummyTimeValue, settings_.StartDummyTime);
    scheduler_.reset_boot_grace();  // the next due rest tests the uptime again
}

void SettingsPage::zqBtn_update_hotkeyClick(TObject*) {
    // Activates the keys typed into the two boxes before their states are read below.
    hot_keys_.UpdateKey(true);
    // A key that another program holds stays inactive: the stored one stays for the next start.
    for (int item = 0; item < 2; ++item) {
        const THotKeyListItem& key = hot_keys_.KeyList().GetItem(item);
        if (key.Enabled()) {
            // Each item has its own storage key, kHotKeyValues[item], so item 0 and item 1 are
            // stored separately.
            store_.write_setting(kHotKeyValues[item], key.KeyValue());
        }
    }
}

void SettingsPage::ComboBox_languageChange(TObject*) {
    const int choice = ComboBox_language->ItemIndex();
    // ItemIndex is -1 when nothing is selected. Reselecting the current language also writes
    // nothing and does not call back.
    if (choice < 0 || choice == settings_.LanguageChoice) {
        return;
    }
    settings_.LanguageChoice = choice;
    store_.write_setting(kLanguageValue, choice);
    // Called only after the new choice is both in settings_ and stored.
    language_changed_();
}

}  // namespace vistrel::app
