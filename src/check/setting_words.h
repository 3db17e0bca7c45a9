// The words for each setting, in one table: what its key is for, as the report, its fixes and the --set-keys
// prompts say it, and the values offered for it. Beside the plugin's own list of its keys (ControlSettingKeys).
#pragma once

#include "control/control_settings.h"

struct SettingWords {
    const char* duty;      // "turn right": what its key is for, as "is already ..." and the prompt say it
    const char* doing;     // "turns right": what its key does, as "it never ..." ends; empty for the step
    const char* example;   // the example file's value (the Numpad), offered where the file uses the Numpad
    const char* everyday;  // a key every keyboard has (J, L, K), offered everywhere else
    bool key;              // a key code, not the turn step
};
extern const SettingWords SettingTable[ControlSettingCount];
