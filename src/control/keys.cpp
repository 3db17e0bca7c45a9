/*
 * Masks the key state's high-order bit, so a toggled but released key counts as up.
 */
#include "control/control.h"

#include "platform/win32.h"

bool IsKeyDown(uint8_t virtualKey)
{
    return (static_cast<uint16_t>(GetKeyState(virtualKey)) & 0x8000u) != 0;
}
