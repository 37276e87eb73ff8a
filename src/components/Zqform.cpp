/*
 * Replaces a form's border with a painted frame. The control covers the whole form and paints a
 * picture composed from FPicture's pixels, with the caption drawn on it, a grip when sizeable, and
 * grey while another process is in front. The composed picture is thrown away by frame_changed and
 * after each Paint, and FrameBitmap composes it again on demand. Three flat speed buttons stand in
 * for close, maximise and minimise. Mouse presses on frame zones are handed to the system as move
 * or size commands. A hook on the application's main window follows activation.
 */
#include "components/Zqform.h"

#include "framework/application.h"
#include "framework/canvas.h"
#include "framework/program_style.h"

namespace vistrel {
namespace {

// The index in this table is the button's Tag and its slot in FSysButtons: 0 close, 1 maximise, 2
// minimise. OnClickSystemButton and set_maximise_look rely on this order.
struct SystemButtonFace {
    const wchar_t* glyph;
    TBorderIcons icon;
};
const SystemButtonFace kSystemButtons[] = {
    {L"dlgClose", biSystemMenu},
    {L"dlgMax", biMaximize},
    {L"dlgMin", biMinimize},
};

HINSTANCE module() {
    return GetModuleHandleW(nullptr);
}

// Whether one of this program's windows is the foreground window now.
bool application_in_front() {
    DWORD process = 0;
    GetWindowThreadProcessId(GetForegroundWindow(), &process);
    return process == GetCurrentProcessId();
}

}  // namespace

TzqForm::TzqForm(TForm* owner) : TGraphicControl(owner), FForm(owner) {
    SetParent(owner);
    TFont title;
    title.SetName(owner->Font().Name());
    title.SetSize(11);
    title.SetStyle(fsBold);
    title.SetColor(clWhite);
    SetFont(title);
    FFrameBitmap.Canvas().Font().Assign(Font());
    FFrameBitmap.Canvas().Brush().SetStyle(bsClear);
    FPicture.OnChange = [this](TObject*) { onImageChanged(); };

    // Buttons are laid out from the right, 20 pixels apart. On a 400-wide form, the lefts are 378,
    // 358 and 338, each 15 by 15 at top 7. Resize moves them again later.
    for (int i = 0; i < 3; ++i) {
        const SystemButtonFace& face = kSystemButtons[i];
        auto* button = new TSpeedButton(this);
        button->SetParent(owner);
        button->SetTransparent(true);
        button->SetFlat(true);
        button->ShowHint = true;
        button->Tag = i;
        button->SetBounds(owner->Width() - 22 - 20 * i, 7, 15, 15);
        button->SetAnchors(akTop | akRight);
        button->OnClick = [this](TObject* sender) { OnClickSystemButton(sender); };
        // A button whose border icon the form lacks is still created but hidden, so indexes stay
        // fixed; clicks on hidden buttons are ignored.
        if ((owner->BorderIcons() & face.icon) != 0) {
            button->Glyph().LoadFromResourceName(module(), face.glyph);
        } else {
            button->Hide();
        }
        FSysButtons[static_cast<std::size_t>(i)] = button;
    }
    FGripBitmap.LoadFromResourceName(module(), L"dlgDragHnd");
    FGripBitmap.SetTransparent(true);

    // The caption is copied while the form still has its own border, which is then removed because
    // this control draws the frame.
    SetCaption(owner->Caption());
    owner->SetBorderStyle(bsNone);
    SetAlign(alClient);
    limit_window_height();
    set_maximise_look(form_maximized());
    // Started in the state the application is in, so the first deactivation already turns it grey.
    FAppActive = application_in_front();
    // The hook id is kept so the destructor can unhook; otherwise the hook would call into a
    // destroyed control.
    FHookId = Application().HookMainWindow([this](TMessage& message) { return ApplicationHookProc(message); });
}

TzqForm::~TzqForm() {
    Application().UnhookMainWindow(FHookId);
}

bool TzqForm::form_maximized() const {
    return FForm->WindowState() == wsMaximized;
}

void TzqForm::Loaded() {
    TGraphicControl::Loaded();
    // A default picture is loaded only when none was assigned before loading.
    if (FPicture.Width() == 0) {
        FPicture.Bitmap().LoadFromResourceName(module(), L"BKMESSAGEBOX");
    }
    Resize();
}

void TzqForm::setSizeable(bool sizeable) {
    if (sizeable != FSizeable) {
        FSizeable = sizeable;
        frame_changed();
    }
}

void TzqForm::update_form_appearnce() {
    // With no picture or no size, the frame stays empty and nothing is composed.
    if (FPictureBits.Width() <= 0 || Width() <= 0 || Height() <= 0) {
        FFrameBitmap.Clear();
        return;
    }
    FFrameBitmap.LoadBlank(Width(), Height());
    frame::compose(FPictureBits.View(), FFrameBitmap.View());
    TCanvas& canvas = FFrameBitmap.Canvas();
    // Centred horizontally: on a width of 400 with a 120-pixel title, x is 140.
    DrawTitle(canvas, (Width() - canvas.TextWidth(Caption())) / 2, 7, Caption());
    if (FSizeable) {
        // The grip sits 20 pixels from the right edge and 18 from the bottom.
        canvas.Draw(Width() - 20, Height() - 18, FGripBitmap);
    }
    if (!FAppActive) {
        FFrameBitmap.Grayscale();
    }
}

TZQBitmap& TzqForm::FrameBitmap() {
    if (FFrameBitmap.Empty()) {
        update_form_appearnce();
    }
    return FFrameBitmap;
}

void TzqForm::frame_changed() {
    FFrameBitmap.Clear();
    Invalidate();
}

void TzqForm::DrawTitle(TCanvas& canvas, int x, int y, const std::wstring& text) {
    canvas.Brush().SetStyle(bsClear);
    // Four black copies, offset by one pixel up, down, left and right, give the outline. The
    // font's own colour is put back and drawn last, on top of them.
    const TColor colour = canvas.Font().Color();
    canvas.Font().SetColor(clBlack);
    canvas.TextOut(x, y - 1, text);
    canvas.TextOut(x, y + 1, text);
    canvas.TextOut(x - 1, y, text);
    canvas.TextOut(x + 1, y, text);
    canvas.Font().SetColor(colour);
    canvas.TextOut(x, y, text);
}

void TzqForm::Paint() {
    // Composed for each painting and let go of afterwards: the picture is as large as the window (half a megabyte
    // for the main window), and it is needed only while something on the window is painted.
    Canvas().Draw(0, 0, FrameBitmap());
    FFrameBitmap.Clear();
}

// Only visible buttons are moved, to the lefts frame::system_button_lefts computes from the width
// and which buttons show; hidden ones keep their place.
void TzqForm::Resize() {
    std::array<bool, 3> visible{};
    for (std::size_t i = 0; i < 3; ++i) {
        visible[i] = FSysButtons[i]->Visible();
    }
    const auto lefts = frame::system_button_lefts(Width(), visible);
    for (std::size_t i = 0; i < 3; ++i) {
        if (visible[i]) {
            FSysButtons[i]->SetLeft(lefts[i]);
        }
    }
    TGraphicControl::Resize();
    fit_title();
}

// The form's least width is only ever raised. With a picture 100 wide and a 90-pixel title, it
// becomes at least 165.
void TzqForm::fit_title() {
    if (FPicture.Height() > 0) {
        TCanvas& measure = measuring_canvas();
        measure.Font().Assign(Font());
        const int required = FPicture.Width() + measure.TextWidth(Caption()) - 25;
        if (FForm->Constraints().MinWidth() < required) {
            FForm->Constraints().SetMinWidth(required);
        }
        frame_changed();
    }
}

void TzqForm::FontChanged() {
    FFrameBitmap.Canvas().Font().Assign(Font());
    TGraphicControl::FontChanged();
    fit_title();
}

void TzqForm::onImageChanged() {
    FPictureBits.Clear();
    if (TGraphic* graphic = FPicture.Graphic()) {
        FPictureBits.Assign(*graphic);
    }
    // The least height follows the picture's height and is likewise only raised.
    if (FForm->Constraints().MinHeight() < FPicture.Height()) {
        FForm->Constraints().SetMinHeight(FPicture.Height());
    }
    frame_changed();
}

// A maximum height of 0 is treated as unset. Unset or taller than the screen height minus a
// caption's height, it is set to that limit.
void TzqForm::limit_window_height() {
    const int limit = GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYCAPTION);
    if (FForm->Constraints().MaxHeight() == 0 || FForm->Constraints().MaxHeight() > limit) {
        FForm->Constraints().SetMaxHeight(limit);
    }
}

