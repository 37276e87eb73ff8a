/*
 * Drives the information dialog through its blocking calls on a live window and checks layout,
 * keyboard handling, results and lifetime. Each test queues a callback with later, then makes a
 * call such as MessageDlg, ExMessageBox, GetString, GetText or ControlDlg. The callback runs while
 * that call is still showing the dialog: it inspects Form, TextLabel, Buttons, Edit or Memo, then
 * ends the dialog by a click, a posted key or CloseDialog so the call can return. The return value
 * and BtnResult, Text or InputResult are then compared with what that action should give. Deferred
 * requests set PostShow first and are watched by timers and pump_until instead.
 */
#include "components/Zqinfodlg.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/application.h"
#include "framework/timer.h"
#include "test_support.h"

namespace vistrel {
namespace {

using testing_support::later;
using testing_support::post_click;
using testing_support::post_key;
using testing_support::pump_until;
using testing_support::save_screenshot;

// Height of a font's characters in pixels (the cell less its internal leading).
int character_height(TFont& font) {
    // A DC for the null window is the screen's, and the font must be selected into it so
    // GetTextMetricsW reports that font rather than the DC's default.
    const WindowDc screen(nullptr);
    const SelectGuard selected(screen.get(), font.Handle());
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.get(), &metrics);
    return metrics.tmHeight - metrics.tmInternalLeading;
}

SIZE text_extent(TFont& font, const std::wstring& text) {
    const WindowDc screen(nullptr);
    const SelectGuard selected(screen.get(), font.Handle());
    SIZE size{};
    // Measures the text exactly as given, so an ampersand counts as a visible character;
    // AmpersandsAreShownAsTyped relies on this.
    GetTextExtentPoint32W(screen.get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

// The words the program gives the dialogs in Chinese.
void speak_chinese(TzqInfoDlg& dialog) {
    // The order is OK, Cancel, Abort, Retry, Ignore, Yes, No, as the English list in
    // SpeaksTheWordsAndDrawsInTheFontItIsGiven shows: the dialog picks captions from this list by
    // position.
    dialog.ButtonCaptions = {L"确定", L"取消", L"终止", L"重试", L"忽略", L"是", L"否"};
    // Close, maximise, minimise, restore in that order; SystemButton(0).Hint takes the first.
    dialog.Hints = {L"关闭", L"最大化", L"最小化", L"恢复"};
}

// Each test gets a dialog object of its own, as the program has its one global.
class InfoDialog : public ::testing::Test {
public:
    // The expected button captions below are the Chinese ones set here, and the title is set for
    // calls that take it from the application.
    InfoDialog() {
        Application().SetTitle(L"Vistrel");
        speak_chinese(dialog);
    }

    // Posting rather than sending means the dialog's own message loop handles the click after the
    // current callback has returned.
    static void click(TzqButton* button) { PostMessageW(button->Handle(), BM_CLICK, 0, 0); }
    // The width the frame asks for the dialog's caption.
    int caption_width() const {
        // With a caption 24 pixels wide this gives 250 + 24 - 25 = 249, so callers still take the
        // larger of it and the dialog's fixed minimum.
        return 250 + dialog.Frame->FrameBitmap().Canvas().TextWidth(dialog.Frame->Caption()) - 25;
    }
    // The close button of the caption bar.
    void close_from_caption() const { post_click(dialog.Form->Handle(), {dialog.Form->Width() - 15, 14}); }

    // One dialog per fixture, so a Form left behind by one test cannot be seen by the next.
    TzqInfoDlg dialog;
};

TEST_F(InfoDialog, MessageSizesFollowTheText) {
    struct Case {
        const char* name;
        std::wstring text;
        unsigned type;
        int icon_width;
        int lines;
    };
    // type carries Windows MessageBox flags: 48 is the exclamation icon and 49 adds OK/Cancel to
    // it. icon_width is the column the icon takes left of the text, which is zero with no icon.
    const Case cases[] = {
        {"message_type0", L"到时间了，请休息一下眼睛。", 0, 0, 1},
        {"message_type48", L"休息时间小于时间间隔！", 48, 70, 1},
        {"message_type49", L"您确定要退出'Vistrel'吗？", 49, 70, 1},
        {"message_two_lines", L"距离强制休息还有一分钟，请保存好您的工作。\r\n休息期间将无法使用电脑。", 48, 70, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set inside the callback and checked after MessageDlg returns, so a callback that never
        // ran cannot pass silently.
        bool inspected = false;
        later([&] {
            TForm& form = *dialog.Form;
            TLabel& label = *dialog.TextLabel;
            // Dividing and then multiplying back checks that a two-line label is exactly twice one
            // line's height.
            const int line = label.Height() / c.lines;
            EXPECT_EQ(label.Height(), c.lines * line);
            EXPECT_EQ(dialog.IconImage->Width(), c.icon_width);
            const int min_width = 250 + dialog.Frame->FrameBitmap().Canvas().TextWidth(L"提示") - 25;
            // Example: a 156-pixel label plus the 70-pixel icon column needs 156 + 70 + 20 = 246,
            // so if the title measured 24 pixels, the minimum of 250 + 24 - 25 = 249 wins.
            EXPECT_EQ(form.Width(), std::max(label.Width() + c.icon_width + 20, min_width));
            EXPECT_EQ(form.Height(), std::max(label.Height() + 100, 100));
            // The text is centred, but it never starts inside the icon column.
            EXPECT_EQ(label.Left(), std::max((form.Width() - label.Width()) / 2, c.icon_width));
            // Centred between the 30-pixel caption bar and the button row 40 pixels from the
            // bottom: a form 112 high with a 12-pixel label puts the label at (112 - 40 + 30 - 12)
            // / 2 = 45.
            EXPECT_EQ(label.Top(), (form.Height() - 40 + 30 - label.Height()) / 2);
            // Buttons[0] is the right-most button, 80 pixels in from the right edge and 40 up from
            // the bottom.
            EXPECT_EQ(dialog.Buttons[0]->Top(), form.Height() - 40);
            EXPECT_EQ(dialog.Buttons[0]->Left(), form.Width() - 80);
            EXPECT_EQ(dialog.Buttons[0]->Width(), 60);
            EXPECT_EQ(form.Left(), (GetSystemMetrics(SM_CXSCREEN) - form.Width()) / 2);
            // The dialog must stay above other windows.
            EXPECT_NE(GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
            save_screenshot(form.Handle(), c.name);
            inspected = true;
            click(dialog.Buttons[0]);
        });
        dialog.MessageDlg(c.text, L"提示", c.type);
        EXPECT_TRUE(inspected);
        EXPECT_FALSE(dialog.Showing);
        // Each call builds its own form and drops it once the dialog ends.
        EXPECT_EQ(dialog.Form, nullptr);
    }
}

// The text and the captions keep the program's 12-pixel font on every screen (Windows scales the whole window
// instead), so the layout above holds at any DPI and every caption fits its button.
TEST_F(InfoDialog, TextsKeepTheirPixelSizeAtTheScreensDpi) {
    // The screen's DPI is first checked against the variable only when the run sets
    // VISTREL_WINE_DPI; without it, the test checks at whatever DPI the screen has.
    if (const char* dpi = std::getenv("VISTREL_WINE_DPI")) {
        const std::string_view text(dpi);
        int expected = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
        // from_chars must consume the whole value, so a value such as 96x fails the test instead
        // of being read as 96.
        ASSERT_TRUE(error == std::errc() && end == text.data() + text.size()) << "VISTREL_WINE_DPI=" << text;
        const WindowDc screen(nullptr);
        ASSERT_EQ(GetDeviceCaps(screen.get(), LOGPIXELSY), expected);  // the run really is at that DPI
    }
    later([&] {
        EXPECT_EQ(character_height(dialog.TextLabel->Font()), 12);
        for (TzqButton* button : dialog.Buttons) {
            SCOPED_TRACE(testing::PrintToString(button->Caption()));
            const SIZE caption = text_extent(button->Font(), button->Caption());
            EXPECT_EQ(character_height(button->Font()), 12);
            // Each caption needs at least 4 pixels of margin on every side.
            EXPECT_LE(caption.cx, button->Width() - 8);
            EXPECT_LE(caption.cy, button->Height() - 8);
        }
        click(dialog.Buttons[0]);
    });
    // 0x30 is the exclamation icon, and the four custom captions make four buttons to measure.
    dialog.ExMessageBox(L"文件已修改，是否保存？", L"提示", L"保存", L"另存为", L"不保存", L"取消", 0x30);
}

// A photograph shows what the screen shows once the window has painted: the buttons as they are now.
TEST_F(InfoDialog, ScreenshotsShowTheButtonsAsPainted) {
    // Pixels clearly darker than the face inside a button: its caption's strokes.
    auto caption_ink = [](const pixels::PixelImage& shot, const TzqButton& button) {
        // Counts pixels darker than 160 in all three channels, starting 5 pixels inside the
        // button's edges so that the border is left out.
        int ink = 0;
        for (int y = button.Top() + 5; y < button.Top() + button.Height() - 5; ++y) {
            for (int x = button.Left() + 5; x < button.Left() + button.Width() - 5; ++x) {
                const pixels::Bgr p = shot.view().get(x, y);
                ink += p.r < 160 && p.g < 160 && p.b < 160 ? 1 : 0;
            }
        }
        return ink;
    };
    later([&] {
        // With type 1 (OK and Cancel), Buttons[1] is OK and Buttons[0] is Cancel.
        TzqButton& ok = *dialog.Buttons[1];
        EXPECT_GT(caption_ink(testing_support::capture_window(dialog.Form->Handle()), ok), 20);
        ok.SetCaption(L"");
        // Emptying the caption must remove every dark pixel from a fresh capture. This proves the
        // capture shows the repaint and not an earlier image.
        EXPECT_EQ(caption_ink(testing_support::capture_window(dialog.Form->Handle()), ok), 0);
        ok.SetCaption(L"确定");
        EXPECT_GT(caption_ink(testing_support::capture_window(dialog.Form->Handle()), ok), 20);
        click(dialog.Buttons[0]);
    });
    dialog.MessageDlg(L"保存吗？", L"提示", 1);
}

TEST_F(InfoDialog, AmpersandsAreShownAsTyped) {
    later([&] {
        TLabel& label = *dialog.TextLabel;
        EXPECT_EQ(label.Caption(), L"Tom & Jerry");
        // Measured with the "&" as a character: nothing of the text is taken as an accelerator mark.
        EXPECT_EQ(label.Width(), text_extent(label.Font(), L"Tom & Jerry").cx);
        save_screenshot(dialog.Form->Handle(), "message_ampersand");
        click(dialog.Buttons[0]);
    });
    dialog.MessageDlg(L"Tom & Jerry", L"提醒", 0);
}

// A line wider than the work area wraps, so that the dialog and its buttons stay on the screen.
TEST_F(InfoDialog, MessagesWiderThanTheScreenWrap) {
    std::wstring text;
    for (int i = 0; i < 15; ++i) {
        text += L"请注意休息，保护眼睛。";  // 150 characters, 1800 pixels on one line
    }
    RECT work{};
    // The work area leaves out the task bar, so the work area, not the whole screen, bounds the
    // dialog.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    later([&] {
        TForm& form = *dialog.Form;
        TLabel& label = *dialog.TextLabel;
        // Wrapped text widens the dialog to the full work area and no further.
        EXPECT_EQ(form.Width(), work.right - work.left);
        EXPECT_GE(form.Left(), work.left);
        EXPECT_LE(form.Left() + form.Width(), work.right);
        EXPECT_LE(form.Height(), work.bottom - work.top);
        EXPECT_EQ(label.Width(), form.Width() - 20);                    // no icon column
        EXPECT_GE(label.Height(), 2 * character_height(label.Font()));  // wrapped
        const TzqButton& ok = *dialog.Buttons[0];
        EXPECT_LE(form.Left() + ok.Left() + ok.Width(), work.right);
        save_screenshot(form.Handle(), "message_wide");
        click(dialog.Buttons[0]);
    });
    dialog.MessageDlg(text, L"提醒", 0);
}

TEST_F(InfoDialog, ConfirmationButtonsFocusAndResults) {
    struct Case {
        const char* name;
        std::function<void(InfoDialog&)> act;
        int result;
    };
    // With type 49, Cancel is the right-most Buttons[0] and holds the focus, so Enter and Space
    // press Cancel while Tab moves to OK. The results are IDOK 1 and IDCANCEL 2.
    const Case cases[] = {
        {"OK", [](InfoDialog& t) { click(t.dialog.Buttons[1]); }, 1},
        {"Cancel", [](InfoDialog& t) { click(t.dialog.Buttons[0]); }, 2},
        {"Enter presses the focused Cancel", [](InfoDialog&) { post_key(GetFocus(), VK_RETURN); }, 2},
        {"Space presses it too", [](InfoDialog&) { post_key(GetFocus(), VK_SPACE); }, 2},
        {"Tab to OK, then Enter",
         [](InfoDialog&) {
             post_key(GetFocus(), VK_TAB);
             // The Tab is handled first; queuing the Enter later makes it reach the button the Tab
             // moved to.
             later([] { post_key(GetFocus(), VK_RETURN); });
         },
         1},
        {"Escape presses nothing",
         [](InfoDialog& t) {
             post_key(GetFocus(), VK_ESCAPE);
             // Escape has no effect, so the dialog still shows and OK is clicked to end it.
             later([&t] {
                 EXPECT_TRUE(t.dialog.Showing);
                 click(t.dialog.Buttons[1]);
             });
         },
         1},
        {"the caption-bar close answers like the right-most button", [](InfoDialog& t) { t.close_from_caption(); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        later([&] {
            EXPECT_EQ(dialog.Buttons[0]->Caption(), L"取消");
            EXPECT_EQ(dialog.Buttons[1]->Caption(), L"确定");
            EXPECT_FALSE(dialog.Buttons[2]->Visible());
            EXPECT_FALSE(dialog.IconImage->Picture().Bitmap().Empty());  // the warning icon
            EXPECT_EQ(GetFocus(), dialog.Buttons[0]->Handle());
            // ActiveStyle is the look of the focused button.
            EXPECT_TRUE(dialog.Buttons[0]->ActiveStyle());
            c.act(*this);
        });
        // The result comes back both as the return value and in BtnResult.
        EXPECT_EQ(dialog.MessageDlg(L"是否清空该列表？", L"提示", 49), c.result);
        EXPECT_EQ(dialog.BtnResult, c.result);
    }
}

TEST_F(InfoDialog, CustomButtonsReturnTheirPlaceAndMayLeaveGaps) {
    struct Case {
        const char* name;
        std::array<std::wstring, 4> captions;  // b1 .. b4, left to right
        int clicked;                           // index into Buttons
        bool gap;
    };
    // Captions are given left to right but Buttons counts from the right, so Buttons[i] shows
    // captions[3 - i]. The return value is the clicked button's index, which is also its Tag.
    const Case cases[] = {
        {"exmessagebox_four", {L"保存", L"另存为", L"不保存", L"取消"}, 2, false},
        {"exmessagebox_gap", {L"是", L"否", L"", L"全部"}, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        later([&] {
            TForm& form = *dialog.Form;
            EXPECT_GE(form.Width(), 300);
            for (int i = 0; i < 4; ++i) {
                TzqButton& button = *dialog.Buttons[static_cast<std::size_t>(i)];
                EXPECT_EQ(button.Caption(), c.captions[static_cast<std::size_t>(3 - i)]);
                EXPECT_EQ(button.Tag, i);
                // An empty caption hides its button but keeps its slot: the other buttons stay 65
                // pixels apart.
                EXPECT_EQ(button.Visible(), !(c.gap && i == 1));
                // Example: in a 300-pixel form, Buttons[3] stands at 300 - 80 - 3 * 65 = 25.
                EXPECT_EQ(button.Left(), form.Width() - 80 - 65 * i);
            }
            save_screenshot(form.Handle(), c.name);
            click(dialog.Buttons[static_cast<std::size_t>(c.clicked)]);
        });
        EXPECT_EQ(dialog.ExMessageBox(L"文件已修改，是否保存？", L"提示", c.captions[0], c.captions[1], c.captions[2],
                                      c.captions[3], 0x30),
                  c.clicked);
    }
}

TEST_F(InfoDialog, CustomCaptionsKeepEightBytesOfGbkAndWholeCharacters) {
    const std::wstring face = L"\U0001F600";  // a surrogate pair, one "?" in GBK
    later([&] {
        // Captions are cut to at most 8 bytes in GBK without splitting a character. Six two-byte
        // characters keep four. The letter a plus three two-byte characters makes 7 bytes, and one
        // more would make 9. The surrogate pair counts as one byte and stays whole, so 6 + 1 + x
        // is 8 and the y is dropped. The euro caption keeps eight of its nine characters, so each
        // of them counts one byte.
        EXPECT_EQ(dialog.Buttons[3]->Caption(), L"确定确定");
        EXPECT_EQ(dialog.Buttons[2]->Caption(), L"€uro€uro");
        EXPECT_EQ(dialog.Buttons[1]->Caption(), L"123456" + face + L"x");
        EXPECT_EQ(dialog.Buttons[0]->Caption(), L"a确定确");
        click(dialog.Buttons[0]);
    });
    dialog.ExMessageBox(L"按钮", L"提示", L"确定确定确定", L"€uro€uro!", L"123456" + face + L"xy", L"a确定确定", 0);
}

TEST_F(InfoDialog, FourButtonsNeedThreeHundredPixelsAndIconsFiveToSevenKeepAnEmptyColumn) {
    later([&] {
        // The left-most of four buttons stands at 300 - 80 - 3 * 65 = 25.
        EXPECT_EQ(dialog.Form->Width(), 300);
        EXPECT_EQ(dialog.IconImage->Width(), 70);
        // 0x50 selects icon 5, which has no picture, yet its 70-pixel column is still kept.
        EXPECT_TRUE(dialog.IconImage->Picture().Bitmap().Empty());
        click(dialog.Buttons[0]);
    });
    dialog.ExMessageBox(L"短", L"提示", L"甲", L"乙", L"丙", L"丁", 0x50);
}

TEST_F(InfoDialog, DeferredRequestsShowTheirOwnTextsInOrder) {
    std::vector<std::wstring> seen;
    // Polls every 20 ms and answers each dialog as soon as its window is visible, recording the
    // text it showed.
    TTimer watcher(nullptr);
    watcher.SetInterval(20);
    watcher.OnTimer = [&](TObject*) {
        if (dialog.Showing && dialog.TextLabel != nullptr && IsWindowVisible(dialog.Form->Handle())) {
            seen.push_back(dialog.TextLabel->Caption());
            // Sent rather than posted, so the dialog is answered at once, before a later tick
            // could record it twice.
            SendMessageW(dialog.Buttons[0]->Handle(), BM_CLICK, 0, 0);
        }
    };
    dialog.PostShow = true;
    // With PostShow set, the call queues the request and returns 0 at once instead of showing
    // anything.
    EXPECT_EQ(dialog.MessageDlg(L"第一条提醒", L"提示", 0), 0);
    EXPECT_TRUE(dialog.PostShow);  // until the request is handled
    EXPECT_FALSE(dialog.Showing);
    dialog.PostShow = true;
    // A second request is queued while the first is still pending, and neither has built a form
    // yet.
    dialog.MessageDlg(L"第二条提醒", L"提示", 0);
    EXPECT_EQ(dialog.Form, nullptr);
    ASSERT_TRUE(pump_until([&] { return seen.size() >= 2; }));
    // Pumps a further 150 ms so that a third, unexpected dialog would be caught.
    pump_until([] { return false; }, 150);
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"第一条提醒", L"第二条提醒"}));
    // PostShow is cleared once the queued requests have been handled.
    EXPECT_FALSE(dialog.PostShow);
}

TEST_F(InfoDialog, CountdownClosesAndRequestsOncePerTick) {
    std::vector<std::wstring> seen;
    std::vector<HWND> windows;
    int left = 3;
    TTimer tick(nullptr);
    tick.SetInterval(40);
    // Each tick closes whatever countdown dialog is up and queues the next one, so each tick
    // records the text queued a tick earlier. The first tick sees nothing, the next three see 3, 2
    // and 1, and the fourth stops the timer.
    tick.OnTimer = [&](TObject*) {
        if (dialog.Showing && dialog.TextLabel != nullptr) {
            seen.push_back(dialog.TextLabel->Caption());
            windows.push_back(dialog.Form->Handle());
        }
        dialog.CloseDialog();
        if (left == 0) {
            tick.SetEnabled(false);
            return;
        }
        dialog.PostShow = true;
        dialog.MessageDlg(L"还需休息 " + std::to_wstring(left--) + L" 秒", L"休息", 0);
    };
    ASSERT_TRUE(pump_until([&] { return !tick.Enabled() && !dialog.Showing; }));
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"还需休息 3 秒", L"还需休息 2 秒", L"还需休息 1 秒"}));
    // Three different window handles: every request builds a new form rather than reusing the
    // closed one.
    EXPECT_EQ(std::set<HWND>(windows.begin(), windows.end()).size(), 3u);
}

