/*
 * Wraps the system list view in report style, keeping columns, rows and the selection in its own
 * objects so they outlive any one window. Setters on columns, items and sub-items change the
 * stored value first, then call the list's private senders, which do nothing while there is no
 * window. CreateWnd replays every stored column and row into a new window, and DestroyWnd saves
 * the selection beforehand. Automatic columns share the client width the fixed ones leave,
 * recomputed on each column change and resize. An owner-data list uses no items and asks OnData
 * for each cell as it is drawn, through reflected WM_NOTIFY.
 */
#include "framework/list_view.h"

#include <windowsx.h>

#include <algorithm>

#include "framework/canvas.h"
#include "framework/menu.h"

namespace vistrel {
namespace {

// Common controls are initialised once per process, on the first window made; the static's
// initialiser runs only once even when the call fails.
void require_list_view_class() {
    static const bool registered = [] {
        INITCOMMONCONTROLSEX init{sizeof(init), ICC_LISTVIEW_CLASSES};
        return InitCommonControlsEx(&init) != FALSE;
    }();
    (void)registered;
}

}  // namespace

void TListColumn::SetCaption(const std::wstring& caption) {
    if (caption != caption_) {
        caption_ = caption;
        list_view_.update_column(list_view_.columns_.IndexOf(this));
    }
}

void TListColumn::SetWidth(int width) {
    // Setting any width, even the current one, turns an automatic column back into a fixed one.
    if (width != width_ || auto_size_) {
        width_ = width;
        auto_size_ = false;
        list_view_.update_column(list_view_.columns_.IndexOf(this));
    }
}

void TListColumn::SetAutoSize(bool auto_size) {
    if (auto_size != auto_size_) {
        auto_size_ = auto_size;
        list_view_.update_column(list_view_.columns_.IndexOf(this));
    }
}

TListColumn* TListColumns::Add() {
    columns_.push_back(std::make_unique<TListColumn>(list_view_));
    // The column is stored first, because insert_column reads it back from columns_ at the new
    // last index.
    list_view_.insert_column(Count() - 1);
    return columns_.back().get();
}

int TListColumns::IndexOf(const TListColumn* column) const {
    const auto it = std::find_if(columns_.begin(), columns_.end(), [&](const auto& c) { return c.get() == column; });
    // A column not in the list gives Count(), not -1 as TListItems::IndexOf does.
    return static_cast<int>(it - columns_.begin());
}

void TListSubItems::Inserted(int index) {
    // Sub-item i belongs in column i + 1, because column 0 holds the row's caption.
    item_.list_view_.set_cell(item_.Index(), index + 1, (*this)[index]);
}

void TListSubItems::Cleared() {
    // Blanks every window cell after the caption, from column 1 to the last column.
    for (int column = 1; column < item_.list_view_.columns_.Count(); ++column) {
        item_.list_view_.set_cell(item_.Index(), column, std::wstring());
    }
}

void TListItem::SetCaption(const std::wstring& caption) {
    caption_ = caption;
    list_view_.set_cell(Index(), 0, caption_);
}

int TListItem::Index() const {
    return list_view_.items_.IndexOf(this);
}

TListItem* TListItems::Add() {
    items_.push_back(std::make_unique<TListItem>(list_view_));
    list_view_.insert_row(Count() - 1);
    return items_.back().get();
}

void TListItems::Clear() {
    // The window's rows go before the item objects they mirror; delete_rows also drops the
    // selection.
    list_view_.delete_rows();
    items_.clear();
}

int TListItems::IndexOf(const TListItem* item) const {
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& i) { return i.get() == item; });
    // Returns -1 when the item is not found, so SetSelected with an unknown item or nullptr clears
    // the selection.
    return it != items_.end() ? static_cast<int>(it - items_.begin()) : -1;
}

TListView::TListView(TComponent* owner) : TWinControl(owner) {
    TabStop = true;
    SetColor(clWindow);
    SetBounds(0, 0, 250, 150);
}

