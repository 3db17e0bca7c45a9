#include "check/print/wrap.h"

#include <algorithm>
#include <vector>

#include "check/facts/paths.h"
#include "check/words/text.h"

namespace {

// A piece of text that a line break may not enter: a word, a path (which may hold blanks), or one East
// Asian character with the punctuation that may not start or end a line kept on it.
struct Unit {
    std::string text;
    bool blankBefore = false;  // written after a blank, which the line shows unless it breaks there
    bool whole = false;        // holds a path: never cut, even past the width
};

// Ideographs and kana, between which a line may break though no blank stands there.
bool BreaksAround(unsigned long c)
{
    return (c >= 0x2E80 && c <= 0x303F) || (c >= 0x3040 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0xFF01 && c <= 0xFF60) || (c >= 0x20000 && c <= 0x3FFFD);
}

// East Asian punctuation that closes (a line may not start with it) or opens (a line may not end with it).
bool Closes(unsigned long c)
{
    for (unsigned long p : {0x3001ul, 0x3002ul, 0xFF0Cul, 0xFF0Eul, 0xFF1Aul, 0xFF1Bul, 0xFF01ul, 0xFF1Ful, 0xFF09ul,
                            0x300Dul, 0x300Ful, 0x3011ul, 0x3009ul, 0x300Bul, 0x201Dul, 0x2019ul})
        if (c == p)
            return true;
    return false;
}
bool Opens(unsigned long c)
{
    return c == 0xFF08 || c == 0x300C || c == 0x300E || c == 0x3010 || c == 0x3008 || c == 0x300A || c == 0x201C ||
        c == 0x2018;
}

std::vector<Unit> Units(const std::string& text)
{
    std::vector<Unit> units;
    Unit unit;
    bool blank = false, inPath = false, afterEast = false, afterOpening = false, afterNoBreak = false;
    const auto end = [&] {
        if (!unit.text.empty())
            units.push_back(unit);
        unit = Unit();
    };
    for (size_t at = 0, length = 0; at < text.size(); at += length) {
        const unsigned long c = CodePointAt(text, at, length);
        const std::string character = text.substr(at, length);
        if (c == static_cast<unsigned char>(PathStart) || c == static_cast<unsigned char>(PathEnd)) {
            inPath = c == static_cast<unsigned char>(PathStart);
            unit.whole = true;
            continue;
        }
        if (c == ' ' && !inPath) {
            end();
            blank = true;
            afterEast = afterOpening = false;
            continue;
        }
        const bool east = !inPath && BreaksAround(c);
        if (!inPath && Closes(c) && (east || afterEast)) {
            // Kept on what it closes: never at a line's start.
            if (unit.text.empty() && !units.empty())
                units.back().text += character;
            else
                unit.text += character;
            afterEast = true;
            continue;
        }
        // A line may break before an East Asian character and after one, but not after one that opens, nor
        // after a no-break space.
        if ((east || afterEast) && !afterOpening && !afterNoBreak)
            end();
        if (unit.text.empty()) {
            unit.blankBefore = blank;
            blank = false;
        }
        unit.text += character;
        afterEast = east;
        afterOpening = !inPath && Opens(c);
        afterNoBreak = c == 0xA0;
    }
    end();
    return units;
}

// The longest start of a text that takes at most `cells` cells, never cutting a character.
size_t CutAt(const std::string& text, size_t cells)
{
    size_t at = 0, used = 0;
    for (size_t length = 0; at < text.size(); at += length) {
        const size_t c = CellWidth(text.substr(at, (CodePointAt(text, at, length), length)));
        if (used + c > cells)
            break;
        used += c;
    }
    return std::max<size_t>(at, 1);
}

}  // namespace

std::string Column(const std::string& text, size_t width, bool right)
{
    // Counted in console cells: a letter outside ASCII must not shift the columns after it.
    const std::string cell = ShortenedToCells(text, width);
    const std::string pad(width - CellWidth(cell), ' ');
    return right ? pad + cell : cell + pad;
}

// A label and the gap after it: none after a full-width colon, which holds its own.
std::string Labelled(const std::string& label)
{
    const std::string fullWidthColon = "\uff1a";
    const bool ownGap = label.size() >= fullWidthColon.size() &&
        label.compare(label.size() - fullWidthColon.size(), fullWidthColon.size(), fullWidthColon) == 0;
    return ownGap ? label : label + " ";
}

std::string Wrap(const std::string& lead, const std::string& text, size_t indent, size_t width)
{
    std::string out, line = lead;
    size_t cells = CellWidth(lead);
    bool lineHasWords = false;
    for (Unit unit : Units(text)) {
        while (!unit.text.empty()) {
            const size_t glue = lineHasWords && unit.blankBefore ? 1 : 0;
            const size_t need = CellWidth(unit.text);
            const size_t used = cells + glue;
            const size_t room = used < width ? width - used : lineHasWords ? 0 : 1;
            if (need <= room || (unit.whole && !lineHasWords)) {
                line += (glue != 0 ? " " : "") + unit.text;
                cells += glue + need;
                lineHasWords = true;
                break;
            }
            if (lineHasWords) {
                out += line + "\n";
                line = std::string(indent, ' ');
                cells = indent;
                lineHasWords = false;
                continue;
            }
            // Too long for a line of its own: cut it where the line ends.
            const size_t cut = CutAt(unit.text, room);
            out += line + unit.text.substr(0, cut) + "\n";
            unit.text.erase(0, cut);
            line = std::string(indent, ' ');
            cells = indent;
        }
    }
    if (lineHasWords || out.empty())
        out += line + "\n";
    return out;
}
