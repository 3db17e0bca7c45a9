/*
 * Translates between key codes and key names in both directions, and sorts codes into kinds such
 * as modifiers, unusual keys and everyday keys. Code to name goes by binary search through the
 * constant table, so its entries must stay in ascending code order with no code twice. Name to
 * code folds the text, then tries the aliases, the short Numpad forms and the table's own names,
 * and the first match wins. The remaining functions are plain tests on a code; some build on
 * others, as the modifier test and the pair test do on the family lookup. Nothing here keeps
 * changing state, so calls need no order.
 */
#include "check/key_names.h"

#include "check/text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

// Names as a keyboard shows them; "OEM" codes are the punctuation keys of a US layout.
const KeyNameEntry KeyNames[] = {
    {1, "Left mouse button"},
    {2, "Right mouse button"},
    {3, "Control-break"},
    {4, "Middle mouse button"},
    {5, "Mouse side button 1 (back)"},
    {6, "Mouse side button 2 (forward)"},
    {8, "Backspace"},
    {9, "Tab"},
    {12, "Clear (Numpad 5, NumLock off)"},
    {13, "Enter (also Numpad Enter)"},
    {16, "Shift"},
    {17, "Ctrl"},
    {18, "Alt"},
    {19, "Pause"},
    {20, "Caps Lock"},
    {21, "IME Kana / Hangul"},
    {22, "IME On"},
    {23, "IME Junja"},
    {24, "IME Final"},
    {25, "IME Hanja / Kanji"},
    {26, "IME Off"},
    {27, "Esc"},
    {28, "IME Convert"},
    {29, "IME Nonconvert"},
    {30, "IME Accept"},
    {31, "IME Mode change"},
    {32, "Space"},
    {33, "Page Up"},
    {34, "Page Down"},
    {35, "End"},
    {36, "Home"},
    {37, "Left arrow"},
    {38, "Up arrow"},
    {39, "Right arrow"},
    {40, "Down arrow"},
    {41, "Select"},
    {42, "Print"},
    {43, "Execute"},
    {44, "Print Screen"},
    {45, "Insert"},
    {46, "Delete"},
    {47, "Help"},
    {48, "0"},
    {49, "1"},
    {50, "2"},
    {51, "3"},
    {52, "4"},
    {53, "5"},
    {54, "6"},
    {55, "7"},
    {56, "8"},
    {57, "9"},
    {65, "A"},
    {66, "B"},
    {67, "C"},
    {68, "D"},
    {69, "E"},
    {70, "F"},
    {71, "G"},
    {72, "H"},
    {73, "I"},
    {74, "J"},
    {75, "K"},
    {76, "L"},
    {77, "M"},
    {78, "N"},
    {79, "O"},
    {80, "P"},
    {81, "Q"},
    {82, "R"},
    {83, "S"},
    {84, "T"},
    {85, "U"},
    {86, "V"},
    {87, "W"},
    {88, "X"},
    {89, "Y"},
    {90, "Z"},
    {91, "Left Windows key"},
    {92, "Right Windows key"},
    {93, "Menu key"},
    {95, "Sleep"},
    {96, "Numpad 0 (NumLock on)"},
    {97, "Numpad 1 (NumLock on)"},
    {98, "Numpad 2 (NumLock on)"},
    {99, "Numpad 3 (NumLock on)"},
    {100, "Numpad 4 (NumLock on)"},
    {101, "Numpad 5 (NumLock on)"},
    {102, "Numpad 6 (NumLock on)"},
    {103, "Numpad 7 (NumLock on)"},
    {104, "Numpad 8 (NumLock on)"},
    {105, "Numpad 9 (NumLock on)"},
    {106, "Numpad *"},
    {107, "Numpad +"},
    {108, "Numpad separator"},
    {109, "Numpad -"},
    {110, "Numpad . (NumLock on)"},
    {111, "Numpad /"},
    {112, "F1"},
    {113, "F2"},
    {114, "F3"},
    {115, "F4"},
    {116, "F5"},
    {117, "F6"},
    {118, "F7"},
    {119, "F8"},
    {120, "F9"},
    {121, "F10"},
    {122, "F11"},
    {123, "F12"},
    {124, "F13"},
    {125, "F14"},
    {126, "F15"},
    {127, "F16"},
    {128, "F17"},
    {129, "F18"},
    {130, "F19"},
    {131, "F20"},
    {132, "F21"},
    {133, "F22"},
    {134, "F23"},
    {135, "F24"},
    {144, "Num Lock"},
    {145, "Scroll Lock"},
    {146, "OEM 0x92 (Numpad = on NEC keyboards)"},
    {147, "OEM 0x93"},
    {148, "OEM 0x94"},
    {149, "OEM 0x95"},
    {150, "OEM 0x96"},
    {160, "Left Shift"},
    {161, "Right Shift"},
    {162, "Left Ctrl"},
    {163, "Right Ctrl"},
    {164, "Left Alt"},
    {165, "Right Alt"},
    {166, "Browser Back"},
    {167, "Browser Forward"},
    {168, "Browser Refresh"},
    {169, "Browser Stop"},
    {170, "Browser Search"},
    {171, "Browser Favorites"},
    {172, "Browser Home"},
    {173, "Volume Mute"},
    {174, "Volume Down"},
    {175, "Volume Up"},
    {176, "Next Track"},
    {177, "Previous Track"},
    {178, "Stop Media"},
    {179, "Play/Pause Media"},
    {180, "Start Mail"},
    {181, "Select Media"},
    {182, "Start Application 1"},
    {183, "Start Application 2"},
    {186, "; : (US layout)"},
    {187, "= +"},
    {188, ", <"},
    {189, "- _"},
    {190, ". >"},
    {191, "/ ? (US layout)"},
    {192, "` ~ (US layout)"},
    {219, "[ { (US layout)"},
    {220, "\\ | (US layout)"},
    {221, "] } (US layout)"},
    {222, "' \" (US layout)"},
    {223, "OEM 8"},
    {225, "OEM 0xE1"},
    {226, "< > or \\ | (102-key layouts)"},
    {227, "OEM 0xE3"},
    {228, "OEM 0xE4"},
    {229, "IME Process"},
    {230, "OEM 0xE6"},
    {231, "Packet (Unicode input)"},
    {233, "OEM 0xE9"},
    {234, "OEM 0xEA"},
    {235, "OEM 0xEB"},
    {236, "OEM 0xEC"},
    {237, "OEM 0xED"},
    {238, "OEM 0xEE"},
    {239, "OEM 0xEF"},
    {240, "OEM 0xF0"},
    {241, "OEM 0xF1"},
    {242, "OEM 0xF2"},
    {243, "OEM 0xF3"},
    {244, "OEM 0xF4"},
    {245, "OEM 0xF5"},
    {246, "Attn"},
    {247, "CrSel"},
    {248, "ExSel"},
    {249, "Erase EOF"},
    {250, "Play"},
    {251, "Zoom"},
    {253, "PA1"},
    {254, "OEM Clear"},
};

