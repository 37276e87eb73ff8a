/*
 * Shows the program's message and input dialogs one at a time. A request made with PostShow set,
 * or while a dialog is open, is captured into pending_ and announced by a message to the hidden
 * window. Wnd_Proc later takes the oldest request, restores its settings into the public members
 * and runs it. Each run builds an unowned form with a TzqForm frame, adds its controls and calls
 * run(). run() pushes a Run onto runs_, so click and key handlers find their dialog through the
 * sender's parent form. Afterwards forget() clears the member pointers that still point at the
 * finished form, and post_for_waiting_request announces the next queued request.
 */
#include "components/Zqinfodlg.h"

#include <algorithm>

#include "components/gbk_text.h"
#include "components/zq_dialog_layout.h"
#include "framework/application.h"
#include "framework/program_style.h"

namespace vistrel {
namespace {

// The window's only request message; for kShowInput its lParam carries the kind.
constexpr UINT kRequestMessage = WM_USER + 1;
// wParam of a request: what to do.
constexpr WPARAM kClose = 0;
constexpr WPARAM kShowMessage = 1;
constexpr WPARAM kShowInput = 2;          // lParam: the kind
constexpr std::size_t kCaptionBytes = 8;  // GBK bytes a custom button caption keeps

// Dialogs open centred on the primary screen: its work area is all they may take.
RECT primary_work_area() {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

}  // namespace

TzqInfoDlg zqInfo;

// Everything a request shows, taken when the request is made.
struct TzqInfoDlg::Request {
    // One of the k…Kind values; 0 is a message dialog.
    int kind = 0;
    std::wstring text;
    std::wstring caption;
    unsigned type = 0;
    std::array<std::wstring, 4> captions;
    HICON icon = nullptr;
    int width = 0;
    int height = 0;
    wchar_t password_char = 0;
    TScrollStyle scroll_bars = ssNone;
    bool word_wrap = false;
    bool sizeable = false;
    // When a queued control request is finally shown, host_control uses this pointer, so the
    // control has to stay alive until then.
    TControl* hosted = nullptr;
};

// One dialog while it runs; clicks find their dialog through the form they come from.
struct TzqInfoDlg::Run {
    // run_message_dialog never sets this, so a message run relies on the default 0 being
    // kMessageKind.
    int kind = 0;
    std::unique_ptr<TForm> form;
    // OnClickBtn uses it to maximize the dialog from its caption button.
    TzqForm* frame = nullptr;
    // A copy of Buttons; OnClickBtn compares the sender with buttons[1] to tell OK from Cancel.
    std::array<TzqButton*, 4> buttons{};
    int result = IDCANCEL;  // what a dialog ended without a button answers
};

// window_ is declared last, so pending_, tokens_ and runs_, which Wnd_Proc reaches, are built
// before the window exists.
TzqInfoDlg::TzqInfoDlg() : window_([this](UINT m, WPARAM w, LPARAM l) { return Wnd_Proc(m, w, l); }) {}

TzqInfoDlg::~TzqInfoDlg() = default;

TzqInfoDlg::Request TzqInfoDlg::capture(int kind) const {
    // Aggregate initialisation, so the order here must match the field order of Request.
    return {kind,      Text,         Caption,    DlgType,  BtnCaptions, Icon,         DlgWidth,
            DlgHeight, PasswordChar, ScrollBars, WordWrap, Sizeable,    HostedControl};
}

// The reverse of capture: the run_* functions read the members, so these must hold the request's
// values before a run starts.
void TzqInfoDlg::apply(const Request& request) {
    Text = request.text;
    Caption = request.caption;
    DlgType = request.type;
    BtnCaptions = request.captions;
    Icon = request.icon;
    DlgWidth = request.width;
    DlgHeight = request.height;
    PasswordChar = request.password_char;
    ScrollBars = request.scroll_bars;
    WordWrap = request.word_wrap;
    Sizeable = request.sizeable;
    HostedControl = request.hosted;
}

void TzqInfoDlg::post(int kind) {
    // The request is queued even if the post below fails; it then waits until a dialog's end calls
    // post_for_waiting_request.
    pending_.push_back(capture(kind));
    post_token(kind);
}

void TzqInfoDlg::post_token(int kind) {
    // Once the session has ended the window is gone; a null window would make this a thread message.
    if (Handle() != nullptr &&
        PostMessageW(Handle(), kRequestMessage, kind == kMessageKind ? kShowMessage : kShowInput, kind)) {
        // Only messages actually posted are counted, so Wnd_Proc can tell its own from foreign
        // ones.
        ++tokens_;
    }
}

// One message in flight is enough. Example: three requests posted while a dialog is open leave
// tokens_ at 0 after their messages are handled while Showing. The dialog's end posts one message,
// which shows the first request, and that request's end posts the next.
void TzqInfoDlg::post_for_waiting_request() {
    if (!pending_.empty() && tokens_ == 0) {
        post_token(pending_.front().kind);
    }
}

LRESULT TzqInfoDlg::Wnd_Proc(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_QUERYENDSESSION:
            // Agrees to let the session end.
            return 1;
        case WM_ENDSESSION:
            // wParam FALSE: another program cancelled the log-off; the session's dialogs must still come.
            if (wparam != FALSE) {
                // After this Handle() is null, so post_token stops posting.
                window_.destroy();
            }
            return 0;
        case kRequestMessage:
            break;
        default:
            return 0;
    }
    // Any request message clears PostShow, so a PostShow set by the caller lasts only until the
    // next request message is handled.
    PostShow = false;
    if (wparam == kClose) {
        CloseDialog();
        return 0;
    }
    if (wparam != kShowMessage && wparam != kShowInput) {
        return 0;
    }
    // A message not counted in tokens_ came from elsewhere and has no queued request of its own.
    const bool ours = tokens_ > 0;
    if (ours) {
        --tokens_;
    }
    // For kShowInput the kind comes from lParam; a foreign message with a bad kind is refused
    // later by InputDlgExecute.
    int kind = wparam == kShowMessage ? kMessageKind : static_cast<int>(lparam);
    if (!ours) {
        pending_.push_back(capture(kind));  // posted by someone else: it shows what the members hold now
    }
    if (Showing || pending_.empty()) {
        // A dialog is open: the request waits in its queue, and the end of that dialog posts for it again.
        // Re-posting at once instead would keep the message queue busy and starve the timers.
        return 0;
    }
    // The request is popped before it runs, so requests made during this dialog queue behind it
    // rather than in front of it.
    const Request request = std::move(pending_.front());
    pending_.pop_front();
    apply(request);
    // The shown request is the oldest one queued, whose kind may differ from the kind this message
    // was posted with.
    kind = request.kind;
    if (kind == kMessageKind) {
        InfoDlgExecute(false);
    } else {
        InputDlgExecute(kind, false);
    }
    return 0;
}

int TzqInfoDlg::MessageDlg(const std::wstring& text, const std::wstring& caption, unsigned type) {
    Text = text;
    Caption = caption;
    DlgType = type;
    // Returns 0 when the request is only posted, since no button has been pressed yet.
    return InfoDlgExecute(PostShow);
}

void TzqInfoDlg::ShowMessage(const std::wstring& text) {
    Text = text;
    Caption = Application().Title();
    DlgType = 0;
    InfoDlgExecute(PostShow);
}

int TzqInfoDlg::ExMessageBox(const std::wstring& text,
                             const std::wstring& caption,
                             const std::wstring& b1,
                             const std::wstring& b2,
                             const std::wstring& b3,
                             const std::wstring& b4,
                             unsigned type) {
    Text = text;
    Caption = caption;
    // Stored in reverse, so b1 lands at index 3; each caption keeps at most kCaptionBytes GBK
    // bytes.
    BtnCaptions = {cut_to_gbk_bytes(b4, kCaptionBytes), cut_to_gbk_bytes(b3, kCaptionBytes),
                   cut_to_gbk_bytes(b2, kCaptionBytes), cut_to_gbk_bytes(b1, kCaptionBytes)};
    // The flag tells the layout to use BtnCaptions instead of the standard captions.
    DlgType = type | dialog::kCustomButtons;
    return InfoDlgExecute(PostShow);
}

bool TzqInfoDlg::GetString(const std::wstring& caption, const std::wstring& text) {
    Caption = caption;
    Text = text;
    // On acceptance the edited text is left in Text; a posted request returns false.
    return EditDlgExecute();
}

bool TzqInfoDlg::GetText(const std::wstring& caption, const std::wstring& text) {
    Caption = caption;
    Text = text;
    return MemoDlgExecute();
}

bool TzqInfoDlg::ControlDlg(TControl* control, const std::wstring& caption) {
    // A null control is refused before any member changes.
    if (control == nullptr) {
        return false;
    }
    Caption = caption;
    HostedControl = control;
    return InputDlgExecute(kControlKind, PostShow);
}

// Showing is cleared at once, so a request message handled before ShowModal returns can start a
// new dialog; forget then keeps the newer dialog's members.
void TzqInfoDlg::CloseDialog() {
    if (Showing && Form != nullptr) {
        Form->Hide();
        Form->SetModalResult(mrCancel);
        Showing = false;
        post_for_waiting_request();
    }
}

int TzqInfoDlg::InfoDlgExecute(bool post_request) {
    if (post_request || Showing) {
        // Kind 0 is kMessageKind; nothing was answered yet, so 0 is returned.
        post(0);
        return 0;
    }
    return run_message_dialog();
}

bool TzqInfoDlg::InputDlgExecute(int kind, bool post_request) {
    // Only the three kinds exist; a hosted-control dialog needs its control (a posted request may lack both).
    if (kind < kLineInputKind || kind > kControlKind || (kind == kControlKind && HostedControl == nullptr)) {
        return false;
    }
    if (post_request || Showing) {
        post(kind);
        // A posted input request reports false, since nothing was entered yet.
        return false;
    }
    return run_input_dialog(kind);
}

TForm* TzqInfoDlg::build_form(TBorderIcons icons) {
    // The form has no owner: the Run's unique_ptr frees it when the run ends.
    auto* form = new TForm(nullptr);
    form->Position = poScreenCenter;
    form->SetBorderIcons(icons);
    form->SetCaption(Caption);
    form->SetColor(kProgramGrey);
    form->SetFont(Font);
    form->SetFormStyle(fsStayOnTop);
    // OnFormResize ignores every form other than the current one.
    form->OnResize = [this](TObject* sender) { OnFormResize(sender); };
    return form;
}

void TzqInfoDlg::make_frame(TForm* form, bool sizeable) {
    // The frame is the dialog form's stored part; the rest is made for each request.
    form->ReadDescription([&] {
        // Frame is set inside the callback; the callers copy it into their Run right after.
        Frame = new TzqForm(form);
        Frame->setHints(Hints);
        Frame->OnClickSysBtn = [this](TObject* sender) { OnClickBtn(sender); };
        Frame->setSizeable(sizeable);
    });
}

int TzqInfoDlg::run_message_dialog() {
    // Set first so that requests made while this dialog is being built or run wait in the queue.
    Showing = true;
    DlgKind = kMessageKind;
    Run current;
    current.form.reset(build_form(biSystemMenu));
    Form = current.form.get();
    // The icon's height below depends on this size. Example: at 250 high the icon takes y 30 to
    // 210, and the buttons stand at y 210. The final size computed later replaces it.
    Form->SetBounds(0, 0, DlgWidth, DlgHeight);
    TextLabel = nullptr;
    Buttons = {};
    make_frame(Form, false);
    current.frame = Frame;

    IconImage = new TImage(Form);
    IconImage->SetParent(Form);
    IconImage->SetTransparent(true);
    IconImage->SetCenter(true);
    IconImage->SetBounds(5, 30, 70, Form->Height() - 70);
    IconImage->SetAnchors(akLeft | akTop | akBottom);
    const int icon = dialog::icon_number(DlgType);
    // Numbers 1 to 7 pick a bitmap resource; otherwise the caller's Icon is copied, because Icon
    // is not owned. A zero width leaves all the room to the text.
    if (icon >= 1 && icon <= 7) {
        IconImage->Picture().Bitmap().LoadFromResourceName(GetModuleHandleW(nullptr),
                                                           L"zqInfoDlgIcon" + std::to_wstring(icon));
    } else if (Icon != nullptr) {
        IconImage->Picture().Icon().SetHandle(CopyIcon(Icon));
    } else {
        IconImage->SetWidth(0);
    }

    TextLabel = new TLabel(Form);
    TextLabel->SetParent(Form);
    TextLabel->SetTransparent(true);
    TextLabel->SetShowAccelChar(false);  // a reminder's "Tom & Jerry" keeps its "&"
    TextLabel->SetCaption(Text);
    const RECT work_area = primary_work_area();
    // The text may be at most as wide as the work area allows beside the icon; longer text wraps.
    const int widest = dialog::widest_text(work_area.right - work_area.left, IconImage->Width());
    if (TextLabel->Width() > widest) {
        TextLabel->SetWidth(widest);
        TextLabel->SetWordWrap(true);
    }

    const auto faces = dialog::button_faces(DlgType, BtnCaptions, ButtonCaptions);
    for (const int i : dialog::creation_order(DlgType)) {
        auto* button = new TzqButton(Form);
        button->SetParent(Form);
        // Buttons are 60 wide and 5 apart, counted from the right. Example: at width 500, index 0
        // is at x 420, 1 at 355, 2 at 290 and 3 at 225.
        button->SetBounds(Form->Width() - 80 - 65 * i, IconImage->Top() + IconImage->Height(), 60, button->Height());
        button->SetAnchors(akRight | akBottom);
        button->OnClick = [this](TObject* sender) { OnClickBtn(sender); };
        const dialog::ButtonFace& face = faces[static_cast<std::size_t>(i)];
        button->SetCaption(face.caption);
        // OnClickBtn answers this Tag as the dialog's result.
        button->Tag = face.id;
        button->SetVisible(face.shown);
        Buttons[static_cast<std::size_t>(i)] = button;
    }
    current.buttons = Buttons;

    // The size fits the text, icon, minimum size and a visible fourth button, and is then limited
    // to the work area.
    const dialog::Size size = dialog::fit_to(
        dialog::message_size({TextLabel->Width(), TextLabel->Height()}, IconImage->Width(),
                             {Form->Constraints().MinWidth(), Form->Constraints().MinHeight()}, Buttons[3]->Visible()),
        {work_area.right - work_area.left, work_area.bottom - work_area.top});
    Form->SetBounds(Form->Left(), Form->Top(), size.width, size.height);
    // Places the text for the final size; it is called directly so the placing does not depend on
    // a resize event.
    OnFormResize(Form);
    // The answer is the clicked button's Tag, or IDCANCEL when the dialog ended without a button.
    BtnResult = run(current);
    forget(current);
    Showing = false;
    post_for_waiting_request();
    return BtnResult;
}

bool TzqInfoDlg::run_input_dialog(int kind) {
    Showing = true;
    DlgKind = kind;
    Run current;
    current.kind = kind;
    // The one-line input never gets minimize or maximize; the other kinds get them only when
    // Sizeable.
    const bool only_close = kind == kLineInputKind || !Sizeable;
    current.form.reset(build_form(only_close ? biSystemMenu : biSystemMenu | biMinimize | biMaximize));
    Form = current.form.get();
    TextLabel = nullptr;
    IconImage = nullptr;
    Edit = nullptr;
    Memo = nullptr;
    Buttons = {};
    make_frame(Form, Sizeable);
    current.frame = Frame;

    // The line input keeps this size: 250 wide and 100 high.
    Form->Constraints().SetMinWidth(250);
    Form->Constraints().SetMinHeight(100);
    switch (kind) {
        case kLineInputKind:
            build_line_input();
            break;
        case kTextInputKind:
            build_text_input();
            break;
        default:
            host_control();
            break;
    }
    add_input_buttons();
    current.buttons = Buttons;

    const bool accepted = run(current) == mrOk;
    // Must come before forget, which clears Edit and Memo.
    take_input(kind, accepted);
    forget(current);
    InputResult = accepted ? 1 : 0;
    Showing = false;
    post_for_waiting_request();
    return accepted;
}

void TzqInfoDlg::build_line_input() {
    TSizeConstraints& limits = Form->Constraints();
    // A maximum height equal to the minimum makes the height fixed.
    limits.SetMaxHeight(limits.MinHeight());
    Form->SetWidth(limits.MinWidth());
    Edit = new TEdit(Form);
    Edit->SetParent(Form);
    // Example: at width 250 the edit is 235 wide from x 7.
    Edit->SetBounds(7, 30, Form->Width() - 15, Edit->Height());
    Edit->SetText(Text);
    Edit->SetPasswordChar(PasswordChar);
    Edit->SetTabOrder(0);
    Edit->SetAnchors(akLeft | akTop | akRight | akBottom);
    Edit->OnKeyDown = [this](TObject* sender, WORD& key, TShiftState shift) {
        OnKeyDownOnInputEdit(sender, key, shift);
    };
}

void TzqInfoDlg::build_text_input() {
    // Example: at the default 250 high, the memo leaves 80 pixels for the caption strip and the
    // buttons, so it is 170 high.
    Form->SetBounds(Form->Left(), Form->Top(), DlgWidth, DlgHeight);
    Memo = new TMemo(Form);
    Memo->SetParent(Form);
    Memo->SetBounds(7, 30, Form->Width() - 15, Form->Height() - 80);
    Memo->SetScrollBars(ScrollBars);
    Memo->SetWordWrap(WordWrap);
    Memo->SetText(Text);
    Memo->SetTabOrder(0);
    Memo->SetAnchors(akLeft | akTop | akRight | akBottom);
}

void TzqInfoDlg::host_control() {
    TSizeConstraints& limits = Form->Constraints();
    // The dialog keeps 30 pixels of width and 90 of height around the control, and is never
    // smaller than 250 by 100. Example: a 300×150 control gives a 330×240 minimum.
    limits.SetMinWidth(std::max(limits.MinWidth(), HostedControl->Width() + 30));
    limits.SetMinHeight(std::max(limits.MinHeight(), HostedControl->Height() + 90));
    Form->SetBounds(Form->Left(), Form->Top(), HostedControl->Width() + 30, HostedControl->Height() + 90);
    // The control moves into the dialog; take_input hands it back with no parent.
    HostedControl->SetParent(Form);
    HostedControl->Show();
    OnFormResize(Form);
}

void TzqInfoDlg::add_input_buttons() {
    // Index 0 is Cancel and index 1 is OK; OnClickBtn treats only buttons[1] as OK.
    const std::wstring* captions[] = {&ButtonCaptions.cancel, &ButtonCaptions.ok};
    for (std::size_t i = 0; i < 2; ++i) {
        auto* button = new TzqButton(Form);
        button->SetParent(Form);
        button->SetCaption(*captions[i]);
        // Cancel stands 100 pixels from the right edge and OK 180, both 42 pixels above the
        // bottom.
        button->SetBounds(Form->Width() - (i == 0 ? 100 : 180), Form->Height() - 42, button->Width(), button->Height());
        button->SetAnchors(akRight | akBottom);
        button->OnClick = [this](TObject* sender) { OnClickBtn(sender); };
        Buttons[i] = button;
    }
}

// After the run: an accepted edit's text becomes Text; a hosted control leaves the dialog, to outlive it.
void TzqInfoDlg::take_input(int kind, bool accepted) {
    // A refused edit leaves Text as it was given.
    if (accepted && kind == kLineInputKind) {
        Text = Edit->Text();
    } else if (accepted && kind == kTextInputKind) {
        Text = Memo->Text();
    } else if (kind == kControlKind) {
        HostedControl->Hide();
        HostedControl->SetParent(nullptr);
    }
}

int TzqInfoDlg::run(Run& current) {
    runs_.push_back(&current);
    // The guard pops the run even if ShowModal throws; nested dialogs run inside ShowModal's loop,
    // so the innermost run is always last.
    struct Pop {
        std::vector<Run*>& runs;
        ~Pop() { runs.pop_back(); }
    } pop{runs_};
    const TModalResult modal = current.form->ShowModal();
    // A message dialog answers its button's id, kept in the Run; the input kinds answer the modal
    // result.
    return current.kind == kMessageKind ? current.result : modal;
}

void TzqInfoDlg::forget(const Run& finished) {
    // A newer dialog may have been built while this one was ending; its members stay.
    if (Form == finished.form.get()) {
        Form = nullptr;
        Frame = nullptr;
        TextLabel = nullptr;
        IconImage = nullptr;
        Edit = nullptr;
        Memo = nullptr;
        Buttons = {};
    }
}

TzqInfoDlg::Run* TzqInfoDlg::run_of(TObject* sender) {
    // Only a control can lie on a dialog's form: anything else, a null sender among them, belongs to no run.
    auto* control = dynamic_cast<TControl*>(sender);
    if (control == nullptr) {
        return nullptr;
    }
    const TForm* form = control->GetParentForm();
    // Matches on the parent form, so handlers of an outer dialog still reach their own run while a
    // nested one is open.
    const auto it = std::find_if(runs_.begin(), runs_.end(), [form](const Run* r) { return r->form.get() == form; });
    return it != runs_.end() ? *it : nullptr;
}

void TzqInfoDlg::OnClickBtn(TObject* sender) {
    Run* current = run_of(sender);
    if (current == nullptr) {
        return;
    }
    TForm& form = *current->form;
    // A speed button is one of the frame's caption buttons, not a dialog button.
    const auto* caption_button = dynamic_cast<const TSpeedButton*>(sender);
    if (current->kind == kMessageKind) {
        // A caption button answers as buttons[0] would. mrOk only ends the modal loop; the answer
        // stays in the Run.
        current->result = caption_button != nullptr ? current->buttons[0]->Tag : static_cast<TComponent*>(sender)->Tag;
        BtnResult = current->result;
        form.SetModalResult(mrOk);
        return;
    }
    if (caption_button != nullptr) {
        // Tag 0 closes as Cancel, 1 maximizes, and any other value minimizes.
        switch (caption_button->Tag) {
            case 0:
                form.SetModalResult(mrCancel);
                break;
            case 1:
                current->frame->ExecuteMaximize();
                break;
            default:
                form.SetWindowState(wsMinimized);
                break;
        }
        return;
    }
    // Only the OK button accepts; any other button cancels.
    form.SetModalResult(sender == current->buttons[1] ? mrOk : mrCancel);
}

void TzqInfoDlg::OnFormResize(TObject* sender) {
    // Resizes of a form that is no longer the current one are ignored.
    if (sender != Form || Form == nullptr) {
        return;
    }
    if (DlgKind == kMessageKind && TextLabel != nullptr && Buttons[0] != nullptr) {
        TextLabel->SetLeft(dialog::text_left(Form->Width(), TextLabel->Width(), IconImage->Width()));
        TextLabel->SetTop(dialog::text_top(Buttons[0]->Top(), IconImage->Top(), TextLabel->Height()));
    } else if (DlgKind == kControlKind && HostedControl != nullptr && HostedControl->Parent() == Form) {
        // Centred in the form, 8 pixels above the middle.
        HostedControl->SetBounds((Form->Width() - HostedControl->Width()) / 2,
                                 (Form->Height() - HostedControl->Height()) / 2 - 8, HostedControl->Width(),
                                 HostedControl->Height());
    }
}

void TzqInfoDlg::OnKeyDownOnInputEdit(TObject* sender, WORD& key, TShiftState) {
    Run* current = run_of(sender);
    if (current == nullptr) {
        return;
    }
    // Enter accepts and Escape cancels; other keys pass to the edit unchanged.
    if (key == VK_RETURN) {
        current->form->SetModalResult(mrOk);
    } else if (key == VK_ESCAPE) {
        current->form->SetModalResult(mrCancel);
    }
}

}  // namespace vistrel
