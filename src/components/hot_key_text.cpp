/*
 * Converts a hot-key value to display text and back. HotKeyToText names the modifiers in the words
 * of a ModifierNames, and names the key by its F-number, by its first row in the name table, or as
 * its own character. TextToHotKey splits text at spaces and plus signs and reads each token as a
 * modifier or a key. It tries the caller's names first, then the table's abbreviations, then F1 to
 * F12 or a single character. Modifiers build up while each key token replaces the one before it.
 */
#include "components/hot_key_text.h"

#include <array>

namespace vistrel {
namespace {

constexpr std::uint8_t kVkShift = 0x10;
constexpr std::uint8_t kVkControl = 0x11;
constexpr std::uint8_t kVkMenu = 0x12;
constexpr std::uint8_t kVkLWin = 0x5B;
constexpr std::uint8_t kVkRWin = 0x5C;
constexpr std::uint8_t kVkF1 = 112;
constexpr std::uint8_t kVkF12 = 123;
// TextToHotKey reads at most this many tokens; it ignores any beyond.
constexpr std::size_t kMaxTokens = 5;

// The rows are sorted by name, which best_row relies on. Ins comes before Insert, so 0x2D shows as
// Ins, and both Windows keys show as Win.
constexpr std::array<KeyName, 18> kKeyNames{{
    {L"Alt", kVkMenu},
    {L"Ctrl", kVkControl},
    {L"Delete", 0x2E},
    {L"Down", 0x28},
    {L"End", 0x23},
    {L"Esc", 0x1B},
    {L"Home", 0x24},
    {L"Ins", 0x2D},
    {L"Insert", 0x2D},
    {L"Left", 0x25},
    {L"PageDown", 0x22},
    {L"PageUp", 0x21},
    {L"Right", 0x27},
    {L"Shift", kVkShift},
    {L"Space", 0x20},
    {L"Up", 0x26},
    {L"Win", kVkLWin},
    {L"Win", kVkRWin},
}};

wchar_t ascii_upper(wchar_t c) {
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

std::size_t common_prefix_ignoring_case(std::wstring_view a, std::wstring_view b) {
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && ascii_upper(a[n]) == ascii_upper(b[n])) {
        ++n;
    }
    return n;
}

// The row that an abbreviation names: the prefix match must keep growing from the first row that matches at all,
// so "Ins" stays with "Ins" while "Inse" reaches "Insert".
const KeyName* best_row(std::wstring_view token) {
    const KeyName* best = nullptr;
    std::size_t best_count = 0;
    for (const KeyName& row : kKeyNames) {
        const std::size_t count = common_prefix_ignoring_case(token, row.name);
        // Rows are passed over until one shares a prefix with the token. After that the scan stops
        // at the first row that does not extend the match: "Do" moves from Delete (1 character) to
        // Down (2) and stops at End.
        if (best_count == 0) {
            if (count > 0) {
                best = &row;
                best_count = count;
            }
        } else if (count > best_count) {
            best = &row;
            best_count = count;
        } else {
            break;
        }
    }
    // A one-character match names no row. For "E", End and Esc tie at 1, so plain_key_code reads
    // the token as the letter E.
    return best_count >= 2 ? best : nullptr;
}

// Added to the key code, this bit lifts a modifier's value above 255, which TextToHotKey reads as
// a modifier.
unsigned modifier_of(std::uint8_t code) {
    switch (code) {
        case kVkShift:
            return kModShift;
        case kVkControl:
            return kModControl;
        case kVkMenu:
            return kModAlt;
        case kVkLWin:
        case kVkRWin:
            return kModWin;
        default:
            return 0;
    }
}

bool is_digit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// A token that names no row: F1..F12 or a single key character.
unsigned plain_key_code(std::wstring_view token) {
    if (token.size() >= 2 && ascii_upper(token[0]) == L'F' && is_digit(token[1])) {
        // F10 to F12: "F11" gives 112 + 9 + 1 = 122.
        if (token[1] == L'1' && token.size() >= 3 && token[2] >= L'0' && token[2] <= L'2') {
            return kVkF1 + 9u + static_cast<unsigned>(token[2] - L'0');
        }
        // F1 to F9 come from the digit alone, so "F9" gives 120; "F0" falls through and reads as
        // the letter F.
        if (token[1] != L'0') {
            return kVkF1 + static_cast<unsigned>(token[1] - L'1');
        }
    }
    // Otherwise only the first character counts, upper-cased, so "a" and "abc" both give 0x41.
    const wchar_t first = ascii_upper(token[0]);
    // Only a character of one byte can be a key code; anything wider names no key.
    return first <= 0xFF ? static_cast<unsigned>(first) : 0u;
}

std::wstring_view name_of(std::uint8_t code) {
    for (const KeyName& row : kKeyNames) {
        if (row.code == code) {
            return row.name;
        }
    }
    return {};
}

bool equal_ignoring_case(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && common_prefix_ignoring_case(a, b) == a.size();
}

// The modifier a token names in the words of names, as a key code with its bit: 0 for none.
unsigned named_modifier(std::wstring_view token, const ModifierNames& names) {
    // The names are tried in the order Win, Shift, Ctrl, Alt, so when two names are equal the
    // earlier one wins. An empty name never matches, and a token must equal a name whole.
    const std::pair<const std::wstring*, std::uint8_t> modifiers[] = {
        {&names.win, kVkLWin}, {&names.shift, kVkShift}, {&names.ctrl, kVkControl}, {&names.alt, kVkMenu}};
    for (const auto& [name, code] : modifiers) {
        if (!name->empty() && equal_ignoring_case(token, *name)) {
            return code + modifier_of(code);
        }
    }
    return 0;
}

// Code of one token: above 255 for a modifier (its bit in the high byte), else a virtual-key code.
unsigned token_code(std::wstring_view token, const ModifierNames& names) {
    if (token.empty()) {
        return 0;
    }
    if (const unsigned modifier = named_modifier(token, names)) {
        return modifier;
    }
    if (const KeyName* row = best_row(token)) {
        return row->code + modifier_of(row->code);
    }
    return plain_key_code(token);
}

bool is_separator(wchar_t c) {
    return c == L' ' || c == L'+';
}

}  // namespace

std::span<const KeyName> key_name_table() {
    return kKeyNames;
}

const ModifierNames& key_cap_names() {
    // Built once from the table's first row for each modifier code, in the field order of
    // ModifierNames.
    static const ModifierNames names{std::wstring(name_of(kVkLWin)), std::wstring(name_of(kVkShift)),
                                     std::wstring(name_of(kVkControl)), std::wstring(name_of(kVkMenu))};
    return names;
}

std::wstring HotKeyToText(KeyValue value, const ModifierNames& names) {
    std::wstring text;
    // The modifiers are written in the order Win, Shift, Ctrl, Alt, whatever order the parsed text
    // had.
    if (value & kModWin) {
        text += names.win + L"+";
    }
    if (value & kModShift) {
        text += names.shift + L"+";
    }
    if (value & kModControl) {
        text += names.ctrl + L"+";
    }
    if (value & kModAlt) {
        text += names.alt + L"+";
    }
    const auto key = static_cast<std::uint8_t>(value & 0xFF);
    // With modifiers and no key, the text keeps its trailing plus: 0x0200 gives "Ctrl+".
    if (key == 0) {
        return text;
    }
    if (key >= kVkF1 && key <= kVkF12) {
        return text + L"F" + std::to_wstring(key - kVkF1 + 1);
    }
    for (const KeyName& row : kKeyNames) {
        if (row.code == key) {
            return text + std::wstring(row.name);
        }
    }
    // Any other code shows as the character of that number, so 0x41 shows as "A".
    return text + static_cast<wchar_t>(key);
}

KeyValue TextToHotKey(std::wstring_view text, const ModifierNames& names) {
    unsigned value = 0;
    std::size_t start = 0;
    // Because start may equal text.size(), a trailing separator gives one more, empty token. Empty
    // text gives one empty token and the value 0.
    for (std::size_t taken = 0; taken < kMaxTokens && start <= text.size(); ++taken) {
        std::size_t end = start;
        while (end < text.size() && !is_separator(text[end])) {
            ++end;
        }
        const unsigned code = token_code(text.substr(start, end - start), names);
        // A modifier ORs in its bit and keeps the key. Any other code, including 0 from an empty
        // token, replaces the key byte, so "Ctrl+A+" ends with no key and "A B" ends with B.
        value = code > 0xFF ? value | (code & 0xFF00) : (value & 0xFF00) | code;
        start = end + 1;
    }
    return static_cast<KeyValue>(value);
}

}  // namespace vistrel
