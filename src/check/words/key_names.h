// The key table: the name of each Windows virtual-key code, as the checker prints it and its --codes table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "check/key_codes.h"

struct KeyNameEntry {
    uint8_t code;
    const char* name;
};

// Every assigned code from 1 to 254, in order.
extern const KeyNameEntry KeyNames[];
extern const int KeyNameCount;

// The key's name, or null for a code that no key sends (0, unassigned and reserved codes).
const char* KeyName(uint8_t code);

// The same in the language in use, for what the checker prints (the English names are also what it reads).
std::string KeyNameShown(uint8_t code);
std::string KeyBaseNameShown(int code);

// The key's name without what its brackets add ("Numpad 6" for "Numpad 6 (NumLock on)"), or "no key".
std::string KeyBaseName(int code);
