// The key echo (--keys): which code each key pressed sends, its name, and the setting it drives. Plain code: the
// console's input records come in as plain data, the lines go out as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "check/console_input.h"
#include "check/judge/report.h"
#include "check/words/key_labels.h"

struct KeyEcho {
    std::vector<SettingRow> settings;  // what each setting uses and does, read as the report reads them
    std::vector<LayoutLabel> labels;   // the keyboard layout's labels of the layout keys, where known
    std::vector<uint16_t> held;        // keys down now: a key-down of one of them is the key's auto-repeat
    uint32_t buttons = 0;              // mouse buttons down now
    int shown = 0;
    bool ended = false;  // Esc was pressed
};

// The Numpad key behind a navigation code that a key sends while NumLock is off (or Shift is held), or -1.
int NumpadKeyBehind(const ConsoleInput& input);

// The side's own code of Shift, Ctrl or Alt (160 to 165), which the plugin sees down with the shared
// code; -1 for any other key.
int SidedCode(const ConsoleInput& input);

// Whether a record is a new press of a key: not a release, nor the auto-repeat of a key held down, nor a
// record with a code beyond the 8 bits that virtual-key codes have. `held` keeps the keys down now.
bool IsNewKeyPress(std::vector<uint16_t>& held, const ConsoleInput& input);

// What the key of this record is labelled: the character it typed (where Ctrl and Alt are not held, which
// change it), else the layout's label; for a layout key only.
LayoutLabel RecordLabel(const ConsoleInput& input, const std::vector<LayoutLabel>& labels);

// The line before the first key.
std::string KeyEchoHeader();

// What one input record shows: its lines, or nothing (a key's release or auto-repeat, a mouse move, the
// wheel). Esc ends the test with a one-line summary.
std::string KeyEchoLines(KeyEcho& test, const ConsoleInput& input);
