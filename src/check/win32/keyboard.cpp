#include "check/win32/keyboard.h"

#include "check/facts/ini_text.h"
#include "check/facts/typed_number.h"
#include "check/judge/key_reading.h"
#include "check/win32/wide_text.h"
#include "check/words/text.h"
#include "platform/win32.h"

namespace {

constexpr UINT VirtualKeyToChar = 2;  // MAPVK_VK_TO_CHAR: the top bit marks a dead key

// The one character a value is: UTF-8 where it is valid, else one byte of the ANSI code page; or 0.
wchar_t OneCharacter(const std::string& value)
{
    if (!IsOneCharacter(value))
        return 0;
    const std::wstring wide = Wide(value);
    if (wide.size() == 1 && wide[0] != 0xFFFD)
        return wide[0];
    wchar_t ansi = 0;
    if (value.size() == 1 && MultiByteToWideChar(CP_ACP, 0, value.c_str(), 1, &ansi, 1) == 1)
        return ansi;
    return 0;
}

// The key that types `c` on `layout`, with its shift state times 256, or -1.
int KeyTyping(wchar_t c, HKL layout)
{
    const SHORT key = VkKeyScanExW(c, layout);
    int found = key == -1 || (key & 0xFF) == 0xFF ? -1 : static_cast<int>(key & 0xFFFF);
    // Wine finds no key for a letter outside Latin-1 (a Cyrillic one): the key whose unshifted
    // character it is, as the layout maps it (in capitals), types it too.
    const unsigned long capital = UpperLetter(c);
    for (int code = 1; found < 0 && capital != static_cast<unsigned long>(c) && code < 256; ++code)
        if ((MapVirtualKeyExW(static_cast<UINT>(code), VirtualKeyToChar, layout) & 0xFFFF) == capital)
            found = code;
    return found;
}

// A layout's name as the language bar shows it, in the display language: "English (United States)".
std::string LayoutName(HKL layout)
{
    const LCID locale = MAKELCID(LOWORD(reinterpret_cast<ULONG_PTR>(layout)), SORT_DEFAULT);
    wchar_t name[LOCALE_NAME_MAX_LENGTH * 2] = {};
    if (GetLocaleInfoW(locale, LOCALE_SLOCALIZEDDISPLAYNAME, name, LOCALE_NAME_MAX_LENGTH * 2) > 0)
        return Utf8(name);
    return Utf8(std::to_wstring(LOWORD(reinterpret_cast<ULONG_PTR>(layout))));
}

}  // namespace

std::vector<LayoutLabel> KeyboardLabels()
{
    // The labels come from the layout of this thread's input, as a game's own thread would see them.
    const HKL layout = GetKeyboardLayout(0);
    std::vector<LayoutLabel> labels(256);
    for (int code = 0; code < 256; ++code) {
        const UINT mapped = IsLayoutKey(code) || IsDigitKey(code)
            ? MapVirtualKeyExW(static_cast<UINT>(code), VirtualKeyToChar, layout)
            : 0;
        const UINT character = mapped & 0xFFFF;
        if (IsLayoutKey(code))
            labels[static_cast<size_t>(code)] = LabelOfCharacter(character, (mapped & 0x80000000u) != 0);
        // A letter typed unshifted on a digit key is shown as the cap shows it, small (the layout gives capitals).
        else if (IsDigitKey(code) && character >= 0xA0 && (mapped & 0x80000000u) == 0)
            AppendUtf8(labels[static_cast<size_t>(code)].text, LowerLetter(character));
    }
    return labels;
}

void GatherKeyboard(FolderFacts& facts)
{
    // The layout is asked only where the report needs it: the keyboard calls bring up the window system
    // (under Wine, its desktop process), which a check of other keys can do without.
    std::vector<std::pair<std::string, wchar_t>> typed;
    for (const IniEntry& e : ReadIniText(facts.settingsBytes, facts.settingsAnsi, facts.settingsEncoding).entries) {
        const wchar_t c = e.assigned ? OneCharacter(e.value) : 0;
        if (c != 0 && (c < '0' || c > '9') && KeyCodeByName(e.value) < 0)
            typed.push_back({e.value, c});
    }
    bool layoutKey = false;
    for (uint32_t value : facts.values)
        layoutKey |= IsLayoutKey(NarrowSetting(value)) || IsDigitKey(NarrowSetting(value));
    if (!layoutKey && typed.empty())
        return;
    facts.keyLabels = KeyboardLabels();
    // The layout in use first, then every other one installed: a letter written in one the player types
    // in at other times is still that letter's key.
    std::vector<HKL> layouts(1, GetKeyboardLayout(0));
    const int count = GetKeyboardLayoutList(0, nullptr);
    std::vector<HKL> installed(count > 0 ? static_cast<size_t>(count) : 0);
    if (count > 0 && GetKeyboardLayoutList(count, installed.data()) == count)
        for (HKL other : installed)
            if (other != layouts[0])
                layouts.push_back(other);
    for (const auto& [value, c] : typed) {
        std::vector<LayoutTyping> answers;
        for (HKL layout : layouts) {
            const int found = KeyTyping(c, layout);
            answers.push_back({found >= 0 && layout != layouts[0] ? LayoutName(layout) : std::string(), found});
            if (found >= 0)
                break;
        }
        facts.typedKeys.push_back(TypedOnLayouts(value, answers, 0));
    }
}
