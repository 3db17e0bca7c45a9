/*
 * Decodes a value to code points, trims blanks and quotes from both ends, and reads the rest as
 * decimal digits. Each digit is first reduced to 0 to 9, so all scripts share the same arithmetic.
 * A value that fails at any step keeps -1. The one-character test looks at bytes instead.
 */
#include "check/facts/typed_number.h"

#include "check/words/text.h"

namespace {

bool IsTypedBlank(unsigned long c)
{
    return c == ' ' || c == '\t' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F ||
        c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool IsTypedQuote(unsigned long c)
{
    return c == '"' || c == '\'' || c == 0xAB || c == 0xBB || (c >= 0x2018 && c <= 0x201F) || c == 0x2039 ||
        c == 0x203A || (c >= 0x300C && c <= 0x300F) || c == 0xFF02 || c == 0xFF07;
}

// The digit's value in the decimal digits of its script, or -1.
int DigitValue(unsigned long c)
{
    // The first code point (zero) of each run of ten decimal digits in Unicode's Basic Multilingual Plane.
    static const unsigned long zeros[] = {
        0x30,   0x660,  0x6F0,  0x7C0,  0x966,  0x9E6,  0xA66,  0xAE6,  0xB66,  0xBE6,  0xC66,  0xCE6,  0xD66,
        0xDE6,  0xE50,  0xED0,  0xF20,  0x1040, 0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50,
        0x1BB0, 0x1C40, 0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10,
    };
    for (unsigned long zero : zeros)
        if (c >= zero && c < zero + 10)
            return static_cast<int>(c - zero);
    // For example, 0x1D7D9 is 11 past the start, and 11 % 10 gives 1.
    if (c >= 0x1D7CE && c <= 0x1D7FF)  // the mathematical digits: five runs of ten
        return static_cast<int>((c - 0x1D7CE) % 10);
    return -1;
}

}  // namespace

TypedNumber ReadTypedNumber(const std::string& utf8)
{
    std::vector<unsigned long> points;
    for (size_t at = 0, length = 0; at < utf8.size(); at += length)
        points.push_back(CodePointAt(utf8, at, length));
    size_t first = 0, end = points.size();
    while (first < end && (IsTypedBlank(points[first]) || IsTypedQuote(points[first])))
        ++first;
    // Stops at `first`, so a value of blanks and quotes alone leaves an empty range.
    while (end > first && (IsTypedBlank(points[end - 1]) || IsTypedQuote(points[end - 1])))
        --end;
    TypedNumber typed;
    // Leading zeros count: "0065" is refused. Three digits also keep the value at 999 or less.
    if (end == first || end - first > 3)
        return typed;
    long long value = 0;
    bool fullWidth = true;
    for (size_t i = first; i < end; ++i) {
        const int digit = DigitValue(points[i]);
        if (digit < 0)
            return typed;
        value = value * 10 + digit;
        typed.otherDigits |= points[i] > 0x7F;
        // One digit from outside the full-width run clears this for good.
        fullWidth &= points[i] >= 0xFF10 && points[i] <= 0xFF19;
    }
    typed.value = value;
    typed.fullWidth = fullWidth;
    return typed;
}

bool IsOneCharacter(const std::string& value)
{
    if (value.size() <= 1)
        return value.size() == 1;
    const unsigned char lead = static_cast<unsigned char>(value[0]);
    // Leads from 0x80 to 0xC1 give 0, which no value of two or more bytes matches.
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    return length == value.size();
}
