/*
 * Exercises TzqHotKey: items added to its KeyList take identifiers from local atoms, hold their
 * combination with the system while enabled, and receive WM_HOTKEY through the component's window.
 * OtherProgram registers combinations on a separate window to find out which ones an item
 * currently holds. HotKeyEditTest attaches a TEdit to an item, fakes modifier state with
 * SetKeyboardState and sends key messages straight to the box; a captured combination stays
 * pending until UpdateKey(true) saves and registers it, while UpdateKey(false) drops it and shows
 * the current key again.
 */
#include "components/Zqhotkey.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/form.h"
#include "test_support.h"

namespace vistrel {
namespace {

// The high byte holds the modifier flags and the low byte the key code, as take() splits them:
// 0x0351 gives 0x03 and 0x51.
constexpr KeyValue kCtrlAltQ = 0x0351;
constexpr KeyValue kCtrlAltW = 0x0357;
constexpr KeyValue kCallUp = 1914;  // Shift+Ctrl+Alt+F11

// Another program's window, to see which combinations are free.
class OtherProgram {
public:
    // Every message goes to DefWindowProcW; the window exists only so hot keys can be registered
    // to it.
    OtherProgram()
        : window_([this](UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(window_.handle(), m, w, l); }) {}
    ~OtherProgram() { UnregisterHotKey(window_.handle(), 1); }
    // Holds at most one combination under id 1 and drops the previous one first; it returns false
    // while another window holds the requested combination.
    bool take(KeyValue value) {
        UnregisterHotKey(window_.handle(), 1);
        return RegisterHotKey(window_.handle(), 1, value >> 8, value & 0xFFu) != FALSE;
    }
    void release() { UnregisterHotKey(window_.handle(), 1); }

private:
    UtilityWindow window_;
};

class HotKeyTest : public testing::Test {
protected:
    // Created without an owner, so the test's unique_ptr alone decides when the component and its
    // atoms go away.
    HotKeyTest() : hot_keys(std::make_unique<TzqHotKey>(nullptr)) {}

    // Sends WM_HOTKEY directly, bypassing the keyboard; its lParam carries the modifiers in the
    // low word and the key in the high word.
    void press(KeyValue value) { SendMessageW(hot_keys->Handle(), WM_HOTKEY, 0, MAKELPARAM(value >> 8, value & 0xFF)); }

