// The console's input records, as the key test and --set-keys read them: any sequence of them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "check/judge/key_predicates.h"
#include "check/print/key_echo.h"
#include "check/print/set_keys.h"
#include "check/words/key_names.h"
#include "check/words/text.h"

namespace {

// Eleven bytes a record: its kind, key-down, virtual key, scan code, control state, mouse buttons and flags.
ConsoleInput Record(const uint8_t* p)
{
    ConsoleInput input;
    input.kind = p[0] % 3 == 0 ? ConsoleInput::Kind::Key
        : p[0] % 3 == 1        ? ConsoleInput::Kind::Mouse
                               : ConsoleInput::Kind::Other;
    input.keyDown = (p[1] & 1) != 0;
    input.virtualKey = static_cast<uint16_t>(p[2] | (p[1] & 0x80 ? p[3] << 8 : 0));
    input.scanCode = p[3];
    input.controlState = static_cast<uint32_t>(p[4] | p[5] << 8);
    input.buttons = static_cast<uint32_t>(p[6] | p[7] << 8 | p[8] << 16);
    input.mouseFlags = static_cast<uint32_t>(p[9] | p[10] << 8);
    return input;
}

void FitsEightyColumns(const std::string& text)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (CellWidth(line) > 80 && line.find("velbrook.ini") == std::string::npos) {
            std::fprintf(stderr, "over 80 columns: %s\n", line.c_str());
            std::abort();
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KeyEcho test;
    SetKeys keys;
    keys.path = "C:\\Games\\Example\\velbrook.ini";
    for (int s = 0; s < ControlSettingCount; ++s)
        keys.current[s] = size > static_cast<size_t>(s) ? data[s] : 0;
    // Each on a console of its own: the key test's lines, and the prompts of --set-keys.
    std::string shown, prompts = SetKeysStart(keys);
    for (size_t at = 4; at + 11 <= size; at += 11) {
        const ConsoleInput input = Record(data + at);
        shown += KeyEchoLines(test, input);
        prompts += SetKeysInput(keys, input);
    }
    FitsEightyColumns(shown);
    FitsEightyColumns(prompts);
    if (keys.stage == SetKeys::Stage::Write) {
        // What it would write works: a key no click or Start menu takes, and no two of the three down at once
        // by one press (Left and Right Alt are two keys; Alt and Left Alt are not).
        for (int s = 0; s < SensitivitySetting; ++s) {
            if (KeyName(keys.chosen[s]) == nullptr || IsClickButton(keys.chosen[s]) || TakesTheFocus(keys.chosen[s]))
                std::abort();
            for (int other = 0; other < s; ++other)
                if (DownTogether(keys.chosen[s], keys.chosen[other]))
                    std::abort();
        }
        if (keys.chosen[SensitivitySetting] < 1 || keys.chosen[SensitivitySetting] > 4)
            std::abort();
    }
    return 0;
}
