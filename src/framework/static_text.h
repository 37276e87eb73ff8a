#pragma once

#include "framework/win_control.h"

namespace vistrel {

/// One line of text in a window of its own (the system's static control), so that other programs, such as
/// screen readers, can read it; on the parent's colour. A line longer than the control ends in an ellipsis.
class TStaticText : public TWinControl {
public:
    explicit TStaticText(TComponent* owner);

protected:
    void CreateParams(TCreateParams& params) override;
};

}  // namespace vistrel