    std::unique_ptr<TzqHotKey> hot_keys;
    OtherProgram other;
    // Items whose handler ran, in call order.
    std::vector<THotKeyListItem*> fired;
};

TEST_F(HotKeyTest, ItemsTakeTheirIdentifiersFromLocalAtomsAndGiveThemBack) {
    THotKeyListItem& first = hot_keys->KeyList().Add();
    THotKeyListItem& second = hot_keys->KeyList().Add();
    const ATOM atom0 = FindAtomW(L"zq_hot_key_0");
    const ATOM atom1 = FindAtomW(L"zq_hot_key_1");
    ASSERT_NE(atom0, 0);
    ASSERT_NE(atom1, 0);
    // Adding 0x4000 to a string atom wraps within 16 bits, for example 0xC001 + 0x4000 = 0x10001,
    // which becomes 0x0001.
    EXPECT_EQ(first.Identifier(), static_cast<std::uint16_t>(atom0 + 0x4000));
    EXPECT_EQ(second.Identifier(), static_cast<std::uint16_t>(atom1 + 0x4000));
    // A new item has the placeholder name, no combination, and is enabled.
    EXPECT_EQ(first.KeyName(), L"Input key here...");
    EXPECT_TRUE(first.Enabled());
    EXPECT_EQ(first.KeyValue(), 0);
    // Destroying the component deletes the atoms of both items.
    hot_keys.reset();
    EXPECT_EQ(FindAtomW(L"zq_hot_key_0"), 0);
    EXPECT_EQ(FindAtomW(L"zq_hot_key_1"), 0);
}

TEST_F(HotKeyTest, AnEnabledItemHoldsItsCombinationAndFreesTheOldOneOnChange) {
    THotKeyListItem& item = hot_keys->KeyList().Add();
    item.setHotKey(kCtrlAltQ);  // a new item is enabled: registered at once
    EXPECT_TRUE(item.Enabled());
    EXPECT_EQ(item.KeyName(), L"Ctrl+Alt+Q");
    // The other window failing to take the combination shows that the item holds it.
    EXPECT_FALSE(other.take(kCtrlAltQ));

    item.setHotKey(kCtrlAltW);
    EXPECT_TRUE(item.Enabled());
    // Changing the combination releases Q, so the other window can take it.
    EXPECT_TRUE(other.take(kCtrlAltQ));
    EXPECT_FALSE(other.take(kCtrlAltW));

    item.activate_key(false);  // as a form stores it: the combination is not held
    EXPECT_FALSE(item.Enabled());
    EXPECT_TRUE(other.take(kCtrlAltW));
    other.release();
    item.activate_key(true);
    EXPECT_TRUE(item.Enabled());
    EXPECT_FALSE(other.take(kCtrlAltW));
}

TEST_F(HotKeyTest, ACombinationTakenElsewhereLeavesTheItemDisabled) {
    ASSERT_TRUE(other.take(kCtrlAltQ));
    THotKeyListItem& item = hot_keys->KeyList().Add();
    item.setHotKey(kCtrlAltQ);
    EXPECT_FALSE(item.Enabled());
    // The value is kept although registration failed, so a later activate_key(true) can retry it.
    EXPECT_EQ(item.KeyValue(), kCtrlAltQ);
    item.activate_key(true);
    EXPECT_FALSE(item.Enabled());

    other.release();
    item.activate_key(true);
    EXPECT_TRUE(item.Enabled());

    THotKeyListItem& keyless = hot_keys->KeyList().Add();
    keyless.setHotKey(0x0300);  // modifiers alone can never be pressed
    EXPECT_FALSE(keyless.Enabled());
}

TEST_F(HotKeyTest, PressingTheCombinationCallsItsItem) {
    THotKeyListItem& first = hot_keys->KeyList().Add();
    THotKeyListItem& second = hot_keys->KeyList().Add();
    first.setHotKey(kCallUp);
    second.setHotKey(kCtrlAltQ);
    for (THotKeyListItem* item : {&first, &second}) {
        item->OnHotKey = [this](TObject* sender) { fired.push_back(static_cast<THotKeyListItem*>(sender)); };
    }
    // Ctrl, Alt and Q go down and come up again, as a user types them.
    std::vector<INPUT> keys(6);
    const WORD order[6] = {VK_CONTROL, VK_MENU, 'Q', 'Q', VK_MENU, VK_CONTROL};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = order[i];
        // The first three inputs press the keys and the last three release them in reverse order.
        keys[i].ki.dwFlags = i < 3 ? 0 : KEYEVENTF_KEYUP;
    }
    // SendInput returns how many inputs it inserted, so all six must go through.
    ASSERT_EQ(SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT)), keys.size());
    ASSERT_TRUE(testing_support::pump_until([&] { return !fired.empty(); }));
    // The item with kCallUp is not called; only the item whose combination was typed is.
    EXPECT_EQ(fired, (std::vector<THotKeyListItem*>{&second}));
}

