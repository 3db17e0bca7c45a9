// Names of the Windows virtual-key codes, for the settings checker and its --codes table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "check/key_codes.h"
#include "check/message.h"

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

// What the user's keyboard layout prints on a key whose label depends on the layout (the OEM codes): its
// character, upper-cased ("Ö" for 186 on a German keyboard under Wine), and whether it is a dead key.
struct LayoutLabel {
    std::string text;  // UTF-8; empty where it is not known
    bool dead = false;
};

// The codes whose keys carry other labels on other layouts: 186 to 192, 219 to 223 and 226.
bool IsLayoutKey(int code);

// The top row's digit keys (48 to 57): a layout may type a letter on one unshifted (2 and é on a French
// keyboard), and its cap then shows both.
bool IsDigitKey(int code);

// The label of the key that typed this character (a console record's, or the layout's): upper-cased.
LayoutLabel LabelOfCharacter(unsigned long character, bool dead = false);

// Whether this keyboard labels a layout key otherwise than a US one does.
bool LabelDiffers(int code, const LayoutLabel& label);

// The key's name as this keyboard shows it: for a layout key whose label is not the US one's,
// "Ö (this keyboard; ; : on a US one)"; else its usual name, or "no key". Short: without the US table's
// bracket.
std::string LayoutKeyName(int code, const LayoutLabel& label, bool shortName = false);
// The same as data, for the judge to say and a printer to word.
Message LayoutKeyMessage(int code, const LayoutLabel& label, bool shortName = false);

// The label of a code among a keyboard's labels (256 of them, or none where the layout was not asked).
const LayoutLabel& LabelOf(const std::vector<LayoutLabel>& labels, int code);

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

// The code of a key written by its name ("J", "Numpad6", "numpad 6", "Space", "F5", "Left arrow",
// "PgUp"), or -1 when the text names no key.
int KeyCodeByName(const std::string& name);

// What `written` names when read as Microsoft's hexadecimal list writes codes, or -1: "27" is 0x27.
int HexReading(const std::string& written);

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
