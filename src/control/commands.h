// The console command texts the control loop sends.
#pragma once

#include <cstdint>

// Sent by the move key.
extern const char MovetoCommand[];

// Which way a turn key turns.
enum TurnDirection { TurnRight = 0, TurnLeft = 1 };

// The turn command for this sensitivity and direction, or null when that sensitivity turns nothing.
const char* TurnCommand(uint8_t sensitivity, TurnDirection direction);

// Whether a sensitivity turns at all: the keys of one that does not only re-arm move-to-player.
inline bool Turns(uint8_t sensitivity)
{
    return TurnCommand(sensitivity, TurnRight) != nullptr;
}