TEST_F(HotKeyTest, DispatchSkipsDisabledItemsAndStopsAtTheFirstOneCalled) {
    THotKeyListItem& disabled = hot_keys->KeyList().Add();
    THotKeyListItem& enabled = hot_keys->KeyList().Add();
    THotKeyListItem& later = hot_keys->KeyList().Add();
    disabled.setHotKey(kCtrlAltQ);
    disabled.activate_key(false);
    enabled.setHotKey(kCtrlAltQ);
    later.activate_key(false);
    later.setHotKey(kCtrlAltQ);
    later.activate_key(true);  // taken by `enabled`: stays disabled
    for (THotKeyListItem* item : {&disabled, &enabled, &later}) {
        item->OnHotKey = [this](TObject* sender) { fired.push_back(static_cast<THotKeyListItem*>(sender)); };
    }
    ASSERT_TRUE(enabled.Enabled());
    // kCtrlAltW belongs to no item, so that press calls nothing.
    press(kCtrlAltQ);
    press(kCtrlAltW);
    EXPECT_EQ(fired, (std::vector<THotKeyListItem*>{&enabled}));

    enabled.OnHotKey = nullptr;  // the only enabled one has no handler: nobody is called
    press(kCtrlAltQ);
    EXPECT_EQ(fired.size(), 1u);
}

// A form with the two read-only boxes of the settings page.
class HotKeyEditTest : public HotKeyTest {
protected:
    // Each test starts with one item holding kCallUp and the box attached; UpdateKey(false) fills
    // the box with the current name.
    void SetUp() override {
        form.SetBounds(100, 100, 300, 120);
        edit = new TEdit(&form);
        edit->SetParent(&form);
        edit->SetBounds(10, 10, 200, 22);
        item = &hot_keys->KeyList().Add();
        item->setHotKey(kCallUp);
        item->setKeyEdit(edit);
        item->OnHotKey = [this](TObject* sender) { fired.push_back(static_cast<THotKeyListItem*>(sender)); };
        hot_keys->UpdateKey(false);
    }
    // Releases the faked modifiers so that no later test inherits them.
    void TearDown() override { hold({}); }

    // Sets which modifier keys the keyboard state shows as down.
    static void hold(std::initializer_list<int> keys) {
        // Reads the current state, clears Shift, Ctrl and Alt, and then sets the high bit, meaning
        // down, only for the listed keys.
        BYTE state[256]{};
        GetKeyboardState(state);
        for (const int key : {VK_SHIFT, VK_CONTROL, VK_MENU}) {
            state[key] = 0;
        }
        for (const int key : keys) {
            state[key] = 0x80;
        }
        SetKeyboardState(state);
    }
    // Key messages go straight to the box's window rather than through the input queue.
    void key_down(WORD key) { SendMessageW(edit->Handle(), WM_KEYDOWN, key, 0); }
    void key_up(WORD key) { SendMessageW(edit->Handle(), WM_KEYUP, key, 0); }

    TForm form{nullptr};
    TEdit* edit = nullptr;
    THotKeyListItem* item = nullptr;
};

TEST_F(HotKeyEditTest, TheBoxIsReadOnlyAndShowsTheCurrentCombination) {
    EXPECT_TRUE(edit->ReadOnly());
    // The read-only style is checked on the window itself as well as on the property.
    EXPECT_NE(GetWindowLongPtrW(edit->Handle(), GWL_STYLE) & ES_READONLY, 0);
    EXPECT_EQ(edit->Text(), L"Shift+Ctrl+Alt+F11");
}

TEST_F(HotKeyEditTest, TheModifiersAreNamedInTheWordsGivenAtOnceAndTheNamesAreRead) {
    hold({VK_CONTROL, VK_MENU});
    key_down(VK_CONTROL);
    key_down(VK_MENU);
    key_down(VK_F9);  // captured, not saved
    hold({});
    // The names are given in the order Win, Shift, Ctrl, Alt, as the next two checks show.
    hot_keys->setModifierNames({L"Win", L"Umschalt", L"Strg", L"Alt"});
    EXPECT_EQ(item->KeyName(), L"Umschalt+Strg+Alt+F11");
    EXPECT_EQ(edit->Text(), L"Strg+Alt+F9");  // the capture stays, in the new words
    // The capture is pending: it shows in the box, but KeyValue is unchanged.
    EXPECT_EQ(item->PendingValue(), 0x0378);
    item->setKeyStr(L"Strg+Alt+Q");
    // Text in the new words is parsed back into the same value.
    EXPECT_EQ(item->KeyValue(), kCtrlAltQ);
}

