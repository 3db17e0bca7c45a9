// Whether the checker waits for Enter before it ends.
#pragma once

// Only a console window opened for this program alone closes when it ends (a double-click): there the
// report would vanish unread. A console shared with cmd stays, and input that is not a console never answers.
inline bool ShouldPause(bool ownsItsConsole, bool inputIsConsole, bool noPause)
{
    return ownsItsConsole && inputIsConsole && !noPause;
}
