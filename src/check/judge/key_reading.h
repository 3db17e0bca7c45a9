// A key written by its name or copied from Microsoft's hexadecimal list: the code it names.
#pragma once

#include <string>

// The code of a key written by its name ("J", "Numpad6", "numpad 6", "Space", "F5", "Left arrow",
// "PgUp"), or -1 when the text names no key.
int KeyCodeByName(const std::string& name);

// What `written` names when read as Microsoft's hexadecimal list writes codes, or -1: "27" is 0x27.
int HexReading(const std::string& written);
