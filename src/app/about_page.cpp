/*
 * Builds the About page's controls, labels them from the user's texts and animates a picture
 * button while the page is shown. The constructor makes the notice group, the button inside it and
 * the description memo, then takes over the animation timer's event. relabel fills each caption
 * from kNoticeFields. A page change loads the pictures on first show and switches the timer on or
 * off, and each tick steps the button on one picture.
 */
#include "app/about_page.h"

#include <optional>
#include <string>

#include "app/form_style.h"
#include "framework/bitmap.h"
#include "win32/wide_text.h"

namespace vistrel::app {
namespace {

// Pictures ABOUTANI0 to ABOUTANI13 come from the executable's resources; the tick wraps after the
// last.
constexpr int kAnimationPictures = 14;

// A field of the rights notice: its name and its value, as it stands in every language or put in the words of one.
struct NoticeField {
    Text name;
    const char* value;
    std::optional<Text> words;  // with {0} for the value
};

// The rights notice, two columns of four fields: the left column's, then the right one's.
const NoticeField kNoticeFields[] = {
    {Text::about_name, "Vistrel", std::nullopt},
    {Text::about_version, "1.0", Text::about_version_value},
    {Text::about_type, "", Text::about_type_value},
    {Text::about_released, "2026-12", std::nullopt},
    {Text::about_holder, "Tarnwick", std::nullopt},
    {Text::about_web, "www.tarnwick.example", std::nullopt},
    {Text::about_mail, "mail@tarnwick.example", std::nullopt},
    {Text::about_messenger, "", Text::about_messenger_value},
};

// A field with words has its value put into them at {0}; any other shows the value as it stands,
// the same in every language.
std::string value_of(const NoticeField& field, const Texts& texts) {
    return field.words ? texts.format(*field.words, {field.value}) : std::string(field.value);
}

}  // namespace

AboutPage::AboutPage(TComponent& owner, TTabSheet& sheet, TPageControl& pages, TTimer& animation, const Texts& texts)
    : owner_(owner), sheet_(sheet), pages_(pages), animation_(animation), texts_(texts) {
    // The group comes first: the picture button is placed inside GroupBox_copyright, which must
    // exist by then.
    create_copyright_group(sheet);
    create_animation_button();
    create_description(sheet);
    animation.OnTimer = [this](TObject* sender) { Timer_animateTimer(sender); };
}

void AboutPage::create_copyright_group(TTabSheet& sheet) {
    GroupBox_copyright = new TGroupBox(&owner_);
    GroupBox_copyright->SetParent(&sheet);
    GroupBox_copyright->SetBounds(8, 5, 446, 99);
    // The right column ends before the picture button at 355.
    for (std::size_t i = 0; i < notice_fields_.size(); ++i) {
        // Fields 0 to 3 fill the left column and 4 to 7 the right; field 5, for one, lands in
        // column 1, row 1, at left 150, top 40.
        const int column = static_cast<int>(i / 4);
        const int row = static_cast<int>(i % 4);
        notice_fields_[i] = add_label(owner_, *GroupBox_copyright, column == 0 ? 14 : 150, 22 + 18 * row);
    }
}

void AboutPage::create_animation_button() {
    zqBtn1 = new TzqBtn(&owner_);
    zqBtn1->SetParent(GroupBox_copyright);
    zqBtn1->SetBounds(355, 7, 88, 65);
    zqBtn1->setBorderStyle(cbsNone);
    zqBtn1->setTransparent(true);
}

void AboutPage::load_animation() {
    // Already filled: a later showing of the page reuses the decoded pictures.
    if (zqBtn1->PictureList().Count() > 0) {
        return;
    }
    for (int i = 0; i < kAnimationPictures; ++i) {
        TBitmap picture;
        picture.LoadFromResourceName(GetModuleHandleW(nullptr), L"ABOUTANI" + std::to_wstring(i));
        TPictureListItem& item = zqBtn1->PictureList().Add();
        item.Picture().SetGraphic(&picture);
        item.setTransparent(true);
    }
    // Starting on the last picture makes the first tick wrap round to picture 0.
    zqBtn1->setCurrentPictureIndex(kAnimationPictures - 1);
}

void AboutPage::create_description(TTabSheet& sheet) {
    GroupBox_about = new TGroupBox(&owner_);
    GroupBox_about->SetParent(&sheet);
    GroupBox_about->SetBounds(7, 115, 447, 163);
    Memo_Tell_About = new TMemo(&owner_);
    Memo_Tell_About->SetParent(GroupBox_about);
    Memo_Tell_About->SetBounds(8, 18, 431, 137);
    Memo_Tell_About->SetReadOnly(true);
    Memo_Tell_About->SetScrollBars(ssVertical);
    Memo_Tell_About->SetColor(kProgramGrey);
}

void AboutPage::relabel() {
    GroupBox_copyright->SetCaption(wide(texts_, Text::about_notice));
    for (std::size_t i = 0; i < notice_fields_.size(); ++i) {
        // Label i shows entry i of kNoticeFields, so the table's order is the labels' order.
        const NoticeField& field = kNoticeFields[i];
        notice_fields_[i]->SetCaption(
            to_wide(texts_.format(Text::about_field, {texts_(field.name), value_of(field, texts_)})));
    }
    GroupBox_about->SetCaption(wide(texts_, Text::about_brief));
    Memo_Tell_About->SetText(wide(texts_, Text::about_description));
}

void AboutPage::zqPageControl_mainChange(TObject*) {
    const bool shown = pages_.ActivePage() == &sheet_;
    if (shown) {
        load_animation();
    }
    animation_.SetEnabled(shown);
}

void AboutPage::Timer_animateTimer(TObject*) {
    const int index = zqBtn1->PictureIndex();
    // An index of 13 or more goes back to 0; any other steps on by one, so 5 becomes 6.
    zqBtn1->setCurrentPictureIndex(index > kAnimationPictures - 2 ? 0 : index + 1);
}

}  // namespace vistrel::app