// Taken from the array itself, so a new entry is counted without further edits. It has to stand
// where the array is defined, since the header declares the table without a size.
const int KeyNameCount = sizeof KeyNames / sizeof KeyNames[0];

// Finds the first entry whose code is not below the one asked for, then checks that it is the same
// code. For 7, which has no entry, the search stops at 8 (Backspace) and the result is null.
const char* KeyName(uint8_t code)
{
    const KeyNameEntry* end = KeyNames + KeyNameCount;
    const KeyNameEntry* found =
        std::lower_bound(KeyNames, end, code, [](const KeyNameEntry& e, uint8_t c) { return e.code < c; });
    // The end test must come first: for 255 the search runs past the last entry, 254, and there is
    // nothing there to read.
    return found != end && found->code == code ? found->name : nullptr;
}

// The operators between and after these codes do not change with NumLock, so Numpad + (107) and
// Numpad / (111) give false.
bool IsNumLockKey(uint8_t code)
{
    return (code >= Vk::Numpad0 && code <= Vk::Numpad9) || code == Vk::NumpadDecimal;
}

// Code 226, the extra key of 102-key layouts, falls between the tests for 225 and 227 and so does
// not count as unusual. The open-ended last test also takes in 255.
bool IsUnusualKey(uint8_t code)
{
    // Besides the named ones, codes that ordinary keyboards do not send: Select, Print and Execute (41 to 43),
    // Help (47), Sleep (95), the OEM and reserved codes (146 to 150, 223, 225, 227 and up).
    return IsClickButton(code) || code == Vk::ControlBreak || (code >= Vk::ImeFirst && code <= Vk::ImeLast) ||
        (code >= 41 && code <= 43) || code == 47 || code == 95 || (code >= Vk::F13 && code <= Vk::F24) ||
        (code >= 146 && code <= 150) || code == 223 || code == 225 || code >= 227;
}