TEST_F(InfoDialog, CloseDialogEndsTheOpenDialogAsCancel) {
    dialog.CloseDialog();  // nothing open: nothing happens
    EXPECT_FALSE(dialog.Showing);
    later([&] { click(dialog.Buttons[0]); });
    // Type 0 has only an OK button, and it answers 1.
    EXPECT_EQ(dialog.MessageDlg(L"好的", L"提示", 0), 1);
    later([&] {
        dialog.CloseDialog();
        EXPECT_FALSE(dialog.Showing);
        // CloseDialog hides the window, but Form is still there while the blocking call unwinds.
        EXPECT_FALSE(IsWindowVisible(dialog.Form->Handle()));
    });
    // An earlier OK must not answer for a dialog that was closed from code.
    EXPECT_EQ(dialog.MessageDlg(L"您确定要退出'Vistrel'吗？", L"提示", 49), 2);
}

TEST_F(InfoDialog, SingleLineInput) {
    struct Case {
        const char* name;
        std::function<void(InfoDialog&)> act;
        bool accepted;
    };
    const Case cases[] = {
        {"Enter accepts", [](InfoDialog& t) { post_key(t.dialog.Edit->Handle(), VK_RETURN); }, true},
        {"OK accepts", [](InfoDialog& t) { click(t.dialog.Buttons[1]); }, true},
        {"Escape cancels", [](InfoDialog& t) { post_key(t.dialog.Edit->Handle(), VK_ESCAPE); }, false},
        {"Cancel cancels", [](InfoDialog& t) { click(t.dialog.Buttons[0]); }, false},
        {"the caption-bar close cancels", [](InfoDialog& t) { t.close_from_caption(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        later([&] {
            TForm& form = *dialog.Form;
            // Example: a caption 60 pixels wide gives 250 + 60 - 25 = 285, beyond the 250-pixel
            // minimum.
            const int width = std::max(250, caption_width());
            EXPECT_EQ(form.Height(), 100);
            EXPECT_EQ(form.Width(), width);
            EXPECT_EQ(dialog.Edit->Text(), L"原来的文字");
            EXPECT_EQ(GetFocus(), dialog.Edit->Handle());
            // In a 250-pixel dialog, OK stands at 70 and the edit spans 235 pixels.
            EXPECT_EQ(dialog.Buttons[1]->Left(), width - 180);
            EXPECT_EQ(dialog.Edit->Width(), width - 15);
            EXPECT_EQ(dialog.Buttons[0]->Top(), 100 - 42);
            dialog.Edit->SetText(L"新的文字");
            // Only the Enter case saves a screenshot. Escape also starts with E, hence the
            // accepted check.
            if (c.accepted && c.name[0] == 'E') {
                save_screenshot(form.Handle(), "getstring");
            }
            c.act(*this);
        });
        EXPECT_EQ(dialog.GetString(L"请输入", L"原来的文字"), c.accepted);
        // Text changes only when the input is accepted.
        EXPECT_EQ(dialog.Text, c.accepted ? L"新的文字" : L"原来的文字");
        EXPECT_EQ(dialog.InputResult, c.accepted ? 1 : 0);
    }
}

TEST_F(InfoDialog, MultiLineInput) {
    dialog.WordWrap = true;
    dialog.ScrollBars = ssVertical;
    dialog.DlgWidth = 360;
    dialog.DlgHeight = 220;
    later([&] {
        TForm& form = *dialog.Form;
        EXPECT_EQ(form.Width(), 360);
        EXPECT_EQ(form.Height(), 220);
        // The memo fills the dialog height less 80 pixels: 220 - 80 = 140.
        EXPECT_EQ(dialog.Memo->Height(), 220 - 80);
        // ssVertical gives the memo a vertical scroll bar.
        EXPECT_NE(GetWindowLongPtrW(dialog.Memo->Handle(), GWL_STYLE) & WS_VSCROLL, 0);
        dialog.Memo->SetText(L"第一行\r\n第二行");
        save_screenshot(form.Handle(), "gettext");
        click(dialog.Buttons[1]);
    });
    EXPECT_TRUE(dialog.GetText(L"提醒内容", L"原来"));
    EXPECT_EQ(dialog.Text, L"第一行\r\n第二行");
}

TEST_F(InfoDialog, SizeableInputDialogMaximisesFromItsCaptionBar) {
    dialog.Sizeable = true;
    later([&] {
        TForm& form = *dialog.Form;
        EXPECT_TRUE(dialog.Frame->Sizeable());
        EXPECT_TRUE(dialog.Frame->SystemButton(1).Visible());
        post_click(form.Handle(), {form.Width() - 39 + 7, 14});  // maximise
        // Nested so that the maximise click is processed before the wait for the state change.
        later([&] {
            pump_until([&] { return form.WindowState() == wsMaximized; }, 1000);
            EXPECT_EQ(form.WindowState(), wsMaximized);
            EXPECT_EQ(dialog.Buttons[0]->Left(), form.Width() - 100);  // the buttons keep to the corner
            close_from_caption();
        });
    });
    // The caption-bar close cancels, so GetText returns false and Text keeps the initial value.
    EXPECT_FALSE(dialog.GetText(L"提醒内容", L"原来"));
    EXPECT_EQ(dialog.Text, L"原来");
}

TEST_F(InfoDialog, HostedControlIsShownCentredAndSurvives) {
    // A null control, kind 3 with nothing to host and the unknown kind 7 all fail without showing
    // a dialog.
    EXPECT_FALSE(dialog.ControlDlg(nullptr, L"无"));
    EXPECT_FALSE(dialog.InputDlgExecute(3, false));  // no control to host
    EXPECT_FALSE(dialog.InputDlgExecute(7, false));  // no such kind
    EXPECT_FALSE(dialog.Showing);
    TForm owner(nullptr);
    // The edit has an owner but no parent until the dialog adopts it.
    auto* hosted = new TEdit(&owner);
    hosted->SetBounds(0, 0, 200, 21);
    later([&] {
        EXPECT_EQ(hosted->Parent(), dialog.Form);
        const int width = std::max(230, caption_width());
        EXPECT_EQ(dialog.Form->Width(), width);
        // For the 21-pixel edit, the height is 21 + 90 = 111. In a 250-pixel form the edit stands
        // at (250 - 200) / 2 = 25 across and (111 - 21) / 2 - 8 = 37 down.
        EXPECT_EQ(dialog.Form->Height(), 21 + 90);
        EXPECT_EQ(hosted->Left(), (width - 200) / 2);
        EXPECT_EQ(hosted->Top(), (dialog.Form->Height() - 21) / 2 - 8);
        click(dialog.Buttons[1]);
    });
    EXPECT_TRUE(dialog.ControlDlg(hosted, L"选择"));
    // After the dialog, the edit has no parent and is hidden, but it still exists for its owner to
    // delete.
    EXPECT_EQ(hosted->Parent(), nullptr);
    EXPECT_FALSE(hosted->Visible());
}

TEST_F(InfoDialog, AfterTheSessionEndsRequestsAreNoLongerShown) {
    // Answering 1 lets the session end.
    EXPECT_EQ(SendMessageW(dialog.Handle(), WM_QUERYENDSESSION, 0, 0), 1);
    // Another program cancelled the log-off: deferred requests are still shown.
    SendMessageW(dialog.Handle(), WM_ENDSESSION, FALSE, 0);
    // WM_ENDSESSION with FALSE keeps the dialog's window.
    ASSERT_NE(dialog.Handle(), nullptr);
    // Two levels of later give the deferred request time to show before it is clicked.
    later([&] { later([&] { click(dialog.Buttons[0]); }); });
    dialog.PostShow = true;
    dialog.MessageDlg(L"会显示", L"提示", 0);
    EXPECT_TRUE(pump_until([&] { return dialog.BtnResult == 1; }));

    // A real end of session destroys the dialog's window handle, and deferred requests after it
    // are dropped.
    SendMessageW(dialog.Handle(), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(dialog.Handle(), nullptr);
    dialog.PostShow = true;
    dialog.MessageDlg(L"不会显示", L"提示", 0);
    // Waits up to 100 ms for a dialog that must not appear.
    pump_until([&] { return dialog.Showing; }, 100);
    EXPECT_FALSE(dialog.Showing);
}

TEST_F(InfoDialog, SpeaksTheWordsAndDrawsInTheFontItIsGiven) {
    // Same order as speak_chinese, so the same slots now read in English.
    dialog.ButtonCaptions = {L"OK", L"Cancel", L"Abort", L"Retry", L"Ignore", L"Yes", L"No"};
    dialog.Hints = {L"Close", L"Maximize", L"Minimize", L"Restore"};
    dialog.Font.SetName(L"Tahoma");
    later([&] {
        EXPECT_EQ(dialog.Buttons[0]->Caption(), L"No");
        EXPECT_EQ(dialog.Buttons[1]->Caption(), L"Yes");
        EXPECT_EQ(dialog.Frame->SystemButton(0).Hint, L"Close");
        EXPECT_EQ(dialog.Form->Font().Name(), L"Tahoma");
        EXPECT_EQ(dialog.TextLabel->Font().Name(), L"Tahoma");
        EXPECT_EQ(dialog.Frame->Font().Name(), L"Tahoma");  // the title, bold
        EXPECT_EQ(dialog.Frame->Font().Style(), fsBold);
        click(dialog.Buttons[1]);
    });
    // Type 4 is Yes/No: No is on the right with Yes beside it, and Yes returns 6, the value of
    // IDYES.
    EXPECT_EQ(dialog.MessageDlg(L"Delete every entry in this list?", L"Vistrel", 4), 6);
    later([&] {
        EXPECT_EQ(dialog.Buttons[0]->Caption(), L"Cancel");
        EXPECT_EQ(dialog.Buttons[1]->Caption(), L"OK");
        click(dialog.Buttons[0]);
    });
    // GetString takes its buttons from the same list: Cancel is on the right, and Cancel returns
    // false.
    EXPECT_FALSE(dialog.GetString(L"Name", L"text"));
}

// Uses the program's global zqInfo rather than a fixture dialog.
TEST(GlobalInfoDialog, ShowMessageUsesTheApplicationTitle) {
    Application().SetTitle(L"Vistrel");
    later([] {
        // ShowMessage takes no caption, so both the window's caption and the frame's come from the
        // application title.
        EXPECT_EQ(zqInfo.Form->Caption(), L"Vistrel");
        EXPECT_EQ(zqInfo.Frame->Caption(), L"Vistrel");
        PostMessageW(zqInfo.Buttons[0]->Handle(), BM_CLICK, 0, 0);
    });
    zqInfo.ShowMessage(L"已保存");
    EXPECT_EQ(zqInfo.BtnResult, 1);
}

}  // namespace
}  // namespace vistrel