TEST_F(HotKeyEditTest, BareModifiersShowWhileHeldAndTheCurrentKeyComesBackOnRelease) {
    hold({VK_CONTROL, VK_MENU});
    key_down(VK_CONTROL);
    key_down(VK_MENU);
    // Modifiers alone show with a trailing plus while they are held.
    EXPECT_EQ(edit->Text(), L"Ctrl+Alt+");
    hold({});
    // Releasing them without any other key restores the current combination.
    key_up(VK_MENU);
    EXPECT_EQ(edit->Text(), L"Shift+Ctrl+Alt+F11");
    EXPECT_EQ(item->PendingValue(), kCallUp);
}

TEST_F(HotKeyEditTest, ACapturedKeyTakesEffectOnlyWhenSaved) {
    hold({VK_CONTROL, VK_MENU});
    key_down('Q');
    hold({});
    key_up('Q');
    EXPECT_EQ(edit->Text(), L"Ctrl+Alt+Q");
    // A capture changes only the box; the item's value stays until it is saved.
    EXPECT_EQ(item->KeyValue(), kCallUp);

    hot_keys->UpdateKey(false);  // discarded: the box shows the current key, which stays in force
    EXPECT_EQ(edit->Text(), L"Shift+Ctrl+Alt+F11");
    // The old combination is still registered after the discard.
    EXPECT_FALSE(other.take(kCallUp));

    hold({VK_CONTROL, VK_MENU});
    key_down('Q');
    hold({});
    // Saves while the capture is still pending, since Q was never released.
    hot_keys->UpdateKey(true);
    EXPECT_EQ(item->KeyValue(), kCtrlAltQ);
    EXPECT_EQ(item->KeyName(), L"Ctrl+Alt+Q");
    EXPECT_TRUE(item->Enabled());
    EXPECT_FALSE(other.take(kCtrlAltQ));
    EXPECT_TRUE(other.take(kCallUp));  // the old combination is free again
}

TEST_F(HotKeyEditTest, AKeyWithoutCtrlOrAltIsRefusedAndTheBoxShowsTheCurrentOneAgain) {
    std::vector<THotKeyListItem*> refused;
    item->OnKeyRefused = [&](TObject* sender) {
        // Told after the box is put back, so that a message shown now finds it as it stays.
        EXPECT_EQ(edit->Text(), L"Shift+Ctrl+Alt+F11");
        refused.push_back(static_cast<THotKeyListItem*>(sender));
    };
    hold({VK_SHIFT});
    key_down(VK_SHIFT);
    // Shift alone is shown as it is being chosen and not refused yet.
    EXPECT_EQ(edit->Text(), L"Shift+");
    EXPECT_TRUE(refused.empty()) << "Shift alone is a key still being chosen";
    key_down('A');
    // A key with only Shift is refused at once and the box reverts.
    EXPECT_EQ(edit->Text(), L"Shift+Ctrl+Alt+F11");
    EXPECT_EQ(item->PendingValue(), kCallUp);
    hold({});
    key_up('A');
    // F8 with no modifiers is refused a second time, so the handler ran twice.
    key_down(VK_F8);
    EXPECT_EQ(refused, (std::vector<THotKeyListItem*>{item, item}));
    hot_keys->UpdateKey(true);
    EXPECT_EQ(item->KeyValue(), kCallUp);
    EXPECT_TRUE(other.take(0x0041)) << "nothing took the bare key";
    EXPECT_FALSE(other.take(kCallUp));
}

TEST_F(HotKeyEditTest, SavingRetriesARegistrationThatFailedBefore) {
    // Disables the item first so the other window can take its combination.
    item->activate_key(false);
    ASSERT_TRUE(other.take(kCallUp));
    hot_keys->UpdateKey(true);
    // Saving tries to register again, fails while the other window holds it, and leaves the item
    // disabled.
    EXPECT_FALSE(item->Enabled());
    other.release();
    hot_keys->UpdateKey(true);
    EXPECT_TRUE(item->Enabled());
}

