/*
 * Turns the raw bytes of an INI file into a list of sections, entries and commented-out entries,
 * each with its line number, and names its encoding and line ends in words. ReadIniText first
 * settles where the text ends and how it is encoded, then brings it to one UTF-8 string, and only
 * then splits it into lines, so the line rules are the same for every encoding. EncodingOf runs
 * the same detection alone, and its result can be handed to ReadIniText to spare a second scan.
 * Nothing is kept between calls.
 */
#include "check/facts/ini_text.h"

#include "check/words/say.h"

#include "check/words/text.h"

#include <cctype>
#include <string_view>

// `nonAscii` means something only when the result is true; on a false return it tells just what
// was seen up to the bad byte.
static bool IsValidUtf8(std::string_view bytes, bool& nonAscii)
{
    nonAscii = false;
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray
        // continuation byte (0x80 to 0xBF) matches no case and gets 0, which fails below.
        const size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > bytes.size())
            return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        nonAscii |= length > 1;
        i += length;
    }
    return true;
}

// `start` skips the byte order mark. An odd byte at the end is dropped, since the loop takes only
// whole pairs.
static std::string Utf16ToUtf8(const std::string& bytes, size_t start, bool bigEndian)
{
    std::string out;
    for (size_t i = start; i + 1 < bytes.size(); i += 2) {
        const auto hi = static_cast<unsigned char>(bytes[i + (bigEndian ? 0 : 1)]);
        const auto lo = static_cast<unsigned char>(bytes[i + (bigEndian ? 1 : 0)]);
        unsigned long c = (static_cast<unsigned long>(hi) << 8) | lo;
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
            const auto hi2 = static_cast<unsigned char>(bytes[i + 2 + (bigEndian ? 0 : 1)]);
            const auto lo2 = static_cast<unsigned char>(bytes[i + 2 + (bigEndian ? 1 : 0)]);
            const unsigned long c2 = (static_cast<unsigned long>(hi2) << 8) | lo2;
            if (c2 >= 0xDC00 && c2 < 0xE000) {
                // A surrogate pair becomes one code point: D83D DE00 gives 0x10000 + 0xF400 +
                // 0x200 = 0x1F600. The extra step of 2 passes the second half; a half without its
                // partner is handed on as it is.
                c = 0x10000 + ((c - 0xD800) << 10) + (c2 - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(out, c);
    }
    return out;
}

// Bytes outside ASCII in a file that is not UTF-8 are shown as '?': their meaning depends on the code page.
static std::string AnsiToShown(const std::string& bytes)
{
    std::string out = bytes;
    for (char& c : out)
        if (static_cast<unsigned char>(c) >= 0x80)
            c = '?';
    return out;
}

std::string EncodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Empty: return Say("empty");
    case TextEncoding::Ascii: return Say("plain ASCII text");
    case TextEncoding::Ansi: return Say("ANSI text (not UTF-8)");
    case TextEncoding::Utf8: return Say("UTF-8 text without byte order mark");
    case TextEncoding::Utf8Bom: return Say("UTF-8 text with byte order mark");
    case TextEncoding::Utf16LeBom: return Say("UTF-16 LE text with byte order mark");
    case TextEncoding::Utf16BeBom: return Say("UTF-16 BE text with byte order mark");
    case TextEncoding::Binary: return Say("not text (binary bytes)");
    }
    return std::string();
}

std::string LineEndsName(LineEnds lineEnds)
{
    switch (lineEnds) {
    case LineEnds::None: return Say("no line ends");
    case LineEnds::Crlf: return Say("Windows (CRLF) line ends");
    case LineEnds::Lf: return Say("Unix (LF) line ends");
    case LineEnds::Cr: return Say("old Mac (CR) line ends");
    case LineEnds::Mixed: return Say("mixed line ends");
    }
    return std::string();
}

// Takes the text up to the last ']', so "[a]b]" is named "a]b" and "[x] note" is "x". The input
// must be trimmed already, as '[' is looked for only at its first character.
std::optional<std::string> SectionName(const std::string& trimmed)
{
    const size_t close = trimmed.rfind(']');
    if (trimmed.empty() || trimmed[0] != '[' || close == std::string::npos)
        return std::nullopt;
    return Trimmed(trimmed.substr(1, close - 1));
}

bool SameIniName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && FoldedName(a) == FoldedName(b);
}

