#pragma once

#include "framework/win_control.h"

namespace vistrel {

/// One line of text with a window of its own, drawn in its parent's colour: a label that screen readers and other
/// programs can read.
class TStaticText : public TWinControl {
public:
    explicit TStaticText(TComponent* owner);

protected:
    void CreateParams(TCreateParams& params) override;
    void PaintWindow(HDC dc, const RECT& update) override;
    void TextChanged() override;
};

}  // namespace vistrel
