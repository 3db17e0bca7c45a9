// Numbers as users type or copy them, and single characters written as values.
#pragma once

#include <string>

// The number that a value copied from a web page or a chat means, or -1: its digits in any script (the
// decimal digits of Unicode: full-width, Arabic-Indic, Devanagari...), with Unicode blanks (no-break,
// thin, ideographic) and quotes (straight, curly, angle, corner) around them. At most three digits.
struct TypedNumber {
    long long value = -1;
    bool otherDigits = false;  // digits other than 0 to 9
    bool fullWidth = false;    // all of them full-width
};
TypedNumber ReadTypedNumber(const std::string& utf8);

// One character: one valid UTF-8 sequence, or one byte (of the ANSI code page).
bool IsOneCharacter(const std::string& value);
