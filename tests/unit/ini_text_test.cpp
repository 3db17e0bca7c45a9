// The text look at a settings file: its encoding and line ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "check/facts/ini_text.h"

namespace {

// Feeds raw bytes to ReadIniText and compares the encoding, line-end style and line count it
// reports with a table of cases. The UTF-16 bytes are then read again to check that their section
// and entry come out as plain text.
TEST(IniText, EncodingsAndLineEnds)
{
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
        LineEnds lineEnds;
        // A last line without an end still counts: the UTF-16 bytes hold one CRLF but make 2
        // lines.
        int lines;
    };
    // The length 24 is 2 mark bytes plus 11 characters of 2 bytes; without it the string would
    // stop at the first zero byte. The 1 is written \x31 because \0 followed by 1 would read as
    // one octal escape.
    const std::string utf16 = std::string("\xFF\xFE[\0m\0a\0i\0n\0]\0\r\0\n\0r\0=\0\x31\0", 24);
    const Case cases[] = {
        {"ascii crlf", "[main]\r\nright=1\r\n", TextEncoding::Ascii, LineEnds::Crlf, 2},
        {"lf only", "[main]\nright=1\n", TextEncoding::Ascii, LineEnds::Lf, 2},
        {"cr only", "[main]\rright=1\r", TextEncoding::Ascii, LineEnds::Cr, 2},
        {"mixed", "[main]\r\nright=1\nleft=2\r", TextEncoding::Ascii, LineEnds::Mixed, 3},
        {"no end", "[main]", TextEncoding::Ascii, LineEnds::None, 1},
        {"utf-8", "[main]\r\n; \xC3\xA9t\xC3\xA9\r\n", TextEncoding::Utf8, LineEnds::Crlf, 2},
        {"ansi", "[main]\r\n; \xE9t\xE9\r\n", TextEncoding::Ansi, LineEnds::Crlf, 2},
        {"utf-16 le", utf16, TextEncoding::Utf16LeBom, LineEnds::Crlf, 2},
        {"binary", std::string("ab\0cd", 5), TextEncoding::Binary, LineEnds::None, 0},
        {"empty", "", TextEncoding::Empty, LineEnds::None, 0},
    };
    for (const Case& c : cases) {
        const IniText ini = ReadIniText(c.bytes);
        EXPECT_EQ(ini.encoding, c.encoding) << c.name;
        EXPECT_EQ(ini.lineEnds, c.lineEnds) << c.name;
        EXPECT_EQ(ini.lines, c.lines) << c.name;
    }
    const IniText read = ReadIniText(utf16);
    ASSERT_EQ(read.sections.size(), 1u);
    EXPECT_EQ(read.sections[0].name, "main");
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(read.entries[0].key, "r");
    EXPECT_EQ(read.entries[0].value, "1");
    EXPECT_EQ(read.entries[0].line, 2);
}

}  // namespace