TEST_F(HotKeyEditTest, PressedInItsFocusedBoxTheCombinationIsOnlyNamed) {
    form.Show();
    edit->SetFocus();
    ASSERT_TRUE(edit->Focused());
    // Placeholder text that the hot key must overwrite with its own name.
    edit->SetText(L"Ctrl+");
    press(kCallUp);
    // With the box focused the combination is only named, and no handler runs.
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(edit->Text(), L"Shift+Ctrl+Alt+F11");

    // Once focus leaves the box, the same press reaches the item again.
    SetFocus(form.Handle());
    press(kCallUp);
    EXPECT_EQ(fired, (std::vector<THotKeyListItem*>{item}));
}

TEST_F(HotKeyEditTest, TheBoxAndTheComponentMayGoInEitherOrder) {
    delete edit;  // the form removes the box: the item forgets it
    EXPECT_EQ(item->KeyEdit(), nullptr);
    hot_keys->UpdateKey(false);

    edit = new TEdit(&form);
    item->setKeyEdit(edit);
    // Attaching a box installs the key handlers on it.
    EXPECT_TRUE(static_cast<bool>(edit->OnKeyDown));
    hot_keys.reset();  // the component goes first: the box no longer reports to it
    EXPECT_FALSE(static_cast<bool>(edit->OnKeyDown));
    EXPECT_FALSE(static_cast<bool>(edit->OnKeyUp));
}

TEST_F(HotKeyTest, TextsSetTheCombinationAndListsCopyItems) {
    THotKeyListItem& item = hot_keys->KeyList().Add();
    // The text parser accepts lower case words separated by spaces.
    item.setKeyStr(L"ctrl alt q");
    EXPECT_EQ(item.KeyValue(), kCtrlAltQ);
    EXPECT_EQ(item.KeyName(), L"Ctrl+Alt+Q");
    item.OnHotKey = [this](TObject* sender) { fired.push_back(static_cast<THotKeyListItem*>(sender)); };

    TzqHotKey copy(nullptr);
    copy.KeyList().Add();
    copy.KeyList().Add();
    item.activate_key(false);  // frees the combination for the copy
    // The copy's two items are replaced, not added to, by the one item of the source list.
    copy.setHotKeyList(hot_keys->KeyList());
    ASSERT_EQ(copy.KeyList().Count(), 1);
    THotKeyListItem& twin = copy.KeyList().GetItem(0);
    EXPECT_EQ(twin.KeyValue(), kCtrlAltQ);
    // The twin starts disabled, as its source was when copied.
    EXPECT_FALSE(twin.Enabled());
    twin.activate_key(true);
    SendMessageW(copy.Handle(), WM_HOTKEY, 0, MAKELPARAM(kCtrlAltQ >> 8, kCtrlAltQ & 0xFF));
    // The copied handler runs with the twin as sender, not with the source item.
    EXPECT_EQ(fired, (std::vector<THotKeyListItem*>{&twin}));
}

TEST_F(HotKeyTest, IndicesOutsideTheListAreRefused) {
    THotKeyList& list = hot_keys->KeyList();
    list.Add();
    list.Add();
    // Below the range, just past the end, and far past it.
    for (const int index : {-1, 2, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_THROW(list.GetItem(index), std::out_of_range);
        EXPECT_THROW(list.SetItem(index, list.GetItem(0)), std::out_of_range);
        EXPECT_THROW(list.Delete(index), std::out_of_range);
    }
    // The refused calls left the list unchanged.
    EXPECT_EQ(list.Count(), 2);
    list.Delete(1);
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(HotKeyTest, TheWindowAgreesToEndTheSession) {
    // A result of 1 lets the session end.
    EXPECT_EQ(SendMessageW(hot_keys->Handle(), WM_QUERYENDSESSION, 0, 0), 1);
}

}  // namespace
}  // namespace vistrel
