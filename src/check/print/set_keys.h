// --set-keys: the keys chosen by pressing them, one prompt after another. Plain code: the console's input
// records come in as plain data, the prompts and answers go out as text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "check/judge/report.h"
#include "check/print/key_echo.h"
#include "check/words/key_labels.h"

struct SetKeys {
    enum class Stage { Right, Left, Moveto, Step, Confirm, Write, Cancelled };
    Stage stage = Stage::Right;
    uint8_t current[ControlSettingCount] = {};  // what the plugin reads now
    uint8_t chosen[ControlSettingCount] = {};
    std::string path;                         // the settings file it will write, as the user knows it
    std::string pluginName = "velbrook.asi";  // the copy beside it, which reads it
    std::string note;                         // said before the questions: why this file is the one
    std::vector<LayoutLabel> labels = std::vector<LayoutLabel>(256);  // the layout keys as this keyboard labels them
    std::vector<uint16_t> held;  // keys down now: a key-down of one of them is the key's auto-repeat
    uint32_t buttons = 0;        // mouse buttons down now
    // Shift, Ctrl or Alt pressed (its side's code; 165 for AltGr), which answers when it is released with no
    // other key pressed in between; -1 for none. A key pressed while one is held answers alone.
    int modifier = -1;
    bool modifierUsed = false;  // another key was pressed while it was held
    bool altGr = false;         // Left Ctrl and then Right Alt: one AltGr press
};

// The folder whose velbrook.ini a plugin reads, from the facts of the folder the user gave: that folder
// where a copy of the plugin is in it, else the one folder below that holds a copy. Empty, with the reason
// in `why`, where no copy or more than one folder's copy is near: a file no plugin reads is never set.
std::string SetKeysFolder(const FolderFacts& facts, std::string& why);

// The settings whose chosen value is what the plugin reads now, as the edit's keep mask (1 << setting):
// all of them means there is nothing to write.
unsigned UnchangedSettings(const SetKeys& keys);
constexpr unsigned AllSettings = (1u << ControlSettingCount) - 1;

// The read-back of the written file, through the plugin's own reading: where a setting reads otherwise
// than chosen, the old file is put back by `restore` (which says whether it could) and the reason is
// returned; empty where every setting reads as chosen.
std::string CheckReadBack(const SetKeys& keys, const uint32_t (&readBack)[ControlSettingCount],
                          const std::function<bool()>& restore, const std::string& backup);

// The file it will write, the current values, and the first prompt.
std::string SetKeysStart(SetKeys& keys);

// What one input record does: the answer and the next prompt, a refusal and the same prompt again, or
// nothing (a release, an auto-repeat, a mouse move). It ends in Stage::Write or Stage::Cancelled.
std::string SetKeysInput(SetKeys& keys, const ConsoleInput& input);

// Whether the report has a dead or doubtful key, or no settings file: then the double-click offers
// --set-keys.
bool OffersSetKeys(const Report& report);