void TzqForm::TextChanged() {
    TGraphicControl::TextChanged();
    frame_changed();
}

void TzqForm::MouseMove(TShiftState shift, int x, int y) {
    // A maximised form offers no move or size zone, so the default cursor shows.
    if (form_maximized()) {
        SetCursor(crDefault);
        FHitZone = frame::dtDefault;
    } else {
        FHitZone = frame::hit_zone(x, y, Width(), Height(), FSizeable);
        SetCursor(frame::zone_cursor(FHitZone));
    }
    TGraphicControl::MouseMove(shift, x, y);
}

void TzqForm::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // Capture is released so the system can run its own move or size loop for the zone chosen by
    // the last mouse move.
    if (button == mbLeft && FHitZone != frame::dtDefault) {
        ReleaseCapture();
        SendMessageW(FForm->Handle(), WM_SYSCOMMAND, frame::zone_command(FHitZone), 0);
    }
    TGraphicControl::MouseDown(button, shift, x, y);
}

void TzqForm::MouseDownOnCaption(TObject*, TMouseButton, TShiftState, int, int) {
    ReleaseCapture();
    SendMessageW(FForm->Handle(), WM_SYSCOMMAND, frame::zone_command(frame::dtMove), 0);
}

void TzqForm::DoubleClickMessage(TShiftState, int, int) {
    POINT p{};
    GetCursorPos(&p);
    p = FForm->ScreenToClient(p);
    // The cursor is taken in the form's client coordinates. Only a sizeable frame reacts, and only
    // inside the title band.
    if (FSizeable && p.x >= 0 && p.x <= Width() && p.y >= 0 && p.y <= frame::kTitleBand) {
        FHitZone = frame::dtDefault;
        // Handled as a click on the maximise button, so a hidden maximise button makes the
        // double-click do nothing.
        OnClickSystemButton(FSysButtons[1]);
    }
}

