// The control loop: keys in, console commands out.
#pragma once

#include <cstdint>

#include "platform/win32.h"

// Rows by sensitivity, columns right then left; row 0 sends nothing.
extern const char* const TurnCommandTable[5][2];
extern const char MovetoCommand[];

// The turn command for this sensitivity and direction (0 right, 1 left), or null when it turns nothing.
const char* TurnCommand(uint8_t sensitivity, int direction);

// True while the key is held: the high-order bit of its state. The toggle bit plays no part.
// Inline: it runs three times in every pass of the loop.
inline bool IsKeyDown(uint8_t virtualKey)
{
    return (static_cast<uint16_t>(GetKeyState(virtualKey)) & 0x8000u) != 0;
}

// Exported to the engine as "main"; it never returns.
extern "C" [[noreturn]] void __cdecl PluginMain();
