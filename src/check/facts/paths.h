// Paths in the report: compared as the file system compares them, and kept whole where the report wraps.
#pragma once

#include <string>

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