TListView::~TListView() = default;

void TListView::CreateParams(TCreateParams& params) {
    // The common controls must be registered before a window of WC_LISTVIEWW can be made.
    require_list_view_class();
    TWinControl::CreateParams(params);
    params.base_class = WC_LISTVIEWW;
    params.class_name = L"VistrelListView";
    params.style |= LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
    if (owner_data_) {
        // Read only here, so a change to OwnerData takes effect only when a window is next made.
        params.style |= LVS_OWNERDATA;
    }
    if (!read_only_) {
        params.style |= LVS_EDITLABELS;
    }
    params.ex_style |= WS_EX_CLIENTEDGE;
}

void TListView::CreateWnd() {
    TWinControl::CreateWnd();
    // The order matters: columns before rows (a row's sub-items need their columns), and the
    // selection last (it needs the rows).
    apply_extended_style();
    for (int column = 0; column < columns_.Count(); ++column) {
        insert_column(column);
    }
    for (int row = 0; row < items_.Count(); ++row) {
        insert_row(row);
    }
    if (owner_data_) {
        SetItemCount(item_count_);
    }
    // Restores the selection saved by DestroyWnd or set while there was no window; SetItemIndex
    // clamps it against Items.
    SetItemIndex(item_index_);
}

void TListView::SetItemCount(int count) {
    item_count_ = count;
    if (HandleAllocated()) {
        SendMessageW(Handle(), LVM_SETITEMCOUNT, static_cast<WPARAM>(count), 0);
        // Repaints everything so the control asks OnData for the cells again.
        InvalidateRect(Handle(), nullptr, TRUE);
    }
}

void TListView::DestroyWnd() {
    // Reads the selection from the window while it still exists, so CreateWnd can restore it.
    item_index_ = ItemIndex();
    TWinControl::DestroyWnd();
}

// With a window the control measures in its own font; without one the shared canvas measures with
// a copy of Font(), so asking makes no window.
int TListView::StringWidth(const std::wstring& text) {
    if (HandleAllocated()) {
        return static_cast<int>(SendMessageW(Handle(), LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
    }
    TCanvas& canvas = measuring_canvas();
    canvas.Font().Assign(Font());
    return canvas.TextWidth(text);
}

void TListView::insert_column(int index) {
    send_column(LVM_INSERTCOLUMNW, index);
}

void TListView::update_column(int index) {
    send_column(LVM_SETCOLUMNW, index);
}

void TListView::send_column(UINT message, int index) {
    if (!HandleAllocated()) {
        return;
    }
    const TListColumn& column = *columns_[index];
    // pszText needs a writable buffer, so a copy is passed and caption_ is left untouched.
    std::wstring caption = column.caption_;
    LVCOLUMNW info{};
    info.mask = LVCF_TEXT | LVCF_WIDTH;
    info.pszText = caption.data();
    info.cx = column.width_;
    SendMessageW(Handle(), message, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info));
    // Each insert or update divides the widths again, since a changed fixed width changes what the
    // automatic columns share.
    fit_columns();
}

void TListView::fit_columns() {
    // fitting_ stops a nested call, made while widths are being set, from starting a second pass.
    if (!HandleAllocated() || fitting_) {
        return;
    }
    fitting_ = true;
    RECT client{};
    GetClientRect(Handle(), &client);
    int fixed = 0;
    int automatic = 0;
    for (int i = 0; i < columns_.Count(); ++i) {
        if (columns_[i]->auto_size_) {
            ++automatic;
        } else {
            fixed += columns_[i]->width_;
        }
    }
    // The leftover width is never negative: fixed columns wider than the client leave 0 for the
    // automatic ones.
    int left = std::max(0, static_cast<int>(client.right) - fixed);
    for (int i = 0; i < columns_.Count() && automatic > 0; ++i) {
        TListColumn& column = *columns_[i];
        // With 301 pixels left and three automatic columns: 301/3 gives 100, leaving 201; 201/2
        // gives 100, leaving 101; the last one takes 101.
        if (column.auto_size_) {
            // The last automatic column takes what the division leaves.
            column.width_ = left / automatic--;
            left -= column.width_;
            SendMessageW(Handle(), LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), column.width_);
        }
    }
    fitting_ = false;
}

