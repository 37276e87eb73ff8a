/*
 * Builds the context menu that every registered timetable list shares, and answers its events. The
 * constructor creates four items owned by `owner`: refresh, a separator, delete and delete all.
 * Each action asks TimetableChanges which registered list the menu was opened over, so one menu
 * serves all of them. Deletions go through TimetableChanges::edit, so the list, the running
 * schedule and the data file follow them.
 */
#include "app/timetable_menu.h"

#include "app/form_style.h"

namespace vistrel::app {

TimetableMenu::TimetableMenu(TComponent& owner,
                             TPopupMenu& menu,
                             TimetableChanges& changes,
                             MessageService& messages,
                             const Texts& texts)
    : menu_(menu), changes_(changes), messages_(messages), texts_(texts) {
    menu.OnPopup = [this](TObject* sender) { PopupMenu1Popup(sender); };
    // Captures by reference, which holds only while the constructor runs; it is never kept.
    auto add_item = [&](TNotifyEvent on_click) {
        auto* item = new TMenuItem(&owner);
        item->OnClick = std::move(on_click);
        menu.Items().Add(item);
        return item;
    };
    N1 = add_item([this](TObject* sender) { N1Click(sender); });
    // The separator gets an empty handler and keeps no pointer.
    add_item({})->Caption = L"-";  // a separator
    Menu_del_item = add_item([this](TObject* sender) { Menu_del_itemClick(sender); });
    Menu_delete_all = add_item([this](TObject* sender) { Menu_delete_allClick(sender); });
}

void TimetableMenu::relabel() {
    N1->Caption = wide(texts_, Text::menu_refresh);
    Menu_del_item->Caption = wide(texts_, Text::menu_delete);
    Menu_delete_all->Caption = wide(texts_, Text::menu_delete_all);
}

const TimetableList* TimetableMenu::served() const {
    return changes_.list_of(menu_.PopupComponent());
}

void TimetableMenu::PopupMenu1Popup(TObject*) {
    const TimetableList* list = served();
    // Delete is offered only over a registered list that has a selected row; delete all stays
    // enabled.
    Menu_del_item->Enabled = list != nullptr && list->view.Selected() != nullptr;
}

// Refresh redraws and re-arms but never saves.
void TimetableMenu::N1Click(TObject*) {
    if (const TimetableList* list = served()) {
        changes_.refresh(list->timetable);
    }
}

void TimetableMenu::Menu_del_itemClick(TObject*) {
    const TimetableList* list = served();
    const TListItem* row = list != nullptr ? list->view.Selected() : nullptr;
    if (row == nullptr) {
        return;
    }
    // The row is identified by its time, taken before the edit because the edit redraws the rows.
    const TDateTime time = row_time(*row);
    // Removal always returns an empty outcome, so this edit is never refused.
    changes_.edit(list->timetable, [time](TimerList& timetable) {
        remove_entry(timetable, time);
        return EditOutcome{};
    });
}

void TimetableMenu::Menu_delete_allClick(TObject*) {
    const TimetableList* list = served();
    // Any answer other than kOk, and a menu opened over no served list, leave the timetable
    // untouched.
    if (list == nullptr || messages_.MessageDlg(texts_(Text::message_clear_question), texts_(Text::notice_caption),
                                                MessageService::kConfirm) != MessageService::kOk) {
        return;
    }
    changes_.edit(list->timetable, [](TimerList& timetable) {
        clear_list(timetable);
        return EditOutcome{};
    });
}

}  // namespace vistrel::app
