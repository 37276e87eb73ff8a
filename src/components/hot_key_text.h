#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vistrel {

/// A hot-key combination: modifier bits (MOD_ALT 1, MOD_CONTROL 2, MOD_SHIFT 4, MOD_WIN 8) in the high byte, the
/// virtual-key code in the low byte; 0 is no key.
using KeyValue = std::uint16_t;

inline constexpr KeyValue kModAlt = 0x0100;
inline constexpr KeyValue kModControl = 0x0200;
inline constexpr KeyValue kModShift = 0x0400;
inline constexpr KeyValue kModWin = 0x0800;

struct KeyName {
    std::wstring_view name;
    std::uint8_t code;
};

/// Named keys in the order that matters for parsing abbreviations: the first row of a code names it.
std::span<const KeyName> key_name_table();

/// How a key's text names the modifier keys: in the words of the user's language.
struct ModifierNames {
    std::wstring win;
    std::wstring shift;
    std::wstring ctrl;
    std::wstring alt;
};

/// The names on the keys themselves (those of key_name_table), which TextToHotKey always reads.
const ModifierNames& key_cap_names();

/// Display text of a key value with the modifiers named by names, e.g. 0x077A gives "Shift+Ctrl+Alt+F11".
std::wstring HotKeyToText(KeyValue value, const ModifierNames& names = key_cap_names());

/// Key value of a text such as "Ctrl+Alt+Shift+F11" or "shift ctrl alt f11"; names may be abbreviated. The
/// modifiers' names of `names` are read as well, whole.
KeyValue TextToHotKey(std::wstring_view text, const ModifierNames& names = key_cap_names());

}  // namespace vistrel