void TListView::insert_row(int index) {
    if (!HandleAllocated()) {
        return;
    }
    const TListItem& item = *items_[index];
    std::wstring caption = item.caption_;
    LVITEMW info{};
    info.mask = LVIF_TEXT;
    info.iItem = index;
    info.pszText = caption.data();
    // The row is inserted with its caption only, and each sub-item is then written to its cell.
    SendMessageW(Handle(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&info));
    for (int sub = 0; sub < item.sub_items_.Count(); ++sub) {
        set_cell(index, sub + 1, item.sub_items_[sub]);
    }
}

void TListView::set_cell(int row, int column, const std::wstring& text) {
    if (!HandleAllocated()) {
        return;
    }
    std::wstring copy = text;
    LVITEMW info{};
    info.iSubItem = column;
    info.pszText = copy.data();
    SendMessageW(Handle(), LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&info));
}

void TListView::delete_rows() {
    // The saved selection is dropped even when there is no window to empty.
    item_index_ = -1;
    if (HandleAllocated()) {
        SendMessageW(Handle(), LVM_DELETEALLITEMS, 0, 0);
    }
}

TListItem* TListView::Selected() {
    const int index = ItemIndex();
    return index >= 0 ? items_[index] : nullptr;
}

void TListView::SetSelected(TListItem* item) {
    SetItemIndex(items_.IndexOf(item));
}

int TListView::ItemIndex() {
    if (!HandleAllocated()) {
        return item_index_;
    }
    // Searching from -1 for LVNI_SELECTED returns the first selected row, or -1 when none is
    // selected.
    return static_cast<int>(SendMessageW(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void TListView::SetItemIndex(int index) {
    // Any index outside the stored rows becomes -1, meaning no selection.
    item_index_ = index >= 0 && index < items_.Count() ? index : -1;
    if (!HandleAllocated()) {
        return;
    }
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // A zero state under this mask, sent to row -1, clears the selected and focused states from
    // every row before one row is set.
    SendMessageW(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    if (item_index_ >= 0) {
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(item_index_), reinterpret_cast<LPARAM>(&state));
        // Scrolls the selected row into view, partly visible rows included.
        SendMessageW(Handle(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(item_index_), FALSE);
    }
}

void TListView::SetRowSelect(bool row_select) {
    row_select_ = row_select;
    apply_extended_style();
}

void TListView::SetFlatScrollBars(bool flat) {
    flat_scroll_bars_ = flat;
    apply_extended_style();
}

void TListView::apply_extended_style() {
    if (!HandleAllocated()) {
        return;
    }
    const DWORD style = (row_select_ ? LVS_EX_FULLROWSELECT : 0u) | (flat_scroll_bars_ ? LVS_EX_FLATSB : 0u);
    // The mask names both bits, so each is set or cleared to match its flag, and other extended
    // styles stay as they are.
    SendMessageW(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_FLATSB, style);
}

void TListView::SetReadOnly(bool read_only) {
    // The stored flag is also checked when a label edit begins or ends, so it governs editing
    // whether or not there is a window.
    read_only_ = read_only;
    set_style_bit(LVS_EDITLABELS, !read_only);
}

void TListView::set_style_bit(DWORD bit, bool on) {
    if (!HandleAllocated()) {
        return;
    }
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE));
    SetWindowLongPtrW(Handle(), GWL_STYLE, static_cast<LONG_PTR>(on ? style | bit : style & ~bit));
}

TPopupMenu* TListView::PopupMenu() const {
    return popup_menu_;
}

void TListView::SetPopupMenu(TPopupMenu* menu) {
    popup_menu_ = menu;
}

void TListView::popup_context_menu(LPARAM position) {
    POINT at{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    // An lparam of -1 means the menu was asked for from the keyboard, not with the mouse.
    if (position == -1) {
        // From the keyboard: below the selected row, or at the top-left corner.
        RECT row{LVIR_BOUNDS, 0, 0, 0};
        const int index = ItemIndex();
        if (index < 0 ||
            !SendMessageW(Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&row))) {
            // Without a selected row or its rectangle, the menu opens at the client's top-left
            // corner.
            row = {};
        }
        at = ClientToScreen({row.left, row.bottom});
    }
    // Tells the menu which control it was opened from, before it is shown.
    popup_menu_->SetPopupComponent(this);
    popup_menu_->Popup(at.x, at.y);
}

bool TListView::set_hot_cursor() {
    LVHITTESTINFO hit{};
    GetCursorPos(&hit.pt);
    hit.pt = ScreenToClient(hit.pt);
    // LVM_HITTEST returns -1 when no row is under the cursor; the default cursor handling then
    // applies.
    if (SendMessageW(Handle(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)) < 0) {
        return false;
    }
    ::SetCursor(cursor_handle(crHandPoint));
    return true;
}

LRESULT TListView::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CONTEXTMENU:
            if (popup_menu_ != nullptr) {
                popup_context_menu(lparam);
                return 0;
            }
            break;
        case WM_SETCURSOR:
            // The hand cursor is set only for the list's own client area, and only over a row.
            if (hot_track_ && reinterpret_cast<HWND>(wparam) == Handle() && LOWORD(lparam) == HTCLIENT &&
                set_hot_cursor()) {
                return TRUE;
            }
            break;
        case WM_SIZE: {
            // The base class handles the resize first, so fit_columns reads the new client width.
            const LRESULT result = TWinControl::handle_message(message, wparam, lparam);
            fit_columns();
            return result;
        }
        default:
            break;
    }
    return TWinControl::handle_message(message, wparam, lparam);
}

