// Console input records for the host tests of the key echo and --set-keys.
#pragma once

#include <cstdint>

#include "check/console_input.h"

inline ConsoleInput Key(uint16_t code, bool down = true, uint32_t state = 0, uint16_t scan = 0)
{
    ConsoleInput input;
    input.kind = ConsoleInput::Kind::Key;
    input.keyDown = down;
    input.virtualKey = code;
    input.scanCode = scan;
    input.controlState = state;
    return input;
}

// A key-down that typed `character` in the layout (the record's uChar.UnicodeChar).
inline ConsoleInput Typed(uint16_t code, uint16_t scan, uint16_t character, uint32_t state = 0)
{
    ConsoleInput input = Key(code, true, state, scan);
    input.character = character;
    return input;
}

inline ConsoleInput Mouse(uint32_t buttons, uint32_t flags = 0)
{
    ConsoleInput input;
    input.kind = ConsoleInput::Kind::Mouse;
    input.buttons = buttons;
    input.mouseFlags = flags;
    return input;
}
