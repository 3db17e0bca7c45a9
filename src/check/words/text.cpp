/*
 * Measures, cuts, compares and encodes short texts, keeping no state between calls. The cell
 * functions step through UTF-8 with CodePointAt, whose length is at least 1, so their loops always
 * advance. Shortened and Ascii count bytes instead. LowerLetter is defined through UpperLetter and
 * EditDistance folds with FoldedName, so a change to either rule reaches its user too.
 */
#include "check/words/text.h"

#include <algorithm>

std::string Shortened(const std::string& text, size_t most)
{
    // The dots count towards the limit: "sensitivity" at most 8 keeps 5 characters, "sensi...".
    // The cut counts bytes and may split a UTF-8 letter; Ascii then shows what is left of it as
    // '?'.
    return text.size() <= most ? text : text.substr(0, most < 3 ? 0 : most - 3) + "...";
}

namespace {

size_t Cells(unsigned long c)
{
    // 0x200B to 0x200F are not combining marks but zero-width spaces, joiners and direction marks,
    // which take no cell either.
    const bool combining = (c >= 0x300 && c <= 0x36F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
        (c >= 0x200B && c <= 0x200F) || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
    // The gaps are deliberate limits of the ranges: 0x303F is a half-width space, and the
    // half-width forms from 0xFF61 on take one cell.
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
        (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
        (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
        (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
    return combining ? 0 : wide ? 2 : 1;
}

}  // namespace

size_t CellWidth(const std::string& utf8)
{
    size_t cells = 0;
    // CodePointAt sets length in the body, before the step adds it; the starting 0 is never used.
    for (size_t i = 0, length = 0; i < utf8.size(); i += length)
        cells += Cells(CodePointAt(utf8, i, length));
    return cells;
}

std::string ShortenedToCells(const std::string& utf8, size_t cells)
{
    if (CellWidth(utf8) <= cells)
        return utf8;
    // Three cells are kept for the dots. Below three there is room for neither text nor dots, and
    // only leading zero-width characters could remain.
    const size_t room = cells < 3 ? 0 : cells - 3;
    size_t used = 0, end = 0;
    for (size_t length = 0; end < utf8.size(); end += length) {
        const size_t c = Cells(CodePointAt(utf8, end, length));
        // Four wide characters (8 cells) cut to 6 have room for 3: the first fits, the second
        // would make 4, so the result takes 5 cells. A mark of width 0 never exceeds the room and
        // stays with its letter.
        if (used + c > room)
            break;
        used += c;
    }
    return utf8.substr(0, end) + (cells < 3 ? "" : "...");
}

std::string Ascii(const std::string& text, size_t most)
{
    // Letters of UTF-8 stay as written (the text look turns a UTF-8 or UTF-16 file into UTF-8, and an ANSI
    // one's other bytes into '?'); control characters and broken sequences show as '?'.
    const std::string cut = Shortened(text, most);
    std::string out;
    for (size_t i = 0; i < cut.size();) {
        const unsigned char c = static_cast<unsigned char>(cut[i]);
        // The lead byte's top bits give the length: 110 two, 1110 three, 11110 four. A
        // continuation byte without a lead gets 0 and ends as '?'.
        const size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool whole = length > 1 && i + length <= cut.size();
        for (size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(cut[i + k]) & 0xC0) == 0x80;
        if (length == 1 && c >= 0x20 && c < 0x7F) {
            out += cut[i++];
        } else if (whole) {
            out += cut.substr(i, length);
            i += length;
        } else {
            out += '?';
            ++i;
        }
    }
    return out;
}

std::string JoinList(const std::vector<std::string>& items, const std::string& separator)
{
    std::string out;
    // The separator depends on what is already written, so empty items at the start leave none,
    // while later ones do.
    for (const std::string& item : items)
        out += (out.empty() ? "" : separator) + item;
    return out;
}

std::string FoldedName(std::string text)
{
    // Only ASCII capitals change, whatever the locale, so the bytes of UTF-8 letters stay intact.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

size_t EditDistance(const std::string& a, const std::string& b)
{
    const std::string x = FoldedName(a), y = FoldedName(b);
    // One row serves the whole table: after pass i, row[j] is the distance between the first i
    // bytes of x and the first j of y. Two swapped neighbours cost 2, as in "rigth" and "right".
    std::vector<size_t> row(y.size() + 1);
    for (size_t j = 0; j <= y.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= x.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= y.size(); ++j) {
            // The old row[j] is the next column's diagonal and must be saved before it is
            // overwritten.
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[y.size()];
}

unsigned long UpperLetter(unsigned long c)
{
    if (c >= 'a' && c <= 'z')
        return c - 0x20;
    // 0xF7 is the division sign, not a letter, and 0x3C2 is the final sigma, for which 0x3A2 holds
    // no capital.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) || (c >= 0x430 && c <= 0x44F))
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return c & ~1ul;  // Latin Extended-A: capital even, small odd
    // In these two runs the capital is the odd one: 0x13A gives 0x139.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) != 0 ? c : c - 1;
    return c;
}

// Each candidate is checked against UpperLetter, so the two cannot disagree: 0x139 fails with
// 0x159, whose capital is 0x158, and succeeds with 0x13A.
unsigned long LowerLetter(unsigned long c)
{
    // The small letter is the one whose capital this is: 0x20 above it, next to it, or (Cyrillic Ё to Џ) 0x50.
    for (unsigned long offset : {0x20ul, 0x1ul, 0x50ul})
        if (UpperLetter(c + offset) == c)
            return c + offset;
    return c;
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    // Once a first character is found a last one exists too, so the length cannot wrap: "  a b "
    // has first 2 and last 4, length 3.
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Expects a code point up to 0x10FFFF. 0x401 becomes 0xD0 0x81: its upper bits 0x10 go into the
// lead byte, its low six into the second.
void AppendUtf8(std::string& out, unsigned long c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code point at `at` of UTF-8 text, and its length; an invalid byte reads as itself, length 1.
unsigned long CodePointAt(const std::string& s, size_t at, size_t& length)
{
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[at + k]); };
    const auto follows = [&](size_t n) {
        for (size_t k = 1; k <= n; ++k)
            if (at + k >= s.size() || (b(k) & 0xC0) != 0x80)
                return false;
        return true;
    };
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, hence the start at 0xC2.
    if (b(0) >= 0xC2 && b(0) < 0xE0 && follows(1)) {
        length = 2;
        return ((b(0) & 0x1Ful) << 6) | (b(1) & 0x3F);
    }
    if (b(0) >= 0xE0 && b(0) < 0xF0 && follows(2)) {
        length = 3;
        return ((b(0) & 0x0Ful) << 12) | ((b(1) & 0x3Ful) << 6) | (b(2) & 0x3F);
    }
    // Lead bytes from 0xF5 on would pass 0x10FFFF, the last code point.
    if (b(0) >= 0xF0 && b(0) < 0xF5 && follows(3)) {
        length = 4;
        return ((b(0) & 0x07ul) << 18) | ((b(1) & 0x3Ful) << 12) | ((b(2) & 0x3Ful) << 6) | (b(3) & 0x3F);
    }
    length = 1;
    return b(0);
}
