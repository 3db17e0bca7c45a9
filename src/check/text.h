// Small text helpers that every part of the checker shares: one rule for each.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The text whole when it has at most `most` characters, else its start and "...".
std::string Shortened(const std::string& text, size_t most);

// The console cells a text takes: a wide East Asian character two, a combining mark none, any other one.
size_t CellWidth(const std::string& utf8);

// The text whole when it takes at most `cells` console cells, else its start and "...", never cutting a
// character.
std::string ShortenedToCells(const std::string& utf8, size_t cells);

// What a file holds, as written, at most `most` bytes: printable ASCII and whole UTF-8 letters; control
// characters and broken sequences as '?'.
std::string Ascii(const std::string& text, size_t most);

// Without the blanks and tabs at either end.
std::string Trimmed(const std::string& text);

// The capital of a letter of the Latin, Greek and Cyrillic alphabets, as the file system folds them; any
// other code point as it is.
unsigned long UpperLetter(unsigned long c);

// A Unicode code point appended as UTF-8.
void AppendUtf8(std::string& out, unsigned long c);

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

// "a, b, c"
std::string JoinList(const std::vector<std::string>& items, const std::string& separator = ", ");

// Setting and section names in one case, as the profile reader compares them (ASCII letters only).
std::string FoldedName(std::string text);

// Edits between two names, their case aside.
size_t EditDistance(const std::string& a, const std::string& b);

// A path or file name in one case, as the file system compares them (letters of the Latin, Greek and
// Cyrillic alphabets), without a trailing backslash: "C:\\Games\\" and "c:\\games" are one folder.
std::string FoldedPath(const std::string& utf8);
bool SamePath(const std::string& a, const std::string& b);

// Control characters cannot be in a Windows path, nor in what the report quotes of a file (see Ascii):
// they mark a path in a text, which the report's wrapping keeps whole.
constexpr char PathStart = '\x01', PathEnd = '\x02';

// A path in a text for the report: kept whole, blanks and all, so that it can be copied out of it.
std::string WholePath(const std::string& path);

// A text as the report shows it, without the marks that WholePath adds.
std::string Unmarked(std::string text);

// The folder of a Windows path: all before its last backslash.
std::string FolderOf(const std::string& path);
