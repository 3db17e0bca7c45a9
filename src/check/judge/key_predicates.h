// What a key is to a player: the predicates the rules and --set-keys judge a code by.
#pragma once

#include <cstdint>

// Numpad keys that send other codes while NumLock is off or Shift is held.
bool IsNumLockKey(uint8_t code);

// The left and right mouse buttons (1, 2): a key setting on one acts on every click.
bool IsClickButton(int code);

// The keys whose press takes the focus from the game: the Left and Right Windows keys (91, 92) open the
// Start menu, the Menu key (93, Apps) a context menu.
bool TakesTheFocus(int code);

// A key that a player is unlikely to mean: the left and right mouse buttons (they act on every click),
// Esc, the IME keys, and codes that ordinary keyboards do not send.
bool IsUnusualKey(uint8_t code);

// A key a player binds: letters, digits, arrows and the keys around them, the Numpad, F-keys, Space,
// Enter and Tab.
bool IsEverydayKey(uint8_t code);

// The group of keys a code is in, for telling a file copied from the hexadecimal list: 1 the Numpad, 2 the
// arrows, 3 the F keys; 0 any other.
int KeyGroup(int code);

// Shift, Ctrl, Alt (shared or sided), CapsLock and the Windows keys: held with others, not pressed alone.
bool IsModifierKey(int code);

// Shift, Ctrl and Alt with their sided codes as one key (16, 17, 18): GetKeyState reports the shared code
// down with either side's. Any other code is its own.
int KeyFamily(int code);

// Whether one press can make both codes read as down: the same code, or a shared code and one of its sides.
bool DownTogether(int a, int b);
