/*
 * Turns console input records into the lines of a key test. KeyEchoLines takes one record at a
 * time and keeps its state in the KeyEcho passed in: the held keys and buttons tell a new press
 * from a repeat, and ended silences what follows Esc. A new key press goes to KeyLines, which
 * writes the code and name, adds remarks for Numpad keys and for sided Shift, Ctrl and Alt, then
 * lists the settings that use the codes. Releases must be passed in too, or a key stays marked as
 * held and its next press shows nothing.
 */
#include "check/print/key_echo.h"
#include "check/words/text.h"

#include <algorithm>
#include <cstdio>

#include "check/print/wrap.h"
#include "check/words/key_labels.h"
#include "check/words/key_names.h"
#include "check/words/say.h"

namespace {

constexpr size_t Indent = 13;  // where a line's remarks start, under the key's name

// The Numpad key that sends a navigation code while NumLock is off (or Shift is held): the console marks
// the navigation keys of their own block as enhanced, and these not.
int NumpadKeyFor(uint16_t code)
{
    switch (code) {
    case Vk::Insert: return Vk::Numpad0;
    case Vk::End: return Vk::Numpad1;
    case Vk::DownArrow: return Vk::Numpad2;
    case Vk::PageDown: return Vk::Numpad3;
    case Vk::LeftArrow: return Vk::Numpad4;
    case Vk::Clear: return Vk::Numpad5;
    case Vk::RightArrow: return Vk::Numpad6;
    case Vk::Home: return Vk::Numpad7;
    case Vk::UpArrow: return Vk::Numpad8;
    case Vk::PageUp: return Vk::Numpad9;
    case Vk::Delete: return Vk::NumpadDecimal;
    }
    return -1;
}

std::string Hex(int code)
{
    char text[8];
    // The mask keeps the number to two hex digits, so the text and its closing zero fit in the
    // buffer.
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(code & 0xFF));
    return text;
}

// The settings that use one of these codes, one line each.
std::string SettingLines(const KeyEcho& test, std::vector<int> codes)
{
    std::string out;
    // Rows from SensitivitySetting on are not matched against key codes. The size check lets the
    // list be shorter, or empty.
    for (size_t s = 0; s < test.settings.size() && s < SensitivitySetting; ++s)
        if (std::find(codes.begin(), codes.end(), test.settings[s].uses) != codes.end())
            out +=
                Wrap(std::string(Indent, ' '), test.settings[s].key + ": " + Worded(test.settings[s].does), Indent + 2);
    return out;
}

std::string CodeLine(int code, const LayoutLabel& label = {})
{
    std::string number = std::to_string(code);
    // Five cells for the number, two spaces, four cells of hex and two more spaces make the 13 of
    // Indent: 27 gives "   27  0x1B  " before the name. The padding needs a number of at most five
    // digits, or the subtraction would wrap around.
    return std::string(5 - number.size(), ' ') + number + "  " + Hex(code) + "  " +
        ShortenedToCells(LayoutKeyName(code, label), ReportWidth - Indent) + "\n";
}

std::string KeyLines(KeyEcho& test, const ConsoleInput& input)
{
    const uint16_t code = input.virtualKey;
    std::string out = CodeLine(code, RecordLabel(input, test.labels));
    std::vector<int> codes = {code};

    const int numpad = NumpadKeyBehind(input);
    if (numpad >= 0) {
        out += Wrap(std::string(Indent, ' '),
                    Say("{numpad_key} with NumLock off (or Shift held): the plugin sees {code}, {key}; with NumLock on "
                        "it is {numpad}.",
                        {{"numpad_key", KeyBaseNameShown(numpad)},
                         {"code", int(code)},
                         {"key", KeyBaseNameShown(code)},
                         {"numpad", numpad}}),
                    Indent);
        // numpad is not added to codes, since this press did not send it. A setting on the Numpad
        // code gets this remark instead: Home from the Numpad sends 36, while a setting may use
        // 103.
        for (size_t s = 0; s < test.settings.size() && s < SensitivitySetting; ++s)
            if (test.settings[s].uses == numpad)
                out += Wrap(std::string(Indent, ' '),
                            Say("{setting} uses {numpad}, which this key sends only with NumLock on.",
                                {{"setting", test.settings[s].key}, {"numpad", numpad}}),
                            Indent + 2);
    }
    // Shift, Ctrl and Alt come as their shared code; the plugin's key test sees the side's own code too.
    const int side = SidedCode(input);
    if (side >= 0) {
        out += Wrap(std::string(Indent, ' '),
                    Say("{side_key}: the plugin sees it both as {code} ({key}) and as {side} ({side_key}).",
                        {{"side_key", KeyBaseNameShown(side)},
                         {"code", int(code)},
                         {"key", KeyBaseNameShown(code)},
                         {"side", side}}),
                    Indent);
        // With the side's code added, a setting on either the shared or the sided code is listed
        // for this press.
        codes.push_back(side);
    }
    ++test.shown;
    return out + SettingLines(test, codes);
}

}  // namespace