void TzqForm::OnClickSystemButton(TObject* sender) {
    auto* button = dynamic_cast<TSpeedButton*>(sender);
    if (button == nullptr || !button->Visible()) {
        return;
    }
    // An assigned handler takes over every button, and none of the actions below run.
    if (OnClickSysBtn) {
        OnClickSysBtn(sender);
        return;
    }
    switch (button->Tag) {
        case 0:
            FForm->Close();
            break;
        case 1:
            ExecuteMaximize();
            break;
        case 2:
            // Minimising is posted to the application's window, not the form's.
            PostMessageW(Application().Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
            break;
        default:
            break;
    }
}

void TzqForm::ExecuteMaximize() {
    // Any state other than normal, minimised as well as maximised, restores. Because the command
    // is posted, the button's look changes before the window does.
    if (FForm->WindowState() != wsNormal) {
        PostMessageW(FForm->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
        set_maximise_look(false);
    } else {
        // The height limit is refreshed before maximising, so the maximised form stays within the
        // screen minus a caption.
        limit_window_height();
        set_maximise_look(true);
        PostMessageW(FForm->Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    }
}

void TzqForm::set_maximise_look(bool maximised) {
    TSpeedButton& button = *FSysButtons[1];
    // With no visible maximise button there is no hint or glyph to change.
    if (!button.Visible()) {
        return;
    }
    button.Hint = maximised ? FHints.restore : FHints.maximize;
    button.Glyph().LoadFromResourceName(module(), maximised ? L"dlgRestore" : L"dlgMax");
}

void TzqForm::setHints(const FrameHints& hints) {
    FHints = hints;
    show_hints();
}

void TzqForm::show_hints() {
    FSysButtons[0]->Hint = FHints.close;
    FSysButtons[1]->Hint = form_maximized() ? FHints.restore : FHints.maximize;
    FSysButtons[2]->Hint = FHints.minimize;
}

bool TzqForm::ApplicationHookProc(TMessage& message) {
    if (message.Msg == WM_ACTIVATEAPP) {
        setActive(message.WParam != 0);
    }
    // Returning false leaves WM_ACTIVATEAPP to the rest of the handling.
    return false;
}

void TzqForm::setActive(bool active) {
    // An unchanged state skips the recompose and repaint.
    if (active == FAppActive) {
        return;
    }
    FAppActive = active;
    frame_changed();
}

}  // namespace vistrel