// Not the opposite of IsUnusualKey: a key can be neither, as the ; : key (186) is.
bool IsEverydayKey(uint8_t code)
{
    // Two ranges cover more than their end names say: Space to Down arrow (32 to 40) includes Page
    // Up, Page Down, End and Home, and Numpad 0 to F12 (96 to 123) includes the Numpad operators.
    // F13 and up are left out.
    return code == Vk::Tab || code == Vk::Enter || (code >= Vk::Space && code <= Vk::DownArrow) ||
        code == Vk::Insert || code == Vk::Delete || (code >= Vk::Digit0 && code <= Vk::Digit9) ||
        (code >= Vk::A && code <= Vk::Z) || (code >= Vk::Numpad0 && code <= Vk::F12);
}

namespace {

// In one case, without blanks, dashes or underscores: "Numpad 6" and "num_pad6" compare alike.
std::string Folded(const std::string& text)
{
    std::string out;
    // Only these four characters go; brackets stay, which is why table names are cut by
    // KeyBaseName before they are folded.
    for (char c : text)
        if (c != ' ' && c != '-' && c != '_' && c != '\t')
            out += c;
    return FoldedName(out);
}

// The name must be written already folded, because it is compared as it stands with folded text:
// an entry spelled "Page Up" would never match.
struct Alias {
    const char* name;
    uint8_t code;
};

// Names people write that the table spells otherwise.
const Alias Aliases[] = {
    {"left", 37},
    {"up", 38},
    {"right", 39},
    {"down", 40},
    {"leftarrow", 37},
    {"uparrow", 38},
    {"rightarrow", 39},
    {"downarrow", 40},
    {"pgup", 33},
    {"pageup", 33},
    {"pgdn", 34},
    {"pagedown", 34},
    {"ins", 45},
    {"del", 46},
    {"esc", 27},
    {"escape", 27},
    {"return", 13},
    {"enter", 13},
    {"control", 17},
    {"ctrl", 17},
    {"lshift", 160},
    {"rshift", 161},
    {"lctrl", 162},
    {"rctrl", 163},
    {"lalt", 164},
    {"ralt", 165},
    {"spacebar", 32},
    {"capslock", 20},
    {"numlock", 144},
    {"back", 8},
    {"mouse3", 4},
    {"mouse4", 5},
    {"mouse5", 6},
    {"middlemouse", 4},
    {"backspace", 8},
    {"arrowleft", 37},
    {"arrowup", 38},
    {"arrowright", 39},
    {"arrowdown", 40},
    // The arrows as characters: \u2190 to \u2193.
    {"\xE2\x86\x90", 37},
    {"\xE2\x86\x91", 38},
    {"\xE2\x86\x92", 39},
    {"\xE2\x86\x93", 40},
};

}  // namespace

