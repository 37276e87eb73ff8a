#pragma once

#include "components/Zqform.h"
#include "components/hot_key_text.h"
#include "components/zq_dialog_layout.h"
#include "lang/texts.h"

namespace vistrel::app {

// The components' own words (they speak no language of their own), in the user's language.

dialog::StandardCaptions dialog_captions(const Texts& texts);
FrameHints frame_hints(const Texts& texts);
ModifierNames modifier_names(const Texts& texts);

}  // namespace vistrel::app
