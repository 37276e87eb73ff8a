#include "framework/static_text.h"

namespace vistrel {

TStaticText::TStaticText(TComponent* owner) : TWinControl(owner) {
    SetParentColor(true);
    SetBounds(0, 0, 65, 17);
}

void TStaticText::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.base_class = L"STATIC";
    params.class_name = L"VistrelStaticText";
    // Texts come from the language tables as they stand: an "&" is no access key.
    params.style |= SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS;
}

}  // namespace vistrel