// "VK_NUMPAD6" folds to "vknumpad6", loses its "vk", matches no alias or short form, and is found
// in the table as "Numpad 6", code 102. "kp6" gets there sooner, as 96 + 6. A bare digit is the
// key that types it, not a code: "6" gives 54.
int KeyCodeByName(const std::string& name)
{
    std::string wanted = Folded(name);
    // With position 0, rfind looks only at the start of the text. The size test keeps a lone "vk"
    // from being cut down to nothing.
    if (wanted.rfind("vk", 0) == 0 && wanted.size() > 2)
        wanted.erase(0, 2);  // the names of Microsoft's list: VK_LEFT, VK_NUMPAD6
    // Needed before the table is searched: the name "- _" (189) folds to nothing, so text made
    // only of blanks or dashes would otherwise match it.
    if (wanted.empty())
        return -1;
    for (const Alias& a : Aliases)
        if (wanted == a.name)
            return a.code;
    // "Numpad 6 (NumLock on)" is "numpad6"; "Num 6", "kp6" and "Keypad 6" as well.
    for (const std::string& prefix : {std::string("num"), std::string("kp"), std::string("keypad")})
        if (wanted.size() == prefix.size() + 1 && wanted.compare(0, prefix.size(), prefix) == 0 &&
            std::isdigit(static_cast<unsigned char>(wanted.back())))
            return 96 + (wanted.back() - '0');
    // The table is ordered by code and not by name, so this is a full scan, folding each name
    // anew. Should two names fold alike, the lower code wins.
    for (int i = 0; i < KeyNameCount; ++i) {
        if (wanted == Folded(KeyBaseName(KeyNames[i].code)))
            return KeyNames[i].code;
    }
    return -1;
}

// Left Shift (160) and Right Shift (161) both give 16, while 65 gives 65. No range is checked: a
// value that is no key code comes back unchanged.
int KeyFamily(int code)
{
    switch (code) {
    case Vk::LeftShift:
    case Vk::RightShift: return Vk::Shift;
    case Vk::LeftCtrl:
    case Vk::RightCtrl: return Vk::Ctrl;
    case Vk::LeftAlt:
    case Vk::RightAlt: return Vk::Alt;
    }
    return code;
}

// The order of the arguments does not matter. 16 and 160 go together, since the family of 160 is
// 16; 160 and 161 do not, since their common family, 16, is neither of them. Equal values give
// true even when they are no key codes.
bool DownTogether(int a, int b)
{
    const auto shared = [](int code) { return code == Vk::Shift || code == Vk::Ctrl || code == Vk::Alt; };
    return a == b || (KeyFamily(b) == a && shared(a)) || (KeyFamily(a) == b && shared(b));
}

// The middle and side buttons (4, 5, 6) give false, so IsUnusualKey does not take them for unusual
// on this account.
bool IsClickButton(int code)
{
    return code == Vk::LeftMouse || code == Vk::RightMouse;
}

bool IsStartMenuKey(int code)
{
    // Vk::Menu is the context-menu key (93) here, whereas Windows' own VK_MENU is Alt (18).
    return code == Vk::LeftWindows || code == Vk::RightWindows || code == Vk::Menu;
}

std::string KeyBaseName(int code)
{
    // The range is checked before the cast, which would wrap a larger value onto a real key: 265
    // would become 9, Tab.
    const char* name = code >= 0 && code <= 255 ? KeyName(static_cast<uint8_t>(code)) : nullptr;
    const std::string text = name != nullptr ? name : "no key";
    // Without a bracket, find returns npos and substr keeps the whole name.
    return text.substr(0, text.find(" ("));
}

bool IsModifierKey(int code)
{
    // The first test is true just for the six sided codes, the ones KeyFamily changes; the shared
    // codes are their own family and must be listed. Num Lock and Scroll Lock give false.
    return KeyFamily(code) != code || code == Vk::Shift || code == Vk::Ctrl || code == Vk::Alt ||
        code == Vk::CapsLock || code == Vk::LeftWindows || code == Vk::RightWindows;
}

// The ranges do not overlap, so their order is free. The Numpad's operators count as group 1 and
// F13 to F24 as group 3; Page Up to Home (33 to 36) are group 0.
int KeyGroup(int code)
{
    return code >= Vk::Numpad0 && code <= Vk::NumpadDivide         ? 1
        : code >= Vk::LeftArrow && code <= Vk::DownArrow ? 2
        : code >= Vk::F1 && code <= Vk::F24              ? 3
                                                          : 0;
}

// "27" gives 39, the Right arrow, where the decimal reading would be Esc. The result need not be a
// code that has a name: "07" gives 7.
int HexReading(const std::string& written)
{
    // Two digits at most keep the result within 0 to 255. Signs, blanks and a "0x" prefix are
    // refused here, though strtol would accept them.
    if (written.empty() || written.size() > 2 ||
        written.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return -1;
    return static_cast<int>(std::strtol(written.c_str(), nullptr, 16));
}
