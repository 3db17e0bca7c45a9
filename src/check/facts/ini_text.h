// A raw look at a settings file's text, to explain what the platform's reader made of it.
// It never decides a value: the numbers always come from the platform.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

enum class TextEncoding { Empty, Ascii, Ansi, Utf8, Utf8Bom, Utf16LeBom, Utf16BeBom, Binary };
enum class LineEnds { None, Crlf, Lf, Cr, Mixed };

struct IniSection {
    std::string name;  // as written, without the brackets
    int line;
};

struct IniEntry {
    int section;             // index into sections, or -1 before the first one
    std::string key, value;  // trimmed of blanks
    int line;
    bool assigned = true;  // false for a line without '='
};

struct IniText {
    TextEncoding encoding = TextEncoding::Empty;
    LineEnds lineEnds = LineEnds::None;
    int lines = 0;
    std::vector<IniSection> sections;
    std::vector<IniEntry> entries;
    std::vector<IniEntry> commented;  // comment lines that read as key=value after their ';' or '#'
    bool nulsAtEnd = false;           // NUL bytes end the file, and none is before them: read as the text before
};

// Reads the file's bytes; text of other encodings is turned into UTF-8 for the report. `ansiText` is an
// ANSI file's text as the system's ANSI code page reads it, in UTF-8 (the platform decodes it, as its
// profile reader does); without it, an ANSI file's bytes outside ASCII are shown as '?'.
IniText ReadIniText(const std::string& bytes, const std::string& ansiText = "",
                    std::optional<TextEncoding> encoding = std::nullopt);

// The encoding ReadIniText finds, without reading the lines.
TextEncoding EncodingOf(const std::string& bytes);

std::string EncodingName(TextEncoding encoding);
std::string LineEndsName(LineEnds lineEnds);

// The name of the section a line opens, as the profile reader takes it: from its '[' to the last ']',
// blanks aside. Nothing for a line that opens no section ("[main" has no ']'). `trimmed` has no blanks
// around it.
std::optional<std::string> SectionName(const std::string& trimmed);

// Case-insensitive, as the platform's reader compares section and key names.
bool SameIniName(const std::string& a, const std::string& b);
