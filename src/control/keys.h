// The key test of the control loop.
#pragma once

#include <cstdint>

#include "platform/win32.h"

// True while the key is held: the high-order bit of its state. The toggle bit plays no part.
// Inline: it runs three times in every pass of the loop.
inline bool IsKeyDown(uint8_t virtualKey)
{
    return (static_cast<uint16_t>(GetKeyState(virtualKey)) & 0x8000u) != 0;
}
