// A console input record as plain data: what the Windows side reads from the console, and what the key
// echo, the --set-keys prompts and the fuzz targets take.
#pragma once

#include <cstdint>
#include <vector>

// A console input record, as far as the key test reads it. The flag values are the console's own.
struct ConsoleInput {
    enum class Kind { Key, Mouse, Other } kind = Kind::Other;
    bool keyDown = false;
    uint16_t virtualKey = 0, scanCode = 0;
    uint32_t controlState = 0;  // the key's dwControlKeyState
    uint16_t character = 0;     // the key's uChar.UnicodeChar: what the layout typed, or 0
    uint32_t buttons = 0;       // the mouse's dwButtonState
    uint32_t mouseFlags = 0;    // the mouse's dwEventFlags
};

constexpr uint32_t RightAltPressed = 0x1, LeftAltPressed = 0x2, RightCtrlPressed = 0x4, LeftCtrlPressed = 0x8;
constexpr uint32_t NumLockOn = 0x20, EnhancedKey = 0x100;
constexpr uint32_t MouseWheeled = 0x4, MouseHWheeled = 0x8;

// The key codes of the mouse buttons that this record presses and were not down before (left 1, right 2,
// middle 4, the side ones 5 and 6), in that order; `held` keeps the buttons down now. The wheel presses none.
std::vector<int> NewlyPressedButtons(uint32_t& held, const ConsoleInput& input);
