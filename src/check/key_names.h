// Names of the Windows virtual-key codes, for the settings checker and its --codes table.
#pragma once

#include <cstdint>

struct KeyNameEntry {
    uint8_t code;
    const char* name;
};

// Every assigned code from 1 to 254, in order.
extern const KeyNameEntry KeyNames[];
extern const int KeyNameCount;

// The key's name, or null for a code that no key sends (0, unassigned and reserved codes).
const char* KeyName(uint8_t code);

// Numpad keys that send other codes while NumLock is off or Shift is held.
bool IsNumLockKey(uint8_t code);
