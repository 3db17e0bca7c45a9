/*
 * Looks up the console text for a turn; the control loop fetches both directions once, before it
 * starts polling.
 */
#include "control/commands.h"

// Rows by sensitivity, columns right then left; row 0 sends nothing.
static const char* const TurnCommandTable[5][2] = {
    {nullptr, nullptr},
    {"rotate z 100", "rotate z -100"},
    {"rotate z 200", "rotate z -200"},
    {"rotate z 300", "rotate z -300"},
    {"rotate z 400", "rotate z -400"},
};

const char MovetoCommand[] = "moveto player";

const char* TurnCommand(uint8_t sensitivity, TurnDirection direction)
{
    // Sensitivity 5 and above gets null like row 0; 2 with TurnLeft gives "rotate z -200".
    if (sensitivity >= sizeof TurnCommandTable / sizeof TurnCommandTable[0])
        return nullptr;
    return TurnCommandTable[sensitivity][direction];
}