int NumpadKeyBehind(const ConsoleInput& input)
{
    return (input.controlState & EnhancedKey) != 0 ? -1 : NumpadKeyFor(input.virtualKey);
}

int SidedCode(const ConsoleInput& input)
{
    const bool enhanced = (input.controlState & EnhancedKey) != 0;
    switch (input.virtualKey) {
    // Both Shift keys set the same state flag and neither is marked as enhanced, so only the scan
    // code tells them apart.
    case Vk::Shift: return input.scanCode == 0x36 ? Vk::RightShift : Vk::LeftShift;
    case Vk::Ctrl: return enhanced || (input.controlState & RightCtrlPressed) != 0 ? Vk::RightCtrl : Vk::LeftCtrl;
    case Vk::Alt: return enhanced || (input.controlState & RightAltPressed) != 0 ? Vk::RightAlt : Vk::LeftAlt;
    }
    return -1;
}

bool IsNewKeyPress(std::vector<uint16_t>& held, const ConsoleInput& input)
{
    if (input.kind != ConsoleInput::Kind::Key || input.virtualKey > 255)
        return false;
    const auto down = std::find(held.begin(), held.end(), input.virtualKey);
    // The release of a key that is not in held, such as one pressed before the test began, changes
    // nothing.
    if (!input.keyDown) {
        if (down != held.end())
            held.erase(down);
        return false;
    }
    if (down != held.end())
        return false;  // auto-repeat of a key held down
    held.push_back(input.virtualKey);
    return true;
}

LayoutLabel RecordLabel(const ConsoleInput& input, const std::vector<LayoutLabel>& labels)
{
    if (!IsLayoutKey(input.virtualKey))
        return {};
    const bool changed =
        (input.controlState & (LeftCtrlPressed | RightCtrlPressed | LeftAltPressed | RightAltPressed)) != 0;
    // Ctrl+A, for example, types character 1 and not "a", so with Ctrl or Alt down only the
    // layout's label is used. That label also serves when the character yields none.
    const LayoutLabel typed = changed ? LayoutLabel{} : LabelOfCharacter(input.character);
    return typed.text.empty() ? LabelOf(labels, input.virtualKey) : typed;
}

std::string KeyEchoHeader()
{
    return Say("press keys to see their codes; Esc ends") + "\n";
}

std::vector<int> NewlyPressedButtons(uint32_t& held, const ConsoleInput& input)
{
    std::vector<int> codes;
    // A wheel record carries the wheel's turn in the high half of its button state, so it must not
    // reach held.
    if ((input.mouseFlags & (MouseWheeled | MouseHWheeled)) != 0)
        return codes;
    // Only bits that were not set before count: with held 0x1 and buttons 0x3, pressed is 0x2 and
    // the result is code 2. held then takes the whole new state, which also clears released
    // buttons.
    const uint32_t pressed = input.buttons & ~held;
    held = input.buttons;
    // Virtual-key code 3 is Cancel and no mouse button, hence the step from 2 to 4.
    for (const auto& [bit, code] : {std::pair{0x1u, 1}, {0x2u, 2}, {0x4u, 4}, {0x8u, 5}, {0x10u, 6}})
        if ((pressed & bit) != 0)
            codes.push_back(code);
    return codes;
}

std::string KeyEchoLines(KeyEcho& test, const ConsoleInput& input)
{
    if (test.ended)
        return "";
    if (input.kind == ConsoleInput::Kind::Mouse) {
        std::string out;
        for (int code : NewlyPressedButtons(test.buttons, input)) {
            out += CodeLine(code) + SettingLines(test, {code});
            ++test.shown;
        }
        return out;
    }
    // This runs for releases as well, because it is what takes a released key out of held.
    if (!IsNewKeyPress(test.held, input))
        return "";
    const uint16_t code = input.virtualKey;
    if (code == Vk::Esc) {
        // Esc is caught before KeyLines, so it is neither listed like other keys nor counted in
        // the summary.
        test.ended = true;
        return SayN("Esc (27) ends the key test: {n} key shown.", "Esc (27) ends the key test: {n} keys shown.",
                    static_cast<unsigned long>(test.shown)) +
            "\n";
    }
    return KeyLines(test, input);
}
