// The values offered for each setting, in one table, beside the plugin's own list of its keys
// (ControlSettingKeys). What each key is for is said in whole sentences where it is said, for the catalogue.
#pragma once

#include "control/control_settings.h"

struct ExampleValues {
    const char* example;   // the example file's value (the Numpad), offered where the file uses the Numpad
    const char* everyday;  // a key every keyboard has (J, L, K), offered everywhere else
    bool key;              // a key code, not the turn step
};
extern const ExampleValues SettingTable[ControlSettingCount];
