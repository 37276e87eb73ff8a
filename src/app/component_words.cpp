/*
 * Builds the dialog captions, frame hints and modifier-key names the components show, each read
 * from texts in the current language. Each brace list fills its struct's fields in declaration
 * order, so the texts' order must follow it.
 */
#include "app/component_words.h"

#include "app/form_style.h"

namespace vistrel::app {

dialog::StandardCaptions dialog_captions(const Texts& texts) {
    return {wide(texts, Text::dialog_ok),    wide(texts, Text::dialog_cancel), wide(texts, Text::dialog_abort),
            wide(texts, Text::dialog_retry), wide(texts, Text::dialog_ignore), wide(texts, Text::dialog_yes),
            wide(texts, Text::dialog_no)};
}

FrameHints frame_hints(const Texts& texts) {
    return {wide(texts, Text::frame_close), wide(texts, Text::frame_maximize), wide(texts, Text::frame_minimize),
            wide(texts, Text::frame_restore)};
}

ModifierNames modifier_names(const Texts& texts) {
    return {wide(texts, Text::key_win), wide(texts, Text::key_shift), wide(texts, Text::key_ctrl),
            wide(texts, Text::key_alt)};
}

}  // namespace vistrel::app