namespace {

// Where the text ends: before the NULs that only end the file (an editor's padding, a copy cut short), which
// leave the text before them readable; else at the file's end. A UTF-16 file's NULs are its own.
size_t TextEnd(const std::string& bytes)
{
    // With nothing but NULs, or no bytes at all, npos + 1 wraps to 0, and the whole size is
    // returned.
    const size_t end = bytes.find_last_not_of('\0') + 1;
    const bool utf16 = bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0;
    // The first NUL must sit right at `end`: "ab\0\0" ends at 2, but "a\0b\0" has one inside,
    // keeps its full size 4 and is then found to be binary.
    return !utf16 && end > 0 && end < bytes.size() && bytes.find('\0') == end ? end : bytes.size();
}

// The encoding of the text, its NULs at the end aside.
TextEncoding Detect(const std::string& bytes, size_t end)
{
    const std::string_view text(bytes.data(), end);
    bool nonAscii = false;
    if (text.empty())
        return TextEncoding::Empty;
    if (text.starts_with("\xEF\xBB\xBF"))
        return TextEncoding::Utf8Bom;
    if (text.starts_with("\xFF\xFE"))
        return TextEncoding::Utf16LeBom;
    if (text.starts_with("\xFE\xFF"))
        return TextEncoding::Utf16BeBom;
    // Must come after the UTF-16 marks: plain letters in UTF-16 have a zero byte each and would
    // count as binary here.
    if (text.find('\0') != std::string_view::npos)
        return TextEncoding::Binary;
    if (IsValidUtf8(text, nonAscii))
        return nonAscii ? TextEncoding::Utf8 : TextEncoding::Ascii;
    return TextEncoding::Ansi;
}

}  // namespace

TextEncoding EncodingOf(const std::string& bytes)
{
    return Detect(bytes, TextEnd(bytes));
}

// A given `encoding` is taken without a check, so it must have been found from these same bytes:
// the cases below cut off a byte order mark on its word alone.
IniText ReadIniText(const std::string& whole, const std::string& ansiText, std::optional<TextEncoding> encoding)
{
    IniText ini;
    const size_t textEnd = TextEnd(whole);
    ini.nulsAtEnd = textEnd < whole.size();
    ini.encoding = encoding ? *encoding : Detect(whole, textEnd);
    std::string text;
    switch (ini.encoding) {
    case TextEncoding::Empty:
    // `encoding` and `nulsAtEnd` are already set here; the lists stay empty.
    case TextEncoding::Binary: return ini;
    case TextEncoding::Utf8Bom: text = whole.substr(3, textEnd - 3); break;
    case TextEncoding::Utf16LeBom: text = Utf16ToUtf8(whole, 2, false); break;
    case TextEncoding::Utf16BeBom: text = Utf16ToUtf8(whole, 2, true); break;
    case TextEncoding::Ascii:
    case TextEncoding::Utf8: text = whole.substr(0, textEnd); break;
    case TextEncoding::Ansi:
        text = ansiText.empty() ? AnsiToShown(whole.substr(0, textEnd))
                                : ansiText.substr(0, ansiText.find_last_not_of('\0') + 1);
        break;
    }

    bool crlf = false, lf = false, cr = false;
    int line = 1;
    size_t start = 0;
    // A line end at the very end of the text starts no further line: "a\n" is one line, "a\nb"
    // two.
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        const std::string content = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos) {
            // The last line has no line end, so it counts towards none of the three kinds.
            start = text.size();
        } else if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
            crlf = true;
            start = end + 2;
        } else {
            (text[end] == '\r' ? cr : lf) = true;
            start = end + 1;
        }

        const std::string trimmed = Trimmed(content);
        if (const std::optional<std::string> name = SectionName(trimmed)) {
            // A repeated section gets an element of its own, so entries stay with the header they
            // stand under.
            ini.sections.push_back({*name, line});
        } else if (!trimmed.empty() && trimmed.find('=') != std::string::npos &&
                   (trimmed[0] == ';' || trimmed[0] == '#')) {
            // All leading marks go, so ";# Speed = 3" gives "Speed" and "3". The search cannot
            // fail, because the line is known to hold a '='.
            const std::string rest = Trimmed(trimmed.substr(trimmed.find_first_not_of(";#")));
            const size_t equals = rest.find('=');
            ini.commented.push_back({static_cast<int>(ini.sections.size()) - 1, Trimmed(rest.substr(0, equals)),
                                     Trimmed(rest.substr(equals + 1)), line, true});
        } else if (!trimmed.empty() && trimmed[0] != ';' && trimmed[0] != '#') {
            const size_t equals = trimmed.find('=');
            // The index of the latest section, or -1 for lines before the first header.
            const int section = static_cast<int>(ini.sections.size()) - 1;
            // A line without '=' is kept whole as a name, with false as its last field to tell it
            // from "name=" with an empty value. Otherwise the first '=' splits: "a=b=c" is "a" and
            // "b=c".
            if (equals == std::string::npos)
                ini.entries.push_back({section, trimmed, "", line, false});
            else
                ini.entries.push_back(
                    {section, Trimmed(trimmed.substr(0, equals)), Trimmed(trimmed.substr(equals + 1)), line, true});
        }
        ini.lines = line++;
    }
    // Each flag adds 1, so a single line end of another kind is enough for Mixed.
    const int kinds = crlf + lf + cr;
    ini.lineEnds = kinds == 0 ? LineEnds::None
        : kinds > 1           ? LineEnds::Mixed
        : crlf                ? LineEnds::Crlf
        : lf                  ? LineEnds::Lf
                              : LineEnds::Cr;
    return ini;
}
