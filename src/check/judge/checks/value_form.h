// How a written value reads: as the profile reader takes it, and as the user may have meant it.
#pragma once

#include <string>

// How the profile reader reads a value's text, as far as the checks need it to explain and to choose a
// fix: blanks, a sign, then 0x and hexadecimal digits or decimal digits; the rest is ignored.
struct ValueForm {
    bool number = false;     // it starts with a number
    bool negative = false;   // with a minus
    bool large = false;      // beyond 255
    bool hexPrefix = false;  // 0x...
    std::string digits;      // the number's digits, without sign or prefix
    std::string rest;        // what follows the number, trimmed
    long long estimate = 0;  // the number, as far as 64 bits hold it
};
ValueForm ReadForm(const std::string& text);

// Digits as a user may have typed or copied them, which the reader does not take: in another script or
// full-width (as an East Asian input method writes them), with a no-break space or typographic quotes around
// them (as a web page or a chat gives them), hexadecimal after a capital X, octal or binary.
struct MeantNumber {
    long long value = -1;
    const char* how = "";  // the finding's sentence: what the reader does not take ({lead}, {reads_zero})
};
MeantNumber ReadMeantNumber(const std::string& value);
