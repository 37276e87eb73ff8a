/*
 * Shows one line of text in a borderless, topmost popup at a given screen point. The window is
 * made on the first call and afterwards only hidden, never destroyed. ActivateHint sizes the
 * window to the measured text and shows it, and paint draws the info-colour background with the
 * text inside a margin. The window takes no activation, neither when shown nor when clicked.
 */
#include "framework/hint_window.h"

#include "framework/canvas.h"

namespace vistrel {
namespace {

// Pixels between the border and the text on each side.
constexpr int kMargin = 3;

}  // namespace

void THintWindow::ActivateHint(POINT at, const std::wstring& text) {
    if (hwnd() == nullptr) {
        TCreateParams params;
        params.class_name = L"VistrelHint";
        params.class_style = CS_SAVEBITS;
        params.style = WS_POPUP | WS_BORDER;
        params.ex_style = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
        create_window(params);
    }
    text_ = text;
    // The window's text too, for screen readers and other programs that read what shows.
    SetWindowTextW(hwnd(), text_.c_str());
    TCanvas& canvas = measuring_canvas();
    // Measures in a default-constructed font, replacing whatever font the shared measuring canvas
    // held before.
    canvas.Font().Assign(TFont());
    const SIZE size = canvas.TextExtent(text_);
    // The width is the text plus a margin on each side plus 2, and the height is the text plus
    // both margins; text of 100 by 16 gives 108 by 22.
    SetWindowPos(hwnd(), HWND_TOPMOST, at.x, at.y, size.cx + 2 * kMargin + 2, size.cy + 2 * kMargin,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

// Hides the window but keeps its handle, so the next ActivateHint reuses it instead of creating
// another.
void THintWindow::ReleaseHandle() {
    if (hwnd() != nullptr) {
        ShowWindow(hwnd(), SW_HIDE);
    }
}

bool THintWindow::Showing() const {
    return hwnd() != nullptr && IsWindowVisible(hwnd());
}

void THintWindow::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd(), &ps);
    TCanvas canvas;
    canvas.SetHandle(dc);
    RECT client{};
    GetClientRect(hwnd(), &client);
    canvas.Brush().SetColor(clInfoBk);
    canvas.FillRect(client);
    canvas.Font().SetColor(clInfoText);
    canvas.Brush().SetStyle(bsClear);
    // The text is drawn one pixel above the margin, at (3, 2).
    canvas.TextOut(kMargin, kMargin - 1, text_);
    canvas.SetHandle(nullptr);
    EndPaint(hwnd(), &ps);
}

LRESULT THintWindow::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT:
            paint();
            return 0;
        case WM_MOUSEACTIVATE:
            // Clicking the hint leaves the focus in the window the user is working in.
            return MA_NOACTIVATE;
        default:
            return DefaultHandler(message, wparam, lparam);
    }
}

}  // namespace vistrel
