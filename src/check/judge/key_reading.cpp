// Keys as users write them: by name ("Numpad 6", "PgUp"), and codes read as the hexadecimal list has them.
#include "check/judge/key_reading.h"
#include "check/words/key_names.h"

#include <cctype>
#include <cstdlib>

#include "check/words/text.h"

namespace {

// In one case, without blanks, dashes or underscores: "Numpad 6" and "num_pad6" compare alike.
std::string Folded(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '-' && c != '_' && c != '\t')
            out += c;
    return FoldedName(out);
}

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

int KeyCodeByName(const std::string& name)
{
    std::string wanted = Folded(name);
    if (wanted.rfind("vk", 0) == 0 && wanted.size() > 2)
        wanted.erase(0, 2);  // the names of Microsoft's list: VK_LEFT, VK_NUMPAD6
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
    for (int i = 0; i < KeyNameCount; ++i) {
        if (wanted == Folded(KeyBaseName(KeyNames[i].code)))
            return KeyNames[i].code;
    }
    return -1;
}

int HexReading(const std::string& written)
{
    if (written.empty() || written.size() > 2 ||
        written.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return -1;
    return static_cast<int>(std::strtol(written.c_str(), nullptr, 16));
}
