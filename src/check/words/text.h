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
// The small letter of such a capital; any other code point as it is.
unsigned long LowerLetter(unsigned long c);

// A Unicode code point appended as UTF-8.
void AppendUtf8(std::string& out, unsigned long c);

// "a, b, c"
std::string JoinList(const std::vector<std::string>& items, const std::string& separator = ", ");

// Setting and section names in one case, as the profile reader compares them (ASCII letters only).
std::string FoldedName(std::string text);

// Edits between two names, their case aside.
size_t EditDistance(const std::string& a, const std::string& b);

// The code point at `at` of UTF-8 text, and its length in bytes; a byte of no valid sequence reads as
// itself, length 1.
unsigned long CodePointAt(const std::string& utf8, size_t at, size_t& length);