std::optional<LRESULT> TListView::notify(const NMHDR& header, LPARAM lparam) {
    switch (header.code) {
        case NM_DBLCLK:
            DblClick();
            return 0;
        case LVN_GETDISPINFOW: {
            auto& cell = reinterpret_cast<NMLVDISPINFOW*>(lparam)->item;
            // Fills only when text is asked for and a buffer is given; lstrcpynW cuts the text to
            // fit cchTextMax, terminator included.
            if (OnData && (cell.mask & LVIF_TEXT) != 0 && cell.pszText != nullptr && cell.cchTextMax > 0) {
                lstrcpynW(cell.pszText, OnData(cell.iItem, cell.iSubItem).c_str(), cell.cchTextMax);
            }
            return 0;
        }
        case LVN_BEGINLABELEDITW:
            // TRUE stops the edit from starting.
            return read_only_ ? TRUE : FALSE;
        case LVN_ENDLABELEDITW: {
            const auto& edit = *reinterpret_cast<const NMLVDISPINFOW*>(lparam);
            // A null text means the edit was cancelled, and FALSE rejects the new label.
            if (edit.item.pszText == nullptr || read_only_) {
                return FALSE;
            }
            // Only the stored caption changes here; returning TRUE lets the control show the new
            // label itself.
            items_[edit.item.iItem]->caption_ = edit.item.pszText;
            return TRUE;
        }
        default:
            return std::nullopt;
    }
}

std::optional<LRESULT> TListView::reflected_message(UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NOTIFY) {
        // Notifications that notify does not handle go on to the base class.
        if (auto result = notify(*reinterpret_cast<const NMHDR*>(lparam), lparam)) {
            return result;
        }
    }
    return TWinControl::reflected_message(message, wparam, lparam);
}

}  // namespace vistrel
