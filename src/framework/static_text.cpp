/*
 * Draws its caption as one line in a window of its own, on the control's colour, which follows the
 * parent's because of SetParentColor(true). Text that is too long ends in an ellipsis, and
 * ampersands show as they are.
 */
#include "framework/static_text.h"

#include "win32/unique_handle.h"

namespace vistrel {

TStaticText::TStaticText(TComponent* owner) : TWinControl(owner) {
    SetParentColor(true);
    SetBounds(0, 0, 65, 17);
}

void TStaticText::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.class_name = L"VistrelStaticText";
}

void TStaticText::PaintWindow(HDC dc, const RECT& update) {
    // Only the area being updated is filled.
    const UniqueHbrush background(CreateSolidBrush(ColorToRGB(Color())));
    ::FillRect(dc, &update, background.get());
    const SelectGuard font(dc, Font().Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(Font().Color()));
    RECT text = ClientRect();
    const std::wstring caption = Caption();
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void TStaticText::TextChanged() {
    TWinControl::TextChanged();
    // Painting reads the caption, so a changed text needs a repaint.
    Invalidate();
}

}  // namespace vistrel
